/*
 * Renders the Director's running scene onto a canvas of the design size, ready to be saved as a
 * PNG. A frame runs from beginFrame() through the drawNode() calls to endFrame(), which also
 * closes the clipping begun at the start. Nodes, stencils and the text note go to the same canvas,
 * and pictures come from one shared texture cache.
 */
#include "host/render/SoftwareRenderer.h"

#include <cmath>

#include "host/scene/ClippingNode.h"
#include "host/scene/Director.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Sprite.h"
#include "host/scene/TextMetrics.h"

namespace host {

namespace {
Size designSize() {
    return Director::getInstance()->getWinSize();
}
}  // namespace

// Later members take references to earlier ones or the canvas's SDL renderer, so the class must
// declare them in this order, which is the order C++ initialises them in. It also destroys the
// cache's textures before the canvas. The design size is read once here; a later change does not
// resize the canvas.
SoftwareRenderer::SoftwareRenderer()
    : canvas_(static_cast<int>(std::lround(designSize().width)),
              static_cast<int>(std::lround(designSize().height))),
      pictureCache_(canvas_.sdl()),
      texts_(canvas_.sdl()),
      pictures_(canvas_, pictureCache_, texts_),
      drawer_(canvas_, pictures_, texts_) {}

void SoftwareRenderer::beginFrame() {
    canvas_.clear(background_);
    clips_.begin();
}

void SoftwareRenderer::drawNode(const Node& node, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    clips_.enter(node);
    drawer_.draw(node, toWorld, displayedOpacity);
}

void SoftwareRenderer::endFrame() {
    // Comes before the early return, so clipping is finished with or without a running scene.
    clips_.finish();
    if (Director::getInstance()->getRunningScene()) return;
    // Says why the picture is empty, so it is not taken for a drawing fault.
    TextBlock note;
    note.lines = {"no running scene"};
    note.fontSize = 24;
    note.box = TextMetrics::measure(note.lines[0], note.fontSize, 0, 0);
    note.fill = {128, 128, 128, 255};
    AffineTransform at;
    at.tx = (canvas_.width() - note.box.width) / 2;
    at.ty = (canvas_.height() - note.box.height) / 2;
    texts_.draw(canvas_, note, at, {255, 255, 255, 255});
}

// A missing stencil gives false, as both casts then yield null. A sprite counts only with an alpha
// threshold below 1 and a real picture file, since a placeholder box says nothing about the
// picture's outline.
bool SoftwareRenderer::hasShape(const ClippingNode& clip) {
    const Node* stencil = clip.getStencil();
    if (dynamic_cast<const DrawNode*>(stencil)) return true;
    const auto* sprite = dynamic_cast<const Sprite*>(stencil);
    return sprite && clip.getAlphaThreshold() < 1 && pictures_.hasPictureFile(NodeDrawer::pictureOf(*sprite));
}

// Needs a clip with a stencil, which is used without a check. The stencil's world transform is its
// own placement applied inside the clipping node's.
void SoftwareRenderer::drawStencil(const ClippingNode& clip) {
    const Node* stencil = clip.getStencil();
    AffineTransform world = clip.getNodeToWorldTransform() * stencil->getNodeToParentTransform();
    const Size& size = stencil->getContentSize();
    // At a threshold of 1 or more a stencil other than a DrawNode counts as its full content
    // rectangle; otherwise the stencil is drawn at full opacity.
    if (!(clip.getAlphaThreshold() < 1) && !dynamic_cast<const DrawNode*>(stencil))
        canvas_.fillRect({0, 0, size.width, size.height}, world, {255, 255, 255, 255});
    else
        drawer_.draw(*stencil, world, 255);
}

void SoftwareRenderer::drawRunningScene() {
    Director::getInstance()->drawScene(*this);
}

// Draws a fresh frame first, so the file shows the scene as it stands now; the result is whether
// saving worked.
bool SoftwareRenderer::screenshot(const std::string& path) {
    drawRunningScene();
    return canvas_.savePNG(path);
}

}  // namespace host
