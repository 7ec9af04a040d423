/*
 * Turns layout files into node trees with an optional timeline, and caches what it has parsed.
 * load() looks for the path by name, then by resolved file, and reads the file only if both miss.
 * A fresh file goes through attempt(), which parses and builds in one pass; a cached one goes
 * straight to instantiate(), which copies a kept prototype or builds again from the document. The
 * name table points into the file cache, so the two must be changed and cleared together.
 */
#include "host/layout/LayoutLoader.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "host/FileUtils.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutDocument.h"
#include "host/layout/LayoutError.h"
#include "host/layout/LayoutKinds.h"
#include "host/layout/LayoutProperties.h"
#include "host/layout/Timeline.h"
#include "host/scene/Node.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/SpriteFrameCache.h"

namespace host {

namespace {

using json = nlohmann::json;

constexpr int kFormatVersion = 1;

// Makes the tree of one document, checking every node on the way.
class TreeBuilder {
  public:
    explicit TreeBuilder(const LayoutDocument& doc) : doc_(doc) {}

    // Builds a node and, by recursion, its children. The depth is bounded by LayoutDocument's
    // nesting limit: each generation takes an object and a "children" array, so 128 levels allow
    // at most 64 nodes in a line.
    std::shared_ptr<Node> build(const json& object) {
        LayoutProperties props(doc_, object);
        auto kindName = props.getString("kind");
        if (!kindName) throw LayoutError(doc_.fileName(), props.line(), "a node needs a \"kind\"");
        const LayoutKinds::Kind* kind = LayoutKinds::getInstance().find(*kindName);
        if (!kind) props.fail("kind", "names no known kind: \"" + *kindName + "\"");
        std::shared_ptr<Node> node = kind->create();
        // Common properties go first, so the kind's own may build on or override them.
        applyCommon(*node, props);
        if (kind->apply) kind->apply(*node, props);
        // Fetched before refuseUnread, so that "children" counts as read; the children themselves
        // are built further down.
        const json* children = props.getArray("children");
        props.refuseUnread("a " + *kindName);
        // Collected for the timeline, whose tracks name the nodes they drive.
        if (!node->getName().empty()) names_.insert(node->getName());
        Node& parent = kind->childParent ? kind->childParent(*node) : *node;
        if (children)
            for (size_t i = 0; i < children->size(); ++i) {
                const json& child = (*children)[i];
                if (!child.is_object())
                    throw LayoutError(doc_.fileName(), doc_.lineOfElement(*children, i),
                                      "a child must be a node object");
                parent.addChild(build(child));
            }
        return node;
    }

    const std::set<std::string>& names() const { return names_; }

  private:
    // A property that is absent leaves the node as its kind created it.
    static void applyCommon(Node& node, LayoutProperties& p) {
        if (auto v = p.getString("name")) node.setName(*v);
        if (auto v = p.getInt("tag", INT_MIN, INT_MAX)) node.setTag(*v);
        if (auto v = p.getVec2("position")) node.setPosition(*v);
        if (auto v = p.getVec2("anchor")) node.setAnchorPoint(*v);
        if (auto v = p.getSize("size")) node.setContentSize(*v);
        if (auto v = p.getScale("scale")) node.setScale(v->x, v->y);
        if (auto v = p.getNumber("rotation")) node.setRotation(*v);
        if (auto v = p.getBool("visible")) node.setVisible(*v);
        // The range given to getInt makes the cast to eight bits lossless.
        if (auto v = p.getInt("opacity", 0, 255)) node.setOpacity(static_cast<uint8_t>(*v));
        if (auto v = p.getColor("color")) node.setColor(*v);
        if (auto v = p.getBool("cascadeOpacity")) node.setCascadeOpacityEnabled(*v);
        if (auto v = p.getInt("z", INT_MIN, INT_MAX)) node.setLocalZOrder(*v);
    }

