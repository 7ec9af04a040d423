#pragma once
#include <optional>

#include "host/scene/Geometry.h"

namespace host {

class Node;

// The rectangle, in the node's own space, to which it clips what its children show: a clipping
// widget's own rectangle, or a clipping node's stencil (the square round its dots for a draw
// node). None for a node that clips nothing, a clipping node without a stencil included.
// Drawing and the tests that read where texts can be seen share it.
std::optional<Rect> clipAreaOf(const Node& node);

}  // namespace host
