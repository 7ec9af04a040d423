/*
 * Proves layout files by loading each one and searching the tree it produces for pictures marked
 * as missing. The constructor does all the work: it gathers the paths, sorts them and runs
 * checkFile on each, so files() and problems() are complete once the object exists.
 */
#include "runner/LayoutCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/layout/LayoutLoader.h"
#include "host/scene/Node.h"
#include "host/scene/SpriteFrameCache.h"

namespace fs = std::filesystem;

namespace runner {

namespace {

// The pictures a tree dump marks as missing: "missing" on sprites, "<picture>Missing" on widgets.
void collectMissing(const nlohmann::ordered_json& dump, const std::string& path,
                    std::vector<std::string>& out) {
    // A node without a name appears by its kind, or as "?" without either, which gives paths such
    // as "/root/panel/Sprite".
    std::string here = path + "/" + dump.value("name", std::string(dump.value("kind", "?")));
    const std::string suffix = "Missing";
    // A true "normalMissing" leads to the picture under "normal". A key that is just "Missing"
    // names no picture and is passed over, as are false marks.
    for (auto it = dump.begin(); it != dump.end(); ++it) {
        const std::string& key = it.key();
        if (!it->is_boolean() || !it->get<bool>()) continue;
        std::string pictureKey;
        if (key == "missing")
            pictureKey = dump.contains("frame") ? "frame" : "texture";
        else if (key.size() > suffix.size() &&
                 key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            pictureKey = key.substr(0, key.size() - suffix.size());
        else
            continue;
        std::string picture = dump.value(pictureKey, std::string());
        out.push_back(here + " shows \"" + picture + "\", which no loaded atlas or manifest entry holds");
    }
    if (auto it = dump.find("children"); it != dump.end())
        for (const auto& child : *it) collectMissing(child, here, out);
}

}  // namespace

LayoutCheck::LayoutCheck(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        problems_.push_back(folder + ": no such folder");
        return;
    }
    // An error while walking ends the loop, and the files gathered up to then are still checked.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files_.push_back(it->path().string());
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(files_.begin(), files_.end());
    for (const auto& file : files_) checkFile(file);
}

void LayoutCheck::checkFile(const std::string& path) {
    // The frame cache is shared by all loads, so the reset has to come before this one.
    host::SpriteFrameCache::getInstance()->reset();
    auto result = host::LayoutLoader::getInstance()->load(path);
    if (!result) {
        // The loader's text already names the file, so no path is put in front as is done for
        // pictures.
        problems_.push_back(result.error);
        return;
    }
    std::vector<std::string> missing;
    collectMissing(result.node->dumpTree(), "", missing);
    for (const auto& m : missing) problems_.push_back(path + ": " + m);
}

}  // namespace runner
