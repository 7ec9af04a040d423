/*
 * Builds small scenes by hand and compares the lines placementProblems returns for them with
 * expected ones. Each entry of kCases places texts and boxes at round coordinates, so the
 * rectangles in its expected lines can be worked out from font size and position. The first test
 * runs the entries in one TestWorld with a fresh scene for each, and the second passes a node that
 * hangs in no scene. Node names matter throughout, since both the rules and the reported paths go
 * by them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/BaseLayer.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "support/PlacementCheck.h"
#include "support/TestWorld.h"

namespace {

using testing_world::PlacementFault;
using testing_world::PlacementRules;

// A text of font size 20 centred at (x, y): ASCII characters are 10 wide, a line 24 high.
host::Text& text(host::Node& parent, const std::string& name, double x, double y, const std::string& shown) {
    // The text "abcd" is 4 x 10 = 40 wide, so at (740, 600) it covers 720 to 760 across and 588 to
    // 612 up.
    auto t = host::Text::create(shown, "", 20);
    t->setName(name);
    t->setPosition(x, y);
    parent.addChild(t);
    return *t;
}
// A picture box with its lower-left corner at (x, y).
host::ImageView& box(host::Node& parent, const std::string& name, const host::Rect& r, int tag = -1) {
    auto image = host::ImageView::create("tanchuang_di_1_2.png");
    // Lets the size set next count; otherwise the view would take the size of its picture and the
    // borders the cases rely on would move.
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize(r.size);
    image->setAnchorPoint({0, 0});
    image->setPosition(r.origin);
    image->setName(name);
    image->setTag(tag);
    parent.addChild(image);
    return *image;
}
std::shared_ptr<host::BaseLayer> screen(host::Node& parent, const std::string& name) {
    auto layer = host::BaseLayer::create();
    layer->setName(name);
    parent.addChild(layer);
    return layer;
}

// With rules left out, a text is held against the _bgImg of its screen, as the Popup cases show.
struct Case {
    const char* what;
    std::function<void(host::Node& scene)> build;
    std::vector<std::string> expected;  // each problem line, in order, as parts joined by " | "
    PlacementRules rules = {};
};

const Case kCases[] = {
    {"texts on their panel, apart",
     [](host::Node& scene) {
         auto s = screen(scene, "Popup");
         box(*s, "_bgImg", {100, 100, 400, 300});
         text(*s, "_a", 200, 300, "abcd");
         text(*s, "_b", 200, 270, "abcd");
     },
     {}},
    {"a text beyond the design area's right edge",
     [](host::Node& scene) { text(scene, "_far", 740, 600, "abcd"); },
     {"Scene/_far \"abcd\" at (720.0, 588.0)-(760.0, 612.0) lies outside the 750 x 1334 design area"}},
    {"a text on its panel's top edge, another on a frame's border",
     [](host::Node& scene) {
         // The panel's top edge is at 100 + 300 = 400 and _top reaches from 388 to 412, so it
         // crosses. The frame ends at 150 + 100 = 250, which cuts _onFrame (238 to 262) but not
         // _inFrame (188 to 212).
         auto s = screen(scene, "Popup");
         box(*s, "_bgImg", {100, 100, 400, 300});
         box(*s, "_blueBgImg", {150, 150, 300, 100}, 2);
         text(*s, "_top", 200, 400, "abcd");
         text(*s, "_inFrame", 300, 200, "abcd");
         text(*s, "_onFrame", 300, 250, "abcd");
     },
     {"Popup/_top \"abcd\" at (180.0, 388.0)-(220.0, 412.0) crosses the border of its panel Scene/Popup/_bgImg",
      "Popup/_onFrame \"abcd\" at (280.0, 238.0)-(320.0, 262.0) crosses the border of Scene/Popup/_blueBgImg#2"}},
    {"a rule names the panel, another leaves a text on none",
     [](host::Node& scene) {
         // An empty panel name frees a text from standing on a panel, not from crossing borders:
         // _caption reaches up to 1202 and the bar begins at 1200, so it is still reported.
         auto s = screen(scene, "Hub");
         box(*s, "_bar", {0, 1200, 750, 134});
         text(*s, "_barText", 100, 1250, "abcd");
         text(*s, "_free", 100, 1150, "abcd");
         auto holder = host::Node::create();
         holder->setName("_buttons");
         s->addChild(holder);
         text(*holder, "_caption", 100, 1190, "abcd");
     },
     {"Hub/_buttons/_caption \"abcd\" at (80.0, 1178.0)-(120.0, 1202.0) crosses the border of Scene/Hub/_bar"},
     {.panels = {{"_barText", "_bar"}, {"_buttons", ""}}}},
    {"two texts overlap; a backdrop between them keeps them apart",
     [](host::Node& scene) {
         // The expected line ends with the shared area: 270 to 330 meets 300 to 340 in 300 to 330,
         // and 588 to 612 meets 598 to 622 in 598 to 612.
         text(scene, "_below", 300, 600, "abcdef");
         text(scene, "_over", 320, 610, "abcd");
         text(scene, "_dimmed", 300, 300, "abcd");
         auto dim = host::Layout::create();
         dim->setContentSize({750, 1334});
         dim->setBackGroundColorType(host::Layout::BackGroundColorType::Solid);
         dim->setBackGroundColorOpacity(150);
         scene.addChild(dim);
         text(scene, "_onTop", 300, 300, "abcd");
     },
     {"Scene/_below \"abcdef\" at (270.0, 588.0)-(330.0, 612.0) overlaps Scene/_over \"abcd\" (300.0, 598.0)-(330.0, "
      "612.0)"}},
    {"an exception with its reason keeps a fault out",
     [](host::Node& scene) {
         text(scene, "_below", 300, 600, "abcdef");
         text(scene, "_over", 320, 610, "abcd");
     },
     {},
     {.exceptions = {{PlacementFault::Overlap, "_below", "_over", "placed so on purpose"}}}},
    {"a list cuts a text off across, not along where it scrolls",
     [](host::Node& scene) {
         // In the list's own coordinates _across covers 170 to 210 of a width of 200. Its expected
         // line skips the rectangle, whose height depends on how far the list is scrolled.
         auto list = host::ScrollView::create();
         list->setName("_list");
         list->setContentSize({200, 200});
         list->setPosition(100, 100);
         list->setDirection(host::ScrollView::Direction::Vertical);
         list->setInnerContainerSize({200, 600});
         scene.addChild(list);
         text(*list->getInnerContainer(), "_across", 190, 580, "abcd");
         text(*list->getInnerContainer(), "_along", 100, 300, "abcd");
     },
     {"Scene/_list/_across \"abcd\" at | is cut off by the edge of Scene/_list"}},
    {"a screen's text over the panel of a screen it holds; a held text through a see-through bar",
     [](host::Node& scene) {
         // The bar is added after the popup and so drawn over it, and its opacity of 220 lets
         // _title show through. _barText starts at 680, right of the popup panel's edge at 650,
         // and stays clear of it.
         auto hub = screen(scene, "Hub");
         auto popup = screen(*hub, "Popup");
         box(*popup, "_bgImg", {100, 100, 550, 1150});
         text(*popup, "_title", 375, 1210, "abcd");
         box(*hub, "_bar", {0, 1200, 750, 134}).setOpacity(220);
         text(*hub, "_barText", 700, 1250, "abcd");
         text(*hub, "_side", 120, 500, "abcd");
     },
     {"Hub/Popup/_title \"abcd\" at (355.0, 1198.0)-(395.0, 1222.0) shows through the see-through panel Scene/Hub/_bar",
      "Hub/_side \"abcd\" at (100.0, 488.0)-(140.0, 512.0) is drawn over the panel Scene/Hub/Popup/_bgImg of a screen it "
      "holds"},
     {.panels = {{"_barText", "_bar"}}}},
};

TEST(PlacementCheck, ReportsEachFaultOnceByTheNamesOfItsNodes) {
    testing_world::TestWorld world;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        auto scene = world.runEmptyScene();
        scene->setName("Scene");
        c.build(*scene);
        std::vector<std::string> problems = testing_world::placementProblems(*scene, c.rules);
        // Stops before the loop below would read past the end of the shorter list.
        ASSERT_EQ(problems.size(), c.expected.size()) << ::testing::PrintToString(problems);
        for (size_t i = 0; i < problems.size(); ++i) {
            const std::string& want = c.expected[i];
            // Each part is looked for anywhere in the line, so an expected line may leave out its
            // start or numbers. The step of 3 skips the separator " | ", and after the last part
            // it carries from past the end.
            for (size_t from = 0, to; from <= want.size(); from = to + 3) {
                to = std::min(want.find(" | ", from), want.size());
                EXPECT_NE(problems[i].find(want.substr(from, to - from)), std::string::npos) << problems[i];
            }
        }
    }
}

TEST(PlacementCheck, ANodeOutsideTheRunningSceneIsNoShownScreen) {
    testing_world::TestWorld world;
    // A scene does run here, so the message is owed to the node not hanging in it.
    world.runEmptyScene();
    auto loose = host::Node::create();
    loose->setName("Loose");
    EXPECT_EQ(testing_world::placementProblems(*loose),
              std::vector<std::string>{"Loose is not drawn: the check needs a shown screen"});
}

}  // namespace
