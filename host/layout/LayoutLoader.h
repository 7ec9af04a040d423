#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

class ActionTimeline;
class LayoutDocument;
class Node;
class Timeline;

// What loading a layout file gives: a fresh node tree and, when the file has one, a fresh
// timeline to run on it; or the problem.
struct LayoutLoadResult {
    std::shared_ptr<Node> node;
    std::shared_ptr<ActionTimeline> timeline;  // nullptr when the file has no animation
    std::string error;                         // "file:line: problem"; empty on success
    explicit operator bool() const { return node != nullptr; }
};

// Builds node trees from layout files (docs/layout-format.md). Files are read through the file
// utilities; a file is parsed, checked and built once and kept, and every load is a new copy of
// that tree (Node::clone), so two loads of one file never share a node. A missing file, malformed JSON, an unknown kind, an
// unknown property or a property of the wrong type fails the load with a message naming the file,
// the line and the problem, which is also logged.
class LayoutLoader {
  public:
    static LayoutLoader* getInstance();

    // The file exactly as named (a bare name goes through the search paths).
    LayoutLoadResult load(const std::string& path);
    // A screen layout: the host's layout folder (UIManager::getCSBFileDir()) + `fileName`.
    LayoutLoadResult loadLayout(const std::string& fileName);
    // From text; nothing is read, cached or logged. `fileName` labels the errors.
    LayoutLoadResult loadFromText(const std::string& text, const std::string& fileName) const;

    // load(path).node and load(path).timeline: nullptr on failure (the problem is logged).
    std::shared_ptr<Node> createNode(const std::string& path);
    std::shared_ptr<ActionTimeline> createTimeline(const std::string& path);

    // Forgets the parsed files and the listings of the packaged folders (tests that rewrite a
    // file, hosts that download new ones).
    void purgeCache();
    size_t cachedFileCount() const { return cache_.size(); }

  private:
    // What the tree was built against besides the file: the frames and pictures known then.
    struct LookUps {
        uint64_t frames = 0;
        uint64_t manifest = 0;
        bool operator==(const LookUps&) const = default;
    };
    struct Parsed {
        std::shared_ptr<const LayoutDocument> doc;
        std::vector<std::string> atlases;  // loaded before each build: the tree's frames come from them
        std::shared_ptr<const Timeline> timeline;
        // The tree built from the file, never shown: each load is a copy of it, so a widget made
        // a thousand times walks the document once. Built again when the look-ups changed; none
        // when a kind in the file cannot be copied (then each load builds from the document).
        std::shared_ptr<Node> prototype;
        LookUps builtWith;
        bool copyable = true;
    };
    LayoutLoader() = default;
    static LookUps lookUpsNow();
    // Parses and checks the whole file by building its tree once; throws LayoutError.
    static Parsed parse(const std::string& text, const std::string& fileName, std::shared_ptr<Node>* tree);
    // A tree of the file: a copy of the prototype, or else `built` (just made by parse) or a new
    // build; with `keep` such a build becomes the prototype and the caller gets its first copy.
    static LayoutLoadResult instantiate(Parsed& parsed, std::shared_ptr<Node> built, bool keep);
    // Parses, checks and builds; on success keeps the parsed file in `keep` when given.
    static LayoutLoadResult attempt(const std::string& text, const std::string& fileName, Parsed* keep);

    std::map<std::string, Parsed> cache_;  // by full path
    // The parsed file of each name asked for: a widget made a thousand times asks the file system
    // once. Entries point into cache_, whose nodes stay put; nullptr for a name no file has (the
    // city asks for a face animation of every building, and most have none).
    std::unordered_map<std::string, Parsed*> byName_;
};

}  // namespace host
