/*
 * Gives positions, sizes, rectangles and colors as plain public fields, with no checks and with
 * exact comparison, so 0.1 + 0.2 and 0.3 differ.
 */
#pragma once
#include <cstdint>

namespace host {

// Small value types of the scene graph. Design points, origin bottom-left, y up.

struct Vec2 {
    double x = 0;
    double y = 0;
    Vec2() = default;
    Vec2(double px, double py) : x(px), y(py) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
};

struct Size {
    double width = 0;
    double height = 0;
    Size() = default;
    Size(double w, double h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

// The far edges are sums, not fields, so a negative width puts the right edge left of the origin
// and no point is inside.
struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
    double getMinX() const { return origin.x; }
    double getMinY() const { return origin.y; }
    double getMaxX() const { return origin.x + size.width; }
    double getMaxY() const { return origin.y + size.height; }
    // Edges included, as hit tests expect of a point on the border.
    bool containsPoint(const Vec2& p) const {
        // Rect(10, 0, 5, 5) holds x = 15 as well as x = 10; a NaN coordinate fails its tests and
        // lies outside.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Opaque white by default; Label's dump relies on it to leave out an unchanged text color.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace host
