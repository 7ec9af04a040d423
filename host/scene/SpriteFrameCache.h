#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "host/scene/SpriteFrame.h"

namespace host {

// The frames of the atlases loaded so far. Only a loaded atlas's frames can be shown; atlases
// stay loaded until reset. When two atlases hold a frame of one name, the first one loaded keeps it.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // Loads the frames the resource manifest lists for `atlas`; an atlas the manifest lacks is
    // logged once and loads nothing. Returns whether the atlas is known.
    bool addSpriteFramesWithFile(const std::string& atlas);
    bool isSpriteFramesWithFileLoaded(const std::string& atlas) const { return loaded_.count(atlas) > 0; }
    // nullptr when no loaded atlas has it.
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    // Forgets every atlas (tests).
    void reset();

    // Changes whenever frames are added or forgotten: what was built before may look different
    // now (the layout loader's prototypes).
    uint64_t generation() const { return generation_; }

  private:
    SpriteFrameCache() = default;
    std::set<std::string> loaded_;
    // Looked up for every sprite of every ground the city makes: hashed, never walked in order.
    std::unordered_map<std::string, SpriteFrame> frames_;
    uint64_t generation_ = 0;
};

}  // namespace host
