#include "host/render/SoftwareRenderer.h"

#include <cmath>

#include "host/scene/Director.h"

namespace host {

namespace {
Size designSize() {
    return Director::getInstance()->getWinSize();
}
}  // namespace

SoftwareRenderer::SoftwareRenderer()
    : canvas_(static_cast<int>(std::lround(designSize().width)),
              static_cast<int>(std::lround(designSize().height))),
      pictureCache_(canvas_.sdl()),
      texts_(canvas_.sdl()),
      pictures_(canvas_, pictureCache_, texts_),
      drawer_(canvas_, pictures_, texts_) {}

void SoftwareRenderer::beginFrame() {
    canvas_.clear(background_);
    clips_.reset(canvas_);
}

void SoftwareRenderer::drawNode(const Node& node, const AffineTransform& toWorld, uint8_t displayedOpacity) {
    clips_.enter(canvas_, node);
    drawer_.draw(node, toWorld, displayedOpacity);
}

void SoftwareRenderer::drawRunningScene() {
    Director::getInstance()->drawScene(*this);
}

bool SoftwareRenderer::screenshot(const std::string& path) {
    drawRunningScene();
    return canvas_.savePNG(path);
}

}  // namespace host
