#pragma once
#include "host/scene/Geometry.h"

namespace host {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    // Translate by `position`, rotate clockwise by `degrees`, scale, then shift by -`pivot`:
    // the map of a node's own space into its parent's.
    static AffineTransform make(const Vec2& position, double degrees, double scaleX, double scaleY,
                                const Vec2& pivot);

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    AffineTransform operator*(const AffineTransform& inner) const;
    // The inverse map; every entry NaN when the map is singular (a node scaled to 0), so a point
    // mapped through it lies in no rectangle.
    AffineTransform inverse() const;
};

}  // namespace host
