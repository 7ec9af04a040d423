#pragma once

namespace host {

// One frame of the host: messages that arrived are delivered first, then the frame runs with
// the frame time `dt` in seconds. The caller moves the clock.
void runOneFrame(double dt);

}  // namespace host
