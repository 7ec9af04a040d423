#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "host/scene/Geometry.h"

namespace host {

// What the packaged pictures are: the frames of each atlas with their untrimmed sizes, and the
// pixel size of each picture file. Read from "manifest.json" under the resource root (our own
// format, docs/resource-manifest.md) the first time anything is asked. A missing or malformed file
// is logged and reads as empty; a malformed entry is logged and skipped.
class ResourceManifest {
  public:
    using Frames = std::map<std::string, Size>;

    static ResourceManifest* getInstance();

    // The frames of an atlas ("main_scene.plist"), or nullptr when the manifest lacks it.
    const Frames* atlasFrames(const std::string& atlas);
    // The pixel size of a picture file as the code names it ("building/jianzhu_jiahao_0.png").
    std::optional<Size> textureSize(const std::string& file);

    // Replaces the manifest by `text` (tests); `origin` names it in log lines.
    void loadFromText(const std::string& text, const std::string& origin);
    // Logs `line` the first time it is asked for; a missing picture is reported once.
    void warnOnce(const std::string& line);
    // Forgets everything; the next question reads the file again.
    void reset();
    // Changes whenever the manifest is read, replaced or forgotten: what was built before may
    // look different now (the layout loader's prototypes).
    uint64_t generation() const { return generation_; }

  private:
    ResourceManifest() = default;
    void ensureLoaded();

    bool loaded_ = false;
    std::map<std::string, Frames> atlases_;
    Frames textures_;
    std::set<std::string> warned_;
    uint64_t generation_ = 0;
};

}  // namespace host
