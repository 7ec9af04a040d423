#pragma once

namespace host {
class Node;
}  // namespace host

namespace harbor {

// The default head picture, cut to the shape of the stencil frame, put into `holder` at `scale`.
void addClippedHead(host::Node& holder, const char* stencilFrame, double scale);

}  // namespace harbor
