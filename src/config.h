#pragma once

// Engine settings: the most verbose diagnostics and the frame-rate display. The headless host has
// neither; a renderer reads them.
namespace harbor::config {
inline constexpr int kDiagnosticLevel = 2;  // 0 to 2
inline constexpr bool kShowFrameRate = true;

// Load-time step of the unit, the first that main loads: asks the engine for the settings
// above. The host has no switch for either, so it only says what was asked for.
void loadConfig();
}  // namespace harbor::config
