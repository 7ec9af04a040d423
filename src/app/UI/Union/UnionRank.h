#pragma once
#include "host/scene/Geometry.h"

namespace harbor {

// How a member rank reads in the union screens: 1 leader, 2 deputy, 3 member.
struct UnionRank {
    const char* name;
    host::Color4B color;
};

// nullptr for a rank without a name.
const UnionRank* unionRank(int professionLevel);

}  // namespace harbor
