/*
 * Does the matrix arithmetic of node placement, as functions that keep no state: make builds one
 * node's map, operator* chains maps up a tree, and inverse leads points back down.
 */
#include "host/scene/AffineTransform.h"

#include <cmath>
#include <limits>

namespace host {

namespace {
// Exact values at the quarter turns, so rotated layouts keep whole-number positions.
void sinCosDegrees(double degrees, double& s, double& c) {
    double turns = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its first argument: -90 stays -90 there and becomes 270 here, which
    // then meets its exact case below.
    if (turns < 0) turns += 360.0;
    if (turns == 0.0) {
        s = 0, c = 1;
    } else if (turns == 90.0) {
        s = 1, c = 0;
    } else if (turns == 180.0) {
        s = 0, c = -1;
    } else if (turns == 270.0) {
        s = -1, c = 0;
    } else {
        double r = turns * M_PI / 180.0;
        s = std::sin(r), c = std::cos(r);
    }
}
}  // namespace

AffineTransform AffineTransform::make(const Vec2& position, double degrees, double scaleX, double scaleY,
                                      const Vec2& pivot) {
    double s = 0, c = 1;
    // Clockwise on screen is a negative angle in y-up coordinates.
    sinCosDegrees(-degrees, s, c);
    AffineTransform t;
    t.a = c * scaleX;
    t.b = s * scaleX;
    t.c = -s * scaleY;
    t.d = c * scaleY;
    // Chosen so that the pivot lands on the position: position x 10, pivot x 2, scale 3 and no
    // rotation give tx = 10 - 6 = 4, and x = 2 maps to 3 * 2 + 4 = 10.
    t.tx = position.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = position.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

AffineTransform AffineTransform::operator*(const AffineTransform& in) const {
    AffineTransform t;
    t.a = a * in.a + c * in.b;
    t.b = b * in.a + d * in.b;
    t.c = a * in.c + c * in.d;
    t.d = b * in.c + d * in.d;
    t.tx = a * in.tx + c * in.ty + tx;
    t.ty = b * in.tx + d * in.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverse() const {
    double det = a * d - b * c;
    if (det == 0.0 || !std::isfinite(det)) {
        double n = std::numeric_limits<double>::quiet_NaN();
        return {n, n, n, n, n, n};
    }
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // The inverse of the linear part, applied to (-tx, -ty).
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

}  // namespace host
