/*
 * Checks that the background pattern sits at the lower left corner of the image it decorates and
 * is cut at the image's edges. The visible part is computed from the node tree by intersecting
 * rectangles, without drawing anything.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/UI/BaseComponent/BgLayout.h"
#include "host/scene/Sprite.h"
#include "support/TestWorld.h"

namespace {

// The part of `node`'s rectangle that its clipping ancestors let show, in world points.
host::Rect shownArea(const host::Node& node) {
    // Two opposite corners describe the rectangle, which holds for nodes that are not rotated.
    auto worldRect = [](const host::Node& n) {
        host::Vec2 lo = n.convertToWorldSpace({0, 0});
        host::Vec2 hi = n.convertToWorldSpace({n.getContentSize().width, n.getContentSize().height});
        return host::Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    };
    host::Rect shown = worldRect(node);
    for (const host::Node* p = node.getParent(); p; p = p->getParent()) {
        auto* layout = dynamic_cast<const host::Layout*>(p);
        if (!layout || !layout->isClippingEnabled()) continue;
        host::Rect clip = worldRect(*p);
        double x0 = std::max(shown.getMinX(), clip.getMinX()), y0 = std::max(shown.getMinY(), clip.getMinY());
        double x1 = std::min(shown.getMaxX(), clip.getMaxX()), y1 = std::min(shown.getMaxY(), clip.getMaxY());
        // Clamping at 0 keeps a node lying wholly outside its clip from getting a negative size.
        shown = host::Rect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
    }
    return shown;
}

TEST(BgLayout, ThePatternFillsTheImageFromItsLowerLeftCornerAndIsCutAtItsEdges) {
    testing_world::TestWorld world;
    auto scene = world.runEmptyScene();
    struct Case {
        host::Size image;
        host::Rect shown;
    };
    // The pattern picture is 720 x 720 and is never repeated.
    for (const Case& c : {Case{{700, 900}, {100, 200, 700, 720}}, Case{{300, 200}, {100, 200, 300, 200}}}) {
        auto image = host::Node::create();
        image->setContentSize(c.image);
        image->setPosition(100, 200);
        // A child added first gives the drawing-order check something to compare with.
        auto earlier = host::Sprite::create();
        image->addChild(earlier);
        scene->addChild(image);

        auto background = harbor::BgLayout::create();
        background->setContentSize(image->getContentSize());
        image->addChild(background);

        EXPECT_TRUE(background->isClippingEnabled());
        EXPECT_EQ(image->getChildren().back().get(), background.get());  // drawn above the earlier child
        ASSERT_EQ(background->getChildrenCount(), 1u);
        auto* pattern = dynamic_cast<host::Sprite*>(background->getChildren()[0].get());
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->getTextureFile(), "tanchuang_di_2_6.png");
        // In the 700 x 900 image the pattern loses 20 points of width and leaves the top 180 bare;
        // in the 300 x 200 image it is cut both ways.
        EXPECT_EQ(shownArea(*pattern), c.shown);
    }
    EXPECT_NE(harbor::BgLayout::Create(), nullptr);
}

}  // namespace
