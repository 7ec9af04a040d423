#pragma once

namespace host {

// One frame of the host: messages that arrived are delivered first, then the director's frame
// runs with the frame time `dt` in seconds (scheduler, actions, drawing). The caller moves the
// clock. Nodes removed during the frame are freed when it ends.
void runOneFrame(double dt);

}  // namespace host
