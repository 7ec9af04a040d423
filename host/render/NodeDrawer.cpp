/*
 * Draws one node's own content by its type: sprites and progress timers go to the picture painter,
 * labels to the text painter, dots to the canvas and widgets to their own drawer. The caller
 * supplies the world transform and the opacity, and draw joins that opacity with the node's colour
 * into a tint. Children are not visited here. The helpers above the methods work out which part of
 * a timer's picture is showing, in the node's own space, before the transform is applied.
 */
#include "host/render/NodeDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/render/Canvas.h"
#include "host/render/TextPainter.h"
#include "host/render/Tint.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"

namespace host {

namespace {
// Clockwise from twelve o'clock (counter-clockwise when reversed), in radians 0..2 pi.
double sweepAngle(const Vec2& v, bool reverse) {
    // Passing x before y measures from the upward axis, clockwise. A point straight right gives
    // pi/2; reversed, its x is negated and -pi/2 wraps to 3 pi/2.
    double a = std::atan2(reverse ? -v.x : v.x, v.y);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// Where the ray from `m` at sweep angle `a` leaves `r`.
Vec2 rayExit(const Rect& r, const Vec2& m, double a, bool reverse) {
    // The inverse of sweepAngle: angle 0 points up and, unless reversed, pi/2 points right.
    Vec2 d{std::sin(a) * (reverse ? -1 : 1), std::cos(a)};
    // Each side the ray heads for gives a distance, and the nearest is where it leaves. Directions
    // almost parallel to a side are skipped to avoid dividing by nearly 0.
    double t = std::numeric_limits<double>::infinity();
    if (d.x > 1e-12) t = std::min(t, (r.getMaxX() - m.x) / d.x);
    if (d.x < -1e-12) t = std::min(t, (r.getMinX() - m.x) / d.x);
    if (d.y > 1e-12) t = std::min(t, (r.getMaxY() - m.y) / d.y);
    if (d.y < -1e-12) t = std::min(t, (r.getMinY() - m.y) / d.y);
    // A midpoint already past a side gives a negative distance, which is held at 0 so the ray does
    // not run backwards.
    return std::isfinite(t) ? m + d * std::max(0.0, t) : m;
}

// The swept part of `r`: the midpoint, the start of the sweep, the corners passed, its end.
std::vector<Vec2> radialSweep(const Rect& r, const Vec2& unitMid, double percentage, bool reverse) {
    Vec2 m{r.getMinX() + unitMid.x * r.size.width, r.getMinY() + unitMid.y * r.size.height};
    double end = percentage / 100 * 2 * std::numbers::pi;
    std::vector<std::pair<double, Vec2>> corners;
    for (const Vec2& c : {Vec2{r.getMaxX(), r.getMaxY()}, Vec2{r.getMaxX(), r.getMinY()},
                          Vec2{r.getMinX(), r.getMinY()}, Vec2{r.getMinX(), r.getMaxY()}})
        corners.push_back({sweepAngle(c - m, reverse), c});
    // The corners must follow the sweep, and their order depends on the midpoint and direction.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The midpoint stays first because Canvas fans a polygon from its first point, and past half a
    // turn the swept shape is no longer convex. For a 100 x 100 box at 25 percent from the centre,
    // the points are (50, 50), (50, 100), (100, 100) and (100, 50).
    std::vector<Vec2> points{m, rayExit(r, m, 0, reverse)};
    for (const auto& [angle, c] : corners)
        if (angle > 0 && angle < end) points.push_back(c);
    points.push_back(rayExit(r, m, end, reverse));
    return points;
}

// The shown share of one axis of a bar: grows from the midpoint, kept inside 0..1.
std::pair<double, double> barSpan(double mid, double rate, double fraction) {
    // At rate 0 the length is 1 and the axis shows whole; at rate 1 it equals the fraction.
    double length = (1 - rate) + fraction * rate;
    double lo = mid - length / 2, hi = mid + length / 2;
    // What sticks out on one side is moved to the other, so the length is kept. With mid 0, rate 1
    // and fraction 0.4 the span -0.2..0.2 becomes 0..0.4.
    if (lo < 0) hi -= lo, lo = 0;
    if (hi > 1) lo -= hi - 1, hi = 1;
    return {std::max(0.0, lo), std::min(1.0, hi)};
}
}  // namespace

PictureRef NodeDrawer::pictureOf(const Sprite& sprite) {
    if (sprite.isPictureMissing()) return {};
    // A frame name takes precedence over a texture file.
    if (!sprite.getSpriteFrameName().empty()) return PictureRef::ofFrame(sprite.getSpriteFrameName());
    return PictureRef::ofFile(sprite.getTextureFile());
}

void NodeDrawer::draw(const Node& node, const AffineTransform& toWorld, uint8_t opacity) {
    if (opacity == 0) return;
    const Color3B& c = node.getColor();
    const Color4B tint{c.r, c.g, c.b, opacity};
    // The first matching type decides, so a class derived from another one tested here has to come
    // before it. A node of none of these types draws nothing.
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return drawSprite(*sprite, toWorld, tint);
    if (const auto* label = dynamic_cast<const Label*>(&node)) return drawLabel(*label, toWorld, tint);
    if (const auto* timer = dynamic_cast<const ProgressTimer*>(&node))
        return drawProgress(*timer, toWorld, tint);
    if (const auto* dots = dynamic_cast<const DrawNode*>(&node)) return drawDots(*dots, toWorld, opacity);
    if (const auto* widget = dynamic_cast<const Widget*>(&node)) return widgets_.draw(*widget, toWorld, tint);
}

void NodeDrawer::drawSprite(const Sprite& sprite, const AffineTransform& toWorld, const Color4B& tint) {
    const Size& size = sprite.getContentSize();
    pictures_.draw(pictureOf(sprite), {0, 0, size.width, size.height}, toWorld, tint, sprite.isGray());
}

void NodeDrawer::drawLabel(const Label& label, const AffineTransform& toWorld, const Color4B& tint) {
    TextBlock text;
    text.lines = label.getLines();
    text.fontFile = label.getFontFile();
    text.fontSize = label.getFontSize();
    text.lineHeight = label.getLineHeight();
    text.box = label.getContentSize();
    text.alignment = label.getAlignment();
    // Fill and outline carry the label's own colours; the node's colour and opacity travel
    // separately in the tint.
    text.fill = label.getTextColor();
    text.outline = label.getOutlineColor();
    text.outlineWidth = label.getOutlineSize();
    texts_.draw(canvas_, text, toWorld, tint);
}

void NodeDrawer::drawProgress(const ProgressTimer& timer, const AffineTransform& toWorld,
                              const Color4B& tint) {
    const Sprite* sprite = timer.getSprite();
    double p = timer.getPercentage();
    if (!sprite || p <= 0) return;
    const Size& size = timer.getContentSize();
    const Rect whole(0, 0, size.width, size.height);
    // The sprite's own look goes with it: its colour and opacity over the timer's.
    const Color3B& sc = sprite->getColor();
    const Color4B look = tinted({sc.r, sc.g, sc.b, sprite->getOpacity()}, tint);
    PictureRef picture = pictureOf(*sprite);
    if (timer.getType() == ProgressTimer::Type::Bar) {
        const Vec2& mid = timer.getMidpoint();
        const Vec2& rate = timer.getBarChangeRate();
        auto [x0, x1] = barSpan(mid.x, std::clamp(rate.x, 0.0, 1.0), p / 100);
        auto [y0, y1] = barSpan(mid.y, std::clamp(rate.y, 0.0, 1.0), p / 100);
        pictures_.drawPart(picture, whole, {x0, y0, x1 - x0, y1 - y0}, toWorld, look, sprite->isGray());
        return;
    }
    // A full circle needs no sweep, and its end would fall back on its start.
    if (p >= 100) {
        pictures_.draw(picture, whole, toWorld, look, sprite->isGray());
        return;
    }
    pictures_.drawPolygon(picture, whole,
                          radialSweep(whole, timer.getMidpoint(), p, timer.isReverseDirection()), toWorld,
                          look, sprite->isGray());
}

void NodeDrawer::drawDots(const DrawNode& dots, const AffineTransform& toWorld, uint8_t opacity) {
    constexpr int kSides = 24;
    for (const DrawNode::Dot& dot : dots.getDots()) {
        // The negated test also drops a radius that is NaN.
        if (!(dot.radius > 0)) continue;
        std::vector<Vec2> circle;
        circle.reserve(kSides);
        for (int i = 0; i < kSides; ++i) {
            // 24 points stand 15 degrees apart. They lie in node space, so an uneven scale turns
            // the circle into an ellipse.
            double a = 2 * std::numbers::pi * i / kSides;
            circle.push_back(dot.position + Vec2{std::cos(a), std::sin(a)} * dot.radius);
        }
        // White in place of the node's colour means that only its opacity is passed on to the
        // dots.
        canvas_.fillPolygon(circle, toWorld, tinted(dot.color, {255, 255, 255, opacity}));
    }
}

}  // namespace host
