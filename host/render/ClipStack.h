#pragma once
#include <optional>
#include <vector>

#include "host/render/Canvas.h"

namespace host {

class Node;

// The clipping in force while the scene is walked. The walk hands over one node at a time, so
// before each node the stack is brought in line with the node's clipping ancestors: those it has
// left are dropped, new ones intersect their rectangle with the one around them.
class ClipStack {
  public:
    void reset(Canvas& canvas);
    // Makes the clip of `node`'s clipping ancestors current on the canvas.
    void enter(Canvas& canvas, const Node& node);

    // The rectangle a node shows its children in, in its own space; nullopt when it does not clip.
    static std::optional<Rect> clipRectOf(const Node& node);

  private:
    struct Scope {
        const Node* owner;
        PixelRect rect;
    };
    std::vector<Scope> scopes_;
    std::vector<const Node*> chain_;  // outermost first
};

}  // namespace host
