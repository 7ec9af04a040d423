#pragma once
#include <memory>
#include <string>

#include "host/render/Canvas.h"
#include "host/render/ClipStack.h"
#include "host/render/NodeDrawer.h"
#include "host/render/PictureCache.h"
#include "host/render/PicturePainter.h"
#include "host/render/TextPainter.h"
#include "host/scene/Renderer.h"

namespace host {

// The drawing backend: draws the running scene in software into a picture of the design area
// (750 x 1334), which is saved as a PNG or shown in a window. Needs no display.
class SoftwareRenderer : public Renderer, private ClipStack::Stencils {
  public:
    SoftwareRenderer();

    void beginFrame() override;
    void drawNode(const Node& node, const AffineTransform& toWorld, uint8_t displayedOpacity) override;
    void endFrame() override;

    Canvas& canvas() { return canvas_; }
    // The colour under everything (opaque black by default).
    void setBackground(const Color4B& colour) { background_ = colour; }

    // Draws the running scene as it stands, without running a frame, into the canvas.
    void drawRunningScene();
    // Draws the running scene and writes it to `path` as a PNG; false (logged) when it cannot.
    bool screenshot(const std::string& path);

  private:
    bool hasShape(const ClippingNode& clip) override;
    void drawStencil(const ClippingNode& clip) override;

    Canvas canvas_;
    PictureCache pictureCache_;
    TextPainter texts_;
    PicturePainter pictures_;
    NodeDrawer drawer_;
    ClipStack clips_{canvas_, *this};
    Color4B background_{0, 0, 0, 255};
};

}  // namespace host
