#pragma once
#include <cstdint>

#include "host/render/PicturePainter.h"
#include "host/render/WidgetDrawer.h"
#include "host/scene/AffineTransform.h"

namespace host {

class Canvas;
class DrawNode;
class Label;
class Node;
class ProgressTimer;
class Sprite;
class TextPainter;

// Draws one node by its kind, widgets through the WidgetDrawer; kinds with nothing of their own
// to show (plain nodes, clipping nodes) draw nothing.
class NodeDrawer {
  public:
    NodeDrawer(Canvas& canvas, PicturePainter& pictures, TextPainter& texts)
        : canvas_(canvas), pictures_(pictures), texts_(texts), widgets_(canvas, pictures, texts) {}

    void draw(const Node& node, const AffineTransform& toWorld, uint8_t opacity);

    // The picture a sprite shows, with the atlas of its frame.
    static PictureRef pictureOf(const Sprite& sprite);

  private:
    void drawSprite(const Sprite& sprite, const AffineTransform& toWorld, const Color4B& tint);
    void drawLabel(const Label& label, const AffineTransform& toWorld, const Color4B& tint);
    void drawProgress(const ProgressTimer& timer, const AffineTransform& toWorld, const Color4B& tint);
    void drawDots(const DrawNode& dots, const AffineTransform& toWorld, uint8_t opacity);

    Canvas& canvas_;
    PicturePainter& pictures_;
    TextPainter& texts_;
    WidgetDrawer widgets_;
};

}  // namespace host
