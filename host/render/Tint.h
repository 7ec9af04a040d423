#pragma once
#include <cstdint>

#include "host/scene/Geometry.h"

namespace host {

// Colour arithmetic of tinting: channels multiply as fractions of 255, rounded.
inline uint8_t tintChannel(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

inline Color4B tinted(const Color4B& c, const Color4B& tint) {
    return {tintChannel(c.r, tint.r), tintChannel(c.g, tint.g), tintChannel(c.b, tint.b),
            tintChannel(c.a, tint.a)};
}

}  // namespace host
