/*
 * Both setters look up a size, in the loaded atlas frames or in the manifest, and pass it with the
 * name to show(), which writes all the picture state together. A failed lookup replaces the old
 * picture as well, so no size or name of the previous one is left behind.
 */
#include "host/scene/Sprite.h"

#include <nlohmann/json.hpp>

#include "host/scene/ResourceManifest.h"
#include "host/scene/SpriteFrameCache.h"

namespace host {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(const std::string& textureFile) {
    auto s = create();
    s->setTexture(textureFile);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto s = create();
    s->setSpriteFrame(frameName);
    return s;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    const SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame)
        ResourceManifest::getInstance()->warnOnce("Sprite: frame \"" + frameName +
                                                  "\" is in no loaded atlas");
    // An empty optional is what marks the picture as missing; a known frame of size 0 x 0 does not
    // count as missing.
    show(frameName, "", frame ? std::optional<Size>(frame->originalSize) : std::nullopt);
    return frame != nullptr;
}

bool Sprite::setTexture(const std::string& file) {
    auto* manifest = ResourceManifest::getInstance();
    std::optional<Size> size = manifest->textureSize(file);
    if (!size) manifest->warnOnce("Sprite: picture \"" + file + "\" is not in the resource manifest");
    show("", file, size);
    return size.has_value();
}

void Sprite::show(const std::string& frame, const std::string& file, std::optional<Size> size) {
    // The setters pass one of the two names empty, so switching from a frame to a file clears the
    // frame name.
    frameName_ = frame;
    textureFile_ = file;
    missing_ = !size;
    originalSize_ = size.value_or(Size());
    setContentSize(originalSize_);
}

void Sprite::dumpFields(nlohmann::ordered_json& out) const {
    // Unset fields are left out, so a sprite that never had a picture writes none of these.
    if (!frameName_.empty()) out["frame"] = frameName_;
    if (!textureFile_.empty()) out["texture"] = textureFile_;
    if (missing_) out["missing"] = true;
}

}  // namespace host
