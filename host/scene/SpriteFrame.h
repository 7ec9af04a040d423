#pragma once
#include <string>

#include "host/scene/Geometry.h"

namespace host {

// One picture of an atlas.
struct SpriteFrame {
    std::string name;
    std::string atlas;
    Size originalSize;  // untrimmed, as the artist made it
};

}  // namespace host
