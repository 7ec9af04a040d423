#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/scene/Geometry.h"

namespace host {

class LayoutProperties;
class Node;

// The keyframes of a layout file's animation: a length in frames, a frame rate, and per named
// node the keys of its position, scale, rotation, opacity and visibility. Between two keys a
// value moves linearly (opacity rounded to whole steps); visibility holds from its key to the
// next. Before its first key a property shows the first key's value, after its last the last's.
// Shared, never changed after parsing.
class Timeline {
  public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible };
    struct Key {
        int frame = 0;
        Vec2 value;  // x alone for rotation and opacity; x != 0 for visible
    };
    struct Track {
        std::string node;
        Property property = Property::Position;
        std::vector<Key> keys;  // ascending frames
    };

    static constexpr double kDefaultFrameRate = 60;

    // Reads a "timeline" object; throws LayoutError. `nodeNames` are the names the file's tree
    // holds: a track naming any other node is refused.
    static std::shared_ptr<const Timeline> parse(LayoutProperties& props,
                                                 const std::set<std::string>& nodeNames);

    int getDuration() const { return duration_; }
    double getFrameRate() const { return frameRate_; }
    const std::vector<Track>& tracks() const { return tracks_; }

    // Puts `node` into the state of `track` at `frame` (fractions allowed).
    static void applyTrack(const Track& track, double frame, Node& node);

  private:
    int duration_ = 0;
    double frameRate_ = kDefaultFrameRate;
    std::vector<Track> tracks_;
};

}  // namespace host
