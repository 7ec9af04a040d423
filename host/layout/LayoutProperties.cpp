/*
 * Turns the raw JSON values of one layout object into checked C++ values. Each getter goes through
 * take, which finds the key and notes the address of its value in read_, then tests type and
 * shape; numbers also pass through numberIn or channelIn. A bad value ends in fail, which throws
 * with the line the document gives for the key. refuseUnread compares the object's values with
 * read_, so it belongs after the last getter.
 */
#include "host/layout/LayoutProperties.h"

#include <algorithm>
#include <cmath>

#include "host/layout/LayoutDocument.h"
#include "host/layout/LayoutError.h"

namespace host {

using json = nlohmann::json;

// Both are kept as references, so the document and the object must outlive this reader.
LayoutProperties::LayoutProperties(const LayoutDocument& doc, const json& object)
    : doc_(doc), object_(object) {}

int LayoutProperties::line() const {
    return doc_.lineOf(object_);
}

void LayoutProperties::fail(const std::string& key, const std::string& problem) const {
    throw LayoutError(doc_.fileName(), doc_.lineOfKey(object_, key), "\"" + key + "\" " + problem);
}

// A key set to null is still present: it is recorded and then fails the caller's type check. Only
// a missing key gives nullptr.
const json* LayoutProperties::take(const std::string& key) {
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    read_.push_back(&*it);
    return &*it;
}

double LayoutProperties::numberIn(const std::string& key, const json& v) const {
    if (!v.is_number()) fail(key, "must hold numbers");
    double d = v.get<double>();
    if (!std::isfinite(d)) fail(key, "must hold finite numbers");
    return d;
}

std::optional<std::string> LayoutProperties::getString(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) fail(key, "must be a text");
    return v->get<std::string>();
}

std::optional<bool> LayoutProperties::getBool(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) fail(key, "must be true or false");
    return v->get<bool>();
}

std::optional<double> LayoutProperties::getNumber(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) fail(key, "must be a number");
    return numberIn(key, *v);
}

std::optional<int> LayoutProperties::getInt(const std::string& key, int min, int max) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) fail(key, "must be a whole number");
    // The number is read as a double, so 3 and 3.0 both pass and 3.5 fails. The range test comes
    // before the cast, which would be undefined for a value beyond the range of int.
    double d = numberIn(key, *v);
    if (d != std::floor(d)) fail(key, "must be a whole number");
    if (d < min || d > max)
        fail(key, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
    return static_cast<int>(d);
}

std::optional<Vec2> LayoutProperties::getVec2(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 2) fail(key, "must be [x, y]");
    return Vec2(numberIn(key, (*v)[0]), numberIn(key, (*v)[1]));
}

std::optional<Size> LayoutProperties::getSize(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 2) fail(key, "must be [width, height]");
    Size s(numberIn(key, (*v)[0]), numberIn(key, (*v)[1]));
    if (s.width < 0 || s.height < 0) fail(key, "must not be negative");
    return s;
}

std::optional<Vec2> LayoutProperties::getScale(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    // A single number fills both axes: 2 gives (2, 2), the same as [2, 2].
    if (v->is_number()) {
        double s = numberIn(key, *v);
        return Vec2(s, s);
    }
    if (!v->is_array() || v->size() != 2) fail(key, "must be a number or [x, y]");
    return Vec2(numberIn(key, (*v)[0]), numberIn(key, (*v)[1]));
}

uint8_t LayoutProperties::channelIn(const std::string& key, const json& v) const {
    double d = numberIn(key, v);
    // The cast would drop fractions and could not hold values outside a byte, so 127.5, -1 and 256
    // are refused rather than bent to fit.
    if (d != std::floor(d) || d < 0 || d > 255) fail(key, "must hold whole numbers from 0 to 255");
    return static_cast<uint8_t>(d);
}

std::optional<Color3B> LayoutProperties::getColor(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 3) fail(key, "must be [r, g, b]");
    return Color3B{channelIn(key, (*v)[0]), channelIn(key, (*v)[1]), channelIn(key, (*v)[2])};
}

std::optional<Color4B> LayoutProperties::getColor4(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) fail(key, "must be [r, g, b] or [r, g, b, a]");
    // The fourth element is read only when it is there: [10, 20, 30] becomes (10, 20, 30, 255).
    uint8_t a = v->size() == 4 ? channelIn(key, (*v)[3]) : 255;
    return Color4B{channelIn(key, (*v)[0]), channelIn(key, (*v)[1]), channelIn(key, (*v)[2]), a};
}

std::optional<Rect> LayoutProperties::getRect(const std::string& key) {
    const json* v = take(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 4) fail(key, "must be [x, y, width, height]");
    Rect r(numberIn(key, (*v)[0]), numberIn(key, (*v)[1]), numberIn(key, (*v)[2]), numberIn(key, (*v)[3]));
    // Only the size is limited; [-5, -5, 10, 10] is accepted.
    if (r.size.width < 0 || r.size.height < 0) fail(key, "must not have a negative size");
    return r;
}

std::optional<std::string> LayoutProperties::getChoice(const std::string& key,
                                                       const std::vector<const char*>& choices) {
    auto s = getString(key);
    if (!s) return std::nullopt;
    // The list of accepted names grows as the comparisons fail, so it is complete just when
    // nothing matched and the message needs it. The comparison is exact, case included.
    std::string list;
    for (const char* c : choices) {
        if (*s == c) return s;
        list += std::string(list.empty() ? "" : ", ") + "\"" + c + "\"";
    }
    fail(key, "must be one of " + list);
}

std::optional<LayoutPicture> LayoutProperties::getPicture(const char* frameKey, const char* textureKey) {
    // Both keys are read before either is judged, so both are recorded; giving both fails at the
    // line of textureKey.
    auto frame = getString(frameKey);
    auto texture = getString(textureKey);
    if (frame && texture) fail(textureKey, std::string("cannot be given together with \"") + frameKey + "\"");
    if (frame) return LayoutPicture{*frame, true};
    if (texture) return LayoutPicture{*texture, false};
    return std::nullopt;
}

std::optional<LayoutOutline> LayoutProperties::getOutline(const char* colorKey, const char* widthKey) {
    auto color = getColor4(colorKey);
    auto width = getInt(widthKey, 0, 100);
    // Width 3 without a colour gives a 3 wide outline in the default colour; a colour alone gives
    // width 1. Width 0 still counts as given.
    if (!color && !width) return std::nullopt;
    return LayoutOutline{color.value_or(Color4B()), width.value_or(1)};
}

const json* LayoutProperties::getArray(const std::string& key) {
    const json* v = take(key);
    if (v && !v->is_array()) fail(key, "must be a list");
    return v;
}

const json* LayoutProperties::getObject(const std::string& key) {
    const json* v = take(key);
    if (v && !v->is_object()) fail(key, "must be an object");
    return v;
}

void LayoutProperties::refuseUnread(const std::string& what) const {
    // Addresses are compared, not values: in {"a": 1, "b": 1} reading "a" leaves "b" unread. The
    // default nlohmann object is sorted by key, so the first unread key in that order is the one
    // reported.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), &*it) == read_.end())
            fail(it.key(), "is not a property of " + what);
}

}  // namespace host
