/*
 * Maps the four corners of a rectangle and takes the smallest and largest x and y among them,
 * since under rotation or skew the outermost corners change.
 */
#pragma once
#include <algorithm>

#include "host/scene/AffineTransform.h"
#include "host/scene/Geometry.h"

namespace host {

// The upright rectangle round `local` mapped by `t`.
inline Rect transformedBounds(const Rect& local, const AffineTransform& t) {
    const Vec2 corners[] = {t.apply(local.origin), t.apply({local.getMaxX(), local.getMinY()}),
                            t.apply({local.getMinX(), local.getMaxY()}),
                            t.apply({local.getMaxX(), local.getMaxY()})};
    // Starting from a mapped corner, not from 0, keeps the box from stretching to the world
    // origin.
    double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace host
