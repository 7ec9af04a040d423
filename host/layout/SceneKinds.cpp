/*
 * Connects the kind names of plain scene nodes to their types and to functions that copy layout
 * properties onto a node. addSceneKinds hands each pair to the registry; an apply function
 * receives the node and the property reader. It acts only on keys that are present, so an absent
 * key leaves the node as it was created. Range checks that the typed getters do not make are made
 * here and throw through p.fail.
 */
#include "host/layout/KindEntries.h"
#include "host/layout/LayoutKinds.h"
#include "host/layout/LayoutProperties.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"

namespace host {

namespace {

std::shared_ptr<Sprite> spriteOf(const LayoutPicture& picture) {
    return picture.isFrame ? Sprite::createWithSpriteFrameName(picture.name) : Sprite::create(picture.name);
}

void applySprite(Sprite& sprite, LayoutProperties& p) {
    auto picture = p.getPicture();
    if (!picture) return;
    if (picture->isFrame)
        sprite.setSpriteFrame(picture->name);
    else
        sprite.setTexture(picture->name);
}

void applyLabel(Label& label, LayoutProperties& p) {
    if (auto v = p.getString("font")) label.setFontFile(*v);
    if (auto v = p.getNumber("fontSize")) {
        // Tested here because getNumber only promises a finite number; 0 and negative sizes are
        // refused.
        if (*v <= 0) p.fail("fontSize", "must be above 0");
        label.setFontSize(*v);
    }
    if (auto v = p.getNumber("lineHeight")) label.setLineHeight(*v);
    if (auto v = p.getNumber("maxLineWidth")) label.setMaxLineWidth(*v);
    if (auto v = p.getEnum<TextHAlignment>("align", {{"left", TextHAlignment::Left},
                                                     {"center", TextHAlignment::Center},
                                                     {"right", TextHAlignment::Right}}))
        label.setAlignment(*v);
    if (auto v = p.getColor4("textColor")) label.setTextColor(*v);
    if (auto v = p.getOutline()) label.enableOutline(v->color, v->width);
    if (auto v = p.getBool("distanceField")) label.setDistanceFieldEnabled(*v);
    // Set last, when font, size, line width and outline are already in place.
    if (auto v = p.getString("text")) label.setString(*v);
}

void applyClippingNode(ClippingNode& clip, LayoutProperties& p) {
    if (auto v = p.getNumber("alphaThreshold")) {
        if (*v < 0 || *v > 1) p.fail("alphaThreshold", "must lie from 0 to 1");
        clip.setAlphaThreshold(*v);
    }
    if (auto v = p.getBool("inverted")) clip.setInverted(*v);
    if (auto stencil = p.getPicture("stencilFrame", "stencilTexture")) clip.setStencil(spriteOf(*stencil));
}

void applyProgressTimer(ProgressTimer& timer, LayoutProperties& p) {
    if (auto picture = p.getPicture()) timer.setSprite(spriteOf(*picture));
    if (auto v = p.getEnum<ProgressTimer::Type>(
            "type", {{"radial", ProgressTimer::Type::Radial}, {"bar", ProgressTimer::Type::Bar}}))
        timer.setType(*v);
    if (auto v = p.getVec2("midpoint")) timer.setMidpoint(*v);
    if (auto v = p.getVec2("barChangeRate")) timer.setBarChangeRate(*v);
    if (auto v = p.getBool("reverse")) timer.setReverseDirection(*v);
    if (auto v = p.getNumber("percentage")) {
        // Out of range is refused rather than clamped: 100 passes, 100.5 fails the load.
        if (*v < 0 || *v > 100) p.fail("percentage", "must lie from 0 to 100");
        timer.setPercentage(*v);
    }
}

void applyDrawNode(DrawNode& draw, LayoutProperties& p) {
    const nlohmann::json* dots = p.getArray("dots");
    if (!dots) return;
    for (const auto& entry : *dots) {
        if (!entry.is_object()) p.fail("dots", "must hold objects");
        // Every entry gets a reader of its own on the same document, so a bad radius is reported
        // for that key and not for "dots" as a whole.
        LayoutProperties dot(p.document(), entry);
        Vec2 at = dot.getVec2("position").value_or(Vec2());
        double radius = dot.getNumber("radius").value_or(1);
        Color4B color = dot.getColor4("color").value_or(Color4B());
        // Comes before drawDot so that a misspelt key throws before the dot is drawn. An entry
        // {"radius": 4} passes and draws radius 4 at Vec2() in Color4B().
        dot.refuseUnread("a dot");
        draw.drawDot(at, radius, color);
    }
}

}  // namespace

void addSceneKinds(LayoutKinds& kinds) {
    // Node has no apply function, as no property read here is particular to it.
    kinds.add("Node", LayoutKinds::of<Node>());
    kinds.add("Sprite", LayoutKinds::of<Sprite>(applySprite));
    kinds.add("Label", LayoutKinds::of<Label>(applyLabel));
    kinds.add("ClippingNode", LayoutKinds::of<ClippingNode>(applyClippingNode));
    kinds.add("ProgressTimer", LayoutKinds::of<ProgressTimer>(applyProgressTimer));
    kinds.add("DrawNode", LayoutKinds::of<DrawNode>(applyDrawNode));
}

}  // namespace host
