/*
 * Answers size questions about atlas frames and picture files from two maps filled by parsing one
 * JSON manifest. Each lookup first goes through ensureLoaded(), which reads the file at most once
 * until reset(); loadFromText() does the parsing for both the file and text passed in directly.
 * Bad input costs only the entry, atlas or document it is in, with a log line.
 */
#include "host/scene/ResourceManifest.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "host/FileUtils.h"
#include "host/Log.h"

namespace host {

namespace {
constexpr const char* kManifestFile = "manifest.json";

std::optional<Size> readSize(const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    double w = v[0].get<double>(), h = v[1].get<double>();
    // Zero is accepted: [0, 5] is a valid size, [-1, 5] is not.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0) return std::nullopt;
    return Size(w, h);
}

// Reads a name -> [width, height] object; bad entries are logged and left out.
ResourceManifest::Frames readSizes(const nlohmann::json& object, const std::string& where) {
    ResourceManifest::Frames out;
    for (const auto& [name, value] : object.items()) {
        if (auto size = readSize(value))
            out[name] = *size;
        else
            log(where + ": \"" + name + "\" needs [width, height]");
    }
    return out;
}
}  // namespace

ResourceManifest* ResourceManifest::getInstance() {
    static ResourceManifest* instance = new ResourceManifest();
    return instance;
}

const ResourceManifest::Frames* ResourceManifest::atlasFrames(const std::string& atlas) {
    ensureLoaded();
    auto it = atlases_.find(atlas);
    // The pointer leads into atlases_, so it is valid only until the next loadFromText() or
    // reset() clears the map.
    return it == atlases_.end() ? nullptr : &it->second;
}

std::optional<Size> ResourceManifest::textureSize(const std::string& file) {
    ensureLoaded();
    auto it = textures_.find(file);
    if (it == textures_.end()) return std::nullopt;
    return it->second;
}

void ResourceManifest::ensureLoaded() {
    if (loaded_) return;
    // Set before the file is looked for, so a missing manifest is searched for and logged once,
    // not at every lookup.
    loaded_ = true;
    auto& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(kManifestFile);
    if (path.empty()) {
        log(std::string(kManifestFile) + ": not found, no pictures are known");
        return;
    }
    loadFromText(files.getStringFromFile(path), kManifestFile);
}

void ResourceManifest::loadFromText(const std::string& text, const std::string& origin) {
    loaded_ = true;
    // Raised before parsing, since even a text that fails to parse empties both maps.
    ++generation_;
    atlases_.clear();
    textures_.clear();
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below rejects.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        log(origin + ": not a JSON object, no pictures are known");
        return;
    }
    if (auto it = doc.find("atlases"); it != doc.end() && it->is_object()) {
        for (const auto& [atlas, frames] : it->items()) {
            if (frames.is_object())
                atlases_[atlas] = readSizes(frames, origin + ": atlas \"" + atlas + "\"");
            else
                log(origin + ": atlas \"" + atlas + "\" needs an object of frames");
        }
    }
    if (auto it = doc.find("textures"); it != doc.end() && it->is_object())
        textures_ = readSizes(*it, origin + ": texture");
}

void ResourceManifest::warnOnce(const std::string& line) {
    if (warned_.insert(line).second) log(line);
}

void ResourceManifest::reset() {
    loaded_ = false;
    ++generation_;
    atlases_.clear();
    textures_.clear();
    // Only a reset lets the same warning be logged again; loadFromText() keeps this set.
    warned_.clear();
}

}  // namespace host
