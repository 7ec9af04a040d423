#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {

// A layout file's JSON text, parsed, with the line of every object, array and object key kept so
// that later checks can say where a problem sits. Parsing refuses what JSON refuses, plus a key
// given twice in one object and containers nested deeper than kMaxDepth.
class LayoutDocument {
  public:
    static constexpr int kMaxDepth = 128;

    // Throws LayoutError naming `fileName` and the line.
    static std::shared_ptr<const LayoutDocument> parse(const std::string& text, const std::string& fileName);

    const std::string& fileName() const { return fileName_; }
    const nlohmann::json& root() const { return root_; }
    // Line of an object or array of this document (1-based); 0 for values that are neither.
    int lineOf(const nlohmann::json& container) const;
    // Line of element `index` of `array`; the array's own line when out of range.
    int lineOfElement(const nlohmann::json& array, size_t index) const;
    // Line of `key` inside `object`; the object's own line when the key is absent.
    int lineOfKey(const nlohmann::json& object, const std::string& key) const;

  private:
    friend class LayoutDocumentBuilder;
    struct Place {
        int line = 0;
        std::map<std::string, int> keyLines;
        std::vector<int> elementLines;
    };
    static const void* identity(const nlohmann::json& container);

    std::string fileName_;
    nlohmann::json root_;
    // Keyed by the address of the container's storage, which stays put while the tree grows.
    std::unordered_map<const void*, Place> places_;
};

}  // namespace host
