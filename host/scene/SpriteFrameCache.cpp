/*
 * Copies the frame names and sizes of an atlas from the resource manifest into one map for all
 * atlases, where lookups by name find them.
 */
#include "host/scene/SpriteFrameCache.h"

#include "host/scene/ResourceManifest.h"

namespace host {

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlas) {
    // A repeated load returns before generation_ changes, so it makes nothing look outdated.
    if (loaded_.count(atlas)) return true;
    auto* manifest = ResourceManifest::getInstance();
    const ResourceManifest::Frames* frames = manifest->atlasFrames(atlas);
    if (!frames) {
        manifest->warnOnce("SpriteFrameCache: atlas \"" + atlas + "\" is not in the resource manifest");
        return false;
    }
    loaded_.insert(atlas);
    ++generation_;
    // emplace leaves an existing key alone, which is how the earlier atlas keeps a shared name.
    for (const auto& [name, size] : *frames) frames_.emplace(name, SpriteFrame{name, atlas, size});
    return true;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer survives later loads, since a rehash does not move elements, but reset() leaves
    // it dangling.
    return it == frames_.end() ? nullptr : &it->second;
}

void SpriteFrameCache::reset() {
    loaded_.clear();
    frames_.clear();
    ++generation_;
}

}  // namespace host
