#pragma once
#include <optional>
#include <vector>

#include "host/render/Canvas.h"
#include "host/render/StencilLayers.h"

namespace host {

class ClippingNode;
class Node;

// The clipping in force while the scene is walked. The walk hands over one node at a time, so
// before each node the stack is brought in line with the node's clipping ancestors: those it has
// left are closed, new ones are opened inside the ones around them.
//
// A clip is a rectangle (the clipping widgets, and stencils that are boxes), or, for a stencil
// with a shape of its own or an inverted one, a stencil layer that keeps only what the stencil's
// pixels let through.
class ClipStack {
  public:
    // What the renderer knows about stencils.
    class Stencils {
      public:
        virtual ~Stencils() = default;
        // Whether the stencil's shape is more than its rectangle: dots, or a picture file's
        // pixels below an alpha threshold under 1.
        virtual bool hasShape(const ClippingNode& clip) = 0;
        // Draws the stencil where it lies, opaque: its shape, or a picture's whole rectangle at
        // a threshold of 1 or more.
        virtual void drawStencil(const ClippingNode& clip) = 0;
    };

    ClipStack(Canvas& canvas, Stencils& stencils) : canvas_(canvas), stencils_(stencils), layers_(canvas) {}

    void begin();
    // Makes the clip of `node`'s clipping ancestors current.
    void enter(const Node& node);
    // Closes every clip still open (the end of the walk).
    void finish();

    // The rectangle a node clips its children to, in its own space; nullopt when it does not clip.
    static std::optional<Rect> clipRectOf(const Node& node);

  private:
    struct Scope {
        const Node* owner;
        PixelRect rect;
        bool layered;
    };
    void openScope(const Node& owner);
    void closeScope();

    Canvas& canvas_;
    Stencils& stencils_;
    StencilLayers layers_;
    std::vector<Scope> scopes_;
    std::vector<const Node*> chain_;  // outermost first
};

}  // namespace host
