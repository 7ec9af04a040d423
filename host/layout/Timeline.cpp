/*
 * Parses keyframe tracks from JSON and works out the value of a track at a given frame. parse
 * reads the duration first, because KeyReader checks each key's frame against it, then makes one
 * track per animated property of each named node. Every value is stored as a Vec2 whatever the
 * property, and applyTrack turns it back into what the node's setter takes. applyTrack relies on
 * what KeyReader enforces: at least one key, and frames in ascending order.
 */
#include "host/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "host/layout/LayoutDocument.h"
#include "host/layout/LayoutError.h"
#include "host/layout/LayoutProperties.h"
#include "host/scene/Node.h"

namespace host {

namespace {

using json = nlohmann::json;

struct PropertyName {
    const char* name;
    Timeline::Property property;
};
// Within a node, tracks are stored in this order. A new property needs a row here, and a case in
// valueOf and in applyTrack.
constexpr PropertyName kProperties[] = {
    {"position", Timeline::Property::Position}, {"scale", Timeline::Property::Scale},
    {"rotation", Timeline::Property::Rotation}, {"opacity", Timeline::Property::Opacity},
    {"visible", Timeline::Property::Visible},
};

// Reads the [frame, value] pairs of one property.
class KeyReader {
  public:
    KeyReader(const LayoutDocument& doc, const char* property, int duration)
        : doc_(doc), property_(property), duration_(duration) {}

    std::vector<Timeline::Key> read(const json& list, Timeline::Property property) const {
        // applyTrack reads the first key without asking whether there is one, so an empty list
        // must not get through.
        if (list.empty()) fail(list, "needs at least one key");
        std::vector<Timeline::Key> keys;
        for (const json& pair : list) {
            if (!pair.is_array() || pair.size() != 2)
                fail(pair.is_array() ? pair : list, "keys must be [frame, value]");
            Timeline::Key key;
            key.frame = frameOf(pair);
            // Equal frames are refused too: after a key at frame 10 the next must be at 11 or
            // later.
            if (!keys.empty() && key.frame <= keys.back().frame)
                fail(pair, "keys must be in ascending frames");
            key.value = valueOf(pair, property);
            keys.push_back(key);
        }
        return keys;
    }

  private:
    [[noreturn]] void fail(const json& at, const std::string& problem) const {
        throw LayoutError(doc_.fileName(), doc_.lineOf(at), std::string("\"") + property_ + "\" " + problem);
    }
    double number(const json& pair, const json& v) const {
        if (!v.is_number() || !std::isfinite(v.get<double>())) fail(pair, "values must be finite numbers");
        return v.get<double>();
    }
    int frameOf(const json& pair) const {
        double f = number(pair, pair[0]);
        // Both ends are allowed: with a duration of 60, frames 0 and 60 pass, 61 and 12.5 fail.
        if (f != std::floor(f) || f < 0 || f > duration_)
            fail(pair, "frames must be whole numbers from 0 to the duration " + std::to_string(duration_));
        return static_cast<int>(f);
    }
    Vec2 valueOf(const json& pair, Timeline::Property property) const {
        const json& v = pair[1];
        switch (property) {
            case Timeline::Property::Visible:
                if (!v.is_boolean()) fail(pair, "values must be true or false");
                return Vec2(v.get<bool>() ? 1 : 0, 0);
            case Timeline::Property::Rotation:
                return Vec2(number(pair, v), 0);
            case Timeline::Property::Opacity: {
                double o = number(pair, v);
                if (o < 0 || o > 255) fail(pair, "values must lie from 0 to 255");
                return Vec2(o, 0);
            }
            case Timeline::Property::Scale:
                // A single number scales both axes; anything else falls through to the pair check
                // that position uses.
                if (v.is_number()) return Vec2(number(pair, v), number(pair, v));
                [[fallthrough]];
            case Timeline::Property::Position:
                if (!v.is_array() || v.size() != 2) fail(pair, "values must be [x, y]");
                return Vec2(number(pair, v[0]), number(pair, v[1]));
        }
        return {};
    }

    const LayoutDocument& doc_;
    const char* property_;
    int duration_;
};

}  // namespace

std::shared_ptr<const Timeline> Timeline::parse(LayoutProperties& props,
                                                const std::set<std::string>& nodeNames) {
    const LayoutDocument& doc = props.document();
    auto timeline = std::make_shared<Timeline>();
    auto duration = props.getInt("duration", 1, 1000000);
    // The duration has no default, unlike the frame rate, which stays at kDefaultFrameRate when
    // absent.
    if (!duration)
        throw LayoutError(doc.fileName(), props.line(), "a timeline needs a \"duration\" in frames");
    timeline->duration_ = *duration;
    if (auto rate = props.getNumber("frameRate")) {
        if (*rate <= 0 || *rate > 1000) props.fail("frameRate", "must lie above 0 and up to 1000");
        timeline->frameRate_ = *rate;
    }
    if (const json* nodes = props.getObject("nodes")) {
        for (auto it = nodes->begin(); it != nodes->end(); ++it) {
            if (!nodeNames.count(it.key()))
                throw LayoutError(
                    doc.fileName(), doc.lineOfKey(*nodes, it.key()),
                    "the timeline names \"" + it.key() + "\", which no node of the layout is called");
            if (!it->is_object())
                throw LayoutError(doc.fileName(), doc.lineOfKey(*nodes, it.key()),
                                  "\"" + it.key() + "\" must be an object of properties");
            // One reader per node, so that refuseUnread can catch a misspelt property once every
            // row of kProperties has been tried.
            LayoutProperties trackProps(doc, *it);
            for (const auto& p : kProperties) {
                const json* list = trackProps.getArray(p.name);
                if (!list) continue;
                KeyReader reader(doc, p.name, timeline->duration_);
                timeline->tracks_.push_back({it.key(), p.property, reader.read(*list, p.property)});
            }
            trackProps.refuseUnread("an animated node");
        }
    }
    props.refuseUnread("a timeline");
    return timeline;
}

void Timeline::applyTrack(const Track& track, double frame, Node& node) {
    const auto& keys = track.keys;
    // Ends at the last key at or before frame, or stays 0 when frame comes before the first key.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    Vec2 v = keys[i].value;
    // With keys at 10 (value 0) and 20 (value 100), frame 15 gives t = 0.5 and the value 50.
    // Before the first key and after the last this test fails and the value of keys[i] is used as
    // it stands. Visible is left out, since halfway from 0 to 1 would already count as shown.
    if (track.property != Property::Visible && i + 1 < keys.size() && frame > keys[i].frame) {
        double t = (frame - keys[i].frame) / (keys[i + 1].frame - keys[i].frame);
        const Vec2& next = keys[i + 1].value;
        v = Vec2(v.x + (next.x - v.x) * t, v.y + (next.y - v.y) * t);
    }
    switch (track.property) {
        case Property::Position:
            node.setPosition(v);
            break;
        case Property::Scale:
            node.setScale(v.x, v.y);
            break;
        case Property::Rotation:
            node.setRotation(v.x);
            break;
        case Property::Opacity:
            // An interpolated 127.5 becomes 128, and the clamp keeps the cast within a byte. The
            // long literals match the result of lround, as std::clamp needs one type for its
            // arguments.
            node.setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v.x), 0L, 255L)));
            break;
        case Property::Visible:
            node.setVisible(v.x != 0);
            break;
    }
}

}  // namespace host
