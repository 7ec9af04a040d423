#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/scene/Geometry.h"

namespace host {

class LayoutDocument;

// An outline round a text.
struct LayoutOutline {
    Color4B color;
    int width = 1;
};

// A picture a node shows: a frame of a loaded atlas, or a picture file.
struct LayoutPicture {
    std::string name;
    bool isFrame = true;
};

// Typed reads of one object of a layout file (a node, a timeline, ...). Each getter answers
// nothing for an absent key and throws LayoutError, naming the file and the key's line, for a
// value of the wrong type or out of range. Keys no getter asked for can be refused at the end, so
// a misspelt property is an error rather than silently ignored.
class LayoutProperties {
  public:
    LayoutProperties(const LayoutDocument& doc, const nlohmann::json& object);

    const LayoutDocument& document() const { return doc_; }
    const nlohmann::json& object() const { return object_; }
    int line() const;
    bool has(const std::string& key) const { return object_.contains(key); }

    std::optional<std::string> getString(const std::string& key);
    std::optional<bool> getBool(const std::string& key);
    // A finite number.
    std::optional<double> getNumber(const std::string& key);
    // A whole number within [min, max].
    std::optional<int> getInt(const std::string& key, int min, int max);
    // [x, y]
    std::optional<Vec2> getVec2(const std::string& key);
    // [width, height], neither negative.
    std::optional<Size> getSize(const std::string& key);
    // A number for both axes, or [x, y].
    std::optional<Vec2> getScale(const std::string& key);
    // [r, g, b], each 0-255.
    std::optional<Color3B> getColor(const std::string& key);
    // [r, g, b] (opaque) or [r, g, b, a], each 0-255.
    std::optional<Color4B> getColor4(const std::string& key);
    // [x, y, width, height], sizes not negative.
    std::optional<Rect> getRect(const std::string& key);
    // One of `choices`.
    std::optional<std::string> getChoice(const std::string& key, const std::vector<const char*>& choices);
    // One of the names of `choices`, as its value.
    template <typename E>
    std::optional<E> getEnum(const std::string& key,
                             std::initializer_list<std::pair<const char*, E>> choices) {
        std::vector<const char*> names;
        for (const auto& c : choices) names.push_back(c.first);
        auto chosen = getChoice(key, names);
        if (chosen)
            for (const auto& c : choices)
                if (*chosen == c.first) return c.second;
        return std::nullopt;
    }
    // A picture named by `frameKey` (an atlas frame) or by `textureKey` (a file), not both.
    std::optional<LayoutPicture> getPicture(const char* frameKey = "frame",
                                            const char* textureKey = "texture");
    // An outline from `colorKey` and `widthKey` (0-100); either one turns it on, white and 1 wide
    // by default.
    std::optional<LayoutOutline> getOutline(const char* colorKey = "outlineColor",
                                            const char* widthKey = "outlineWidth");
    // An array or an object, unchecked; the caller reads it.
    const nlohmann::json* getArray(const std::string& key);
    const nlohmann::json* getObject(const std::string& key);

    // Throws for the first key that no getter has read.
    void refuseUnread(const std::string& what) const;
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

  private:
    const nlohmann::json* take(const std::string& key);
    double numberIn(const std::string& key, const nlohmann::json& v) const;
    uint8_t channelIn(const std::string& key, const nlohmann::json& v) const;

    const LayoutDocument& doc_;
    const nlohmann::json& object_;
    // The values the getters took; an object has a handful of keys, so a list beats a set.
    std::vector<const nlohmann::json*> read_;
};

}  // namespace host
