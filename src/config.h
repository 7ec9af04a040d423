#pragma once

// Engine settings: the most verbose diagnostics and the frame-rate display. The headless host has
// neither; a renderer reads them.
namespace harbor::config {
inline constexpr int kDiagnosticLevel = 2;  // 0 to 2
inline constexpr bool kShowFrameRate = true;
}  // namespace harbor::config
