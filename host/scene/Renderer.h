#pragma once
#include <cstdint>

#include "host/scene/AffineTransform.h"

namespace host {

class Node;

// A drawing backend beside the tree. The director walks the running scene in drawing order (a
// node's negative-z children, the node, its other children) over visible nodes only and hands each
// node over with its world transform and displayed opacity. Without a renderer nothing is walked.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void drawNode(const Node& node, const AffineTransform& toWorld, uint8_t displayedOpacity) = 0;
    virtual void endFrame() {}
};

}  // namespace host