    const LayoutDocument& doc_;
    std::set<std::string> names_;
};

void loadAtlases(const std::vector<std::string>& atlases) {
    auto* cache = SpriteFrameCache::getInstance();
    for (const auto& atlas : atlases)
        if (!cache->isSpriteFramesWithFileLoaded(atlas)) cache->addSpriteFramesWithFile(atlas);
}

}  // namespace

// Created on first use and not deleted, so no destructor runs at exit while other code may still
// hold the pointer.
LayoutLoader* LayoutLoader::getInstance() {
    static LayoutLoader* instance = new LayoutLoader();
    return instance;
}

// Returns the reusable part of a file and hands the tree already built to the caller through
// `tree`, so that checking the nodes and making them is one pass.
LayoutLoader::Parsed LayoutLoader::parse(const std::string& text, const std::string& fileName,
                                         std::shared_ptr<Node>* tree) {
    Parsed parsed;
    parsed.doc = LayoutDocument::parse(text, fileName);
    const json& top = parsed.doc->root();
    if (!top.is_object())
        throw LayoutError(fileName, parsed.doc->lineOf(top), "a layout file holds one object");
    LayoutProperties file(*parsed.doc, top);
    auto version = file.getInt("version", INT_MIN, INT_MAX);
    // A file without a version is accepted.
    if (version && *version != kFormatVersion)
        file.fail("version", "must be " + std::to_string(kFormatVersion) + ", the format this host reads");
    if (const json* atlases = file.getArray("atlases")) {
        for (const json& atlas : *atlases) {
            if (!atlas.is_string()) file.fail("atlases", "must hold atlas names");
            parsed.atlases.push_back(atlas.get<std::string>());
        }
    }
    // Atlases are loaded before any node is made, so their frames are there when the kinds apply
    // their properties.
    loadAtlases(parsed.atlases);
    const json* root = file.getObject("root");
    if (!root) throw LayoutError(fileName, parsed.doc->lineOf(top), "a layout file needs a \"root\" node");
    TreeBuilder builder(*parsed.doc);
    *tree = builder.build(*root);
    if (const json* timeline = file.getObject("timeline")) {
        LayoutProperties props(*parsed.doc, *timeline);
        // This has to follow the build, which collects the node names passed here.
        parsed.timeline = Timeline::parse(props, builder.names());
    }
    file.refuseUnread("a layout file");
    return parsed;
}

// Two equal results mean neither generation has changed between them, so a prototype built then
// can still be copied.
LayoutLoader::LookUps LayoutLoader::lookUpsNow() {
    return {SpriteFrameCache::getInstance()->generation(), ResourceManifest::getInstance()->generation()};
}

// `built` is a tree fresh from parse(), or null when the file comes from the cache. With `keep`
// the tree may be stored in `parsed` as the prototype for later loads, so `parsed` must then be
// the lasting cache entry or become it.
LayoutLoadResult LayoutLoader::instantiate(Parsed& parsed, std::shared_ptr<Node> built, bool keep) {
    LayoutLoadResult result;
    if (!built) {
        loadAtlases(parsed.atlases);
        // If a generation has changed, the prototype may hold outdated frames, so the tree is
        // built anew and replaces it below.
        if (parsed.prototype && parsed.builtWith == lookUpsNow()) result.node = parsed.prototype->clone();
        // at("root") finds its key, because parse() refuses a file without one.
        if (!result.node) built = TreeBuilder(*parsed.doc).build(parsed.doc->root().at("root"));
    }
    if (built && keep && parsed.copyable) {
        // The tree just built is kept as it is, never shown; the caller gets its first copy.
        result.node = built->clone();
        // A tree that cannot be cloned clears the flag for good: later loads skip the copying and
        // build from the document each time.
        parsed.copyable = result.node != nullptr;
        parsed.prototype = parsed.copyable ? built : nullptr;
        parsed.builtWith = lookUpsNow();
    }
    // Reached with no copy made, so the caller gets the built tree itself.
    if (!result.node) result.node = std::move(built);
    // Each load gets its own player with its own frame and speed, while the parsed timeline is
    // shared.
    if (parsed.timeline) result.timeline = ActionTimeline::create(parsed.timeline);
    return result;
}

// Turns a LayoutError into a result carrying its message; other exceptions pass through. `keep`,
// when given, receives the parsed file for the cache.
LayoutLoadResult LayoutLoader::attempt(const std::string& text, const std::string& fileName, Parsed* keep) {
    try {
        std::shared_ptr<Node> tree;
        Parsed parsed = parse(text, fileName, &tree);
        if (!keep) return instantiate(parsed, std::move(tree), false);
        *keep = std::move(parsed);
        // Works on *keep, not on the local that was moved from, so the prototype is stored where
        // the cache will find it.
        return instantiate(*keep, std::move(tree), true);
    } catch (const LayoutError& e) {
        LayoutLoadResult failed;
        failed.error = e.what();
        return failed;
    }
}

LayoutLoadResult LayoutLoader::loadFromText(const std::string& text, const std::string& fileName) const {
    return attempt(text, fileName, nullptr);
}

LayoutLoadResult LayoutLoader::load(const std::string& path) {
    LayoutLoadResult result;
    auto named = byName_.find(path);
    // A null entry marks a name already found missing; it falls through to the error below.
    if (named != byName_.end() && named->second) return instantiate(*named->second, nullptr, true);
    auto& files = FileUtils::getInstance();
    // A name known to be missing gets an empty path here, which saves searching the package again.
    std::string full = named != byName_.end() ? std::string() : files.fullPathForPackagedFilename(path);
    // Two names that resolve to the same file share one entry; the second is only added to
    // byName_.
    if (auto cached = cache_.find(full); cached != cache_.end()) {
        byName_.emplace(path, &cached->second);
        return instantiate(cached->second, nullptr, true);
    }
    if (full.empty()) {
        // Remembered until purgeCache(), so a file added later is not seen before then.
        byName_.emplace(path, nullptr);
        result.error = path + ": no such layout file";
    } else {
        Parsed parsed;
        result = attempt(files.getStringFromFile(full), path, &parsed);
        // Only a success is cached: a file with an error is read and parsed again on the next
        // load.
        if (result) byName_.emplace(path, &(cache_[full] = std::move(parsed)));
    }
    if (!result) log("LayoutLoader: " + result.error);
    return result;
}

// Both tables go together, as byName_ would otherwise point at destroyed entries. The file
// listings are dropped too, so that names are resolved afresh.
void LayoutLoader::purgeCache() {
    cache_.clear();
    byName_.clear();
    FileUtils::getInstance().forgetPackagedListings();
}

LayoutLoadResult LayoutLoader::loadLayout(const std::string& fileName) {
    return load(UIManager::getInstance()->getCSBFileDir() + fileName);
}

std::shared_ptr<Node> LayoutLoader::createNode(const std::string& path) {
    return load(path).node;
}

// Runs a whole load, so a tree is made and dropped as well; load() gives both from one call.
std::shared_ptr<ActionTimeline> LayoutLoader::createTimeline(const std::string& path) {
    return load(path).timeline;
}

}  // namespace host
