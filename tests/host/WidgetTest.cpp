/*
 * Checks how widgets take touches, scroll, size themselves and measure text, without drawing
 * anything. Picture sizes come from a small manifest given as text, and the expected numbers
 * follow from those sizes and from the points pressed. The touch tests send points through the
 * shared dispatcher to widgets in the running scene and compare the recorded events; the size
 * tests ask the widgets directly.
 */
#include <gtest/gtest.h>

#include "host/scene/Director.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TScene.h"
#include "host/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using host::Button;
using host::Size;
using host::TextureResType;
using host::Vec2;
using host::Widget;
using Event = Widget::TouchEventType;

const char* eventName(Event e) {
    // Indexed by the enum's value, so the names must stay in the order of its declaration.
    static const char* const names[] = {"began", "moved", "ended", "canceled"};
    return names[static_cast<int>(e)];
}

// Here too the list heard outlives the scene, whose buttons write to it through captured
// callbacks.
struct WidgetTest : ::testing::Test {
    std::vector<std::string> heard;
    testing_world::TestWorld world;
    std::shared_ptr<host::TScene> scene = host::TScene::create();
    host::TouchDispatcher& touches = *host::TouchDispatcher::getInstance();

    void SetUp() override {
        // Gives the sizes the tests expect: two frames in an atlas, found through the Plist type,
        // and two single pictures, found through Local.
        host::ResourceManifest::getInstance()->loadFromText(
            R"({"atlases": {"main_scene.plist": {"anniu_di_0_0.png": [130, 102], "biaoti_di_1.png": [220, 60]}},
                "textures": {"ui_bg_1_1.jpg": [750, 1334], "jindu_3_1.png": [400, 20]}})",
            "fixture.json");
        // Has to follow the manifest, which is where the frames of this atlas are listed.
        host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("main_scene.plist");
        host::Director::getInstance()->replaceScene(scene);
    }

    // An 80 x 40 button centred on (100, 100) that writes its events and clicks.
    std::shared_ptr<Button> button(const std::string& name, host::Node* parent) {
        auto b = Button::create();
        // Switched on before the size is set: otherwise the picture decides the size and 80 x 40
        // would not show. The button then covers x 60 to 140 and y 80 to 120.
        b->setScale9Enabled(true);
        b->setContentSize({80, 40});
        b->setPosition(100, 100);
        b->addTouchEventListener(
            [this, name](Widget*, Event e) { heard.push_back(name + ":" + eventName(e)); });
        b->addClickEventListener([this, name](Widget*) { heard.push_back(name + ":click"); });
        parent->addChild(b);
        return b;
    }

    // The first point begins the touch, the others move it, and the end repeats the last point. A
    // path of one point is therefore a tap without a move.
    void press(const std::vector<Vec2>& path) {
        touches.touchBegan(1, path.front());
        for (size_t i = 1; i < path.size(); ++i) touches.touchMoved(1, path[i]);
        touches.touchEnded(1, path.back());
    }
};

TEST_F(WidgetTest, AClickFiresOnlyWhenATouchThatBeganOnTheButtonEndsOnIt) {
    auto b = button("ok", scene.get());
    b->loadTextures("anniu_di_0_0.png", "biaoti_di_1.png", "", TextureResType::Plist);
    struct Case {
        std::vector<Vec2> path;
        std::vector<std::string> heard;
    };
    // The point (70, 90) lies inside the button, (139, 119) just inside its far corner and (300,
    // 300) outside. The third path shows that leaving the button does not end the touch: coming
    // back before the release still makes a click.
    const Case cases[] = {
        {{{100, 100}}, {"ok:began", "ok:ended", "ok:click"}},
        {{{70, 90}, {300, 300}}, {"ok:began", "ok:moved", "ok:canceled"}},
        {{{100, 100}, {300, 300}, {139, 119}}, {"ok:began", "ok:moved", "ok:moved", "ok:ended", "ok:click"}},
        {{{300, 300}, {100, 100}}, {}},  // began elsewhere: never claimed
    };
    for (const auto& c : cases) {
        heard.clear();
        press(c.path);
        EXPECT_EQ(heard, c.heard) << c.path.front().x;
    }
    // The pressed picture shows while the touch lies on the button.
    touches.touchBegan(1, {100, 100});
    // The second picture given to loadTextures is the pressed one. It goes away as soon as the
    // touch leaves, before the touch is over.
    EXPECT_EQ(b->getShownImage(), "biaoti_di_1.png");
    touches.touchMoved(1, {300, 300});
    EXPECT_EQ(b->getShownImage(), "anniu_di_0_0.png");
    touches.touchCancelled(1, {300, 300});
    EXPECT_EQ(heard.back(), "ok:canceled");
}

TEST_F(WidgetTest, AHiddenDisabledOrTouchlessButtonGetsNothingAndTheTouchGoesBehindIt) {
    // Both buttons cover the same area; the one named ok sits in a holder added later, so it is in
    // front.
    auto behind = button("behind", scene.get());
    auto holder = host::Layout::create();
    scene->addChild(holder);
    auto b = button("ok", holder.get());
    // Each switch is turned off for one tap and on again, so every pass starts with a working
    // button, and so does the check after the loop.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> switches = {
        {"hidden", [&](bool off) { b->setVisible(!off); }},
        {"hidden parent", [&](bool off) { holder->setVisible(!off); }},
        {"disabled", [&](bool off) { b->setEnabled(!off); }},
        {"touch off", [&](bool off) { b->setTouchEnabled(!off); }},
    };
    for (const auto& [what, turnOff] : switches) {
        heard.clear();
        turnOff(true);
        press({{100, 100}});
        // An exact comparison, so it also proves that the button in front heard nothing.
        EXPECT_EQ(heard, (std::vector<std::string>{"behind:began", "behind:ended", "behind:click"})) << what;
        turnOff(false);
    }
    // A swallowing button in front keeps the one behind from the touch.
    heard.clear();
    press({{100, 100}});
    EXPECT_EQ(heard, (std::vector<std::string>{"ok:began", "ok:ended", "ok:click"}));
}

TEST_F(WidgetTest, ATapThroughANonSwallowingButtonStillDragsTheScrollViewBelow) {
    auto view = host::ScrollView::create();
    view->setContentSize({300, 300});
    view->setInnerContainerSize({300, 900});
    scene->addChild(view);
    // Positions count from the bottom: a 900 high container in a 300 high view shows its top at
    // 300 - 900 = -600.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));  // the top shows
    auto row = button("row", view->getInnerContainer());
    row->setPosition(100, 700);  // at (100, 100) on screen
    // Lets the touch go on to the view behind, so the same finger can press the button and drag
    // the content.
    row->setSwallowTouches(false);
    int scrolled = 0;
    view->addEventListener([&scrolled](host::ScrollView*, host::ScrollView::EventType) { ++scrolled; });

    // Up by 100: the content follows the finger, so the touch still ends on the button.
    press({{100, 100}, {100, 150}, {100, 200}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -500));
    EXPECT_EQ(scrolled, 2);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"row:began", "row:moved", "row:moved", "row:ended", "row:click"}));

    // A swallowing button keeps the view still; dragging past the bottom stops at the edge.
    row->setSwallowTouches(true);
    // Starts at y 200, where the button is now. The view is behind it and never gets the touch.
    press({{100, 200}, {100, 400}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -500));
    // At x 250 the touch misses the button and reaches the view. The drag of 990 would lead to
    // 490, but the container stops at 0.
    press({{250, 10}, {250, 1000}});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));

    // Scrolled out of the view, the button is clipped away from touches too.
    heard.clear();
    // With the container at 0 the button's centre is at y 700 on screen, far above the 300 high
    // view.
    EXPECT_EQ(row->convertToWorldSpace({40, 20}), Vec2(100, 700));
    press({{100, 700}});
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetTest, ATapWatchOnTheContentSeesTheContainerAfterTheViewFollowedEachMove) {
    auto view = host::ScrollView::create();
    view->setContentSize({300, 300});
    view->setInnerContainerSize({300, 900});
    scene->addChild(view);
    // The cell is inside the container and so in front of the view. Moves go from back to front,
    // so the view scrolls before the watch on the cell is called.
    auto cell = host::Node::create();
    view->getInnerContainer()->addChild(cell);
    // A drag watch as list cells keep one: claims everything, swallows nothing.
    std::vector<double> seen;
    auto watch = host::TouchListener::create();
    watch->onTouchBegan = [](const host::Touch&) { return true; };
    watch->onTouchMoved = [&](const host::Touch&) {
        // Adding 600 turns the position into the distance scrolled from the top. In the opposite
        // order the values would lag one move behind: 0, 10, 20.
        seen.push_back(view->getInnerContainerPosition().y + 600);
    };
    touches.addListener(watch, cell.get());
    press({{150, 100}, {150, 110}, {150, 120}, {150, 130}});
    EXPECT_EQ(seen, (std::vector<double>{10, 20, 30}));
}

TEST_F(WidgetTest, ScrollViewJumpsAndKeepsItsInnerContainerAtLeastAsLargeAsTheView) {
    auto view = host::ScrollView::create();
    view->setContentSize({300, 300});
    // The width of 200 is raised to the view's 300; the height is larger than the view and stays.
    view->setInnerContainerSize({200, 1000});
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 1000));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    // The container can travel 1000 - 300 = 700, from -700 at the top to 0 at the bottom, so half
    // way is -350.
    view->jumpToPercentVertical(50);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -350));
    view->jumpToTop();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    view->setContentSize({300, 1200});  // a taller view grows the container and shows the top
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 1200));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(WidgetTest, PictureWidgetsTakeThePictureSizeUntilNineSliceSetsTheirOwn) {
    auto image = host::ImageView::create("ui_bg_1_1.jpg");
    EXPECT_EQ(image->getContentSize(), Size(750, 1334));
    image->setContentSize({100, 100});  // ignored while the picture decides
    EXPECT_EQ(image->getContentSize(), Size(750, 1334));
    // The size asked for above was remembered, and takes effect now that the picture no longer
    // decides.
    image->setScale9Enabled(true);
    EXPECT_EQ(image->getContentSize(), Size(100, 100));
    image->setContentSize({726, 1010});
    EXPECT_EQ(image->getContentSize(), Size(726, 1010));

    auto tab = Button::create("anniu_di_0_0.png", "", "", TextureResType::Plist);
    EXPECT_EQ(tab->getContentSize(), Size(130, 102));
    tab->setScale9Enabled(true);
    tab->setContentSize({160, 102});
    // This picture is 220 x 60, so a size taken from it would show at once.
    tab->loadTextureNormal("biaoti_di_1.png", TextureResType::Plist);  // a runtime change keeps the size
    EXPECT_EQ(tab->getContentSize(), Size(160, 102));
    EXPECT_EQ(tab->getNormalImage(), "biaoti_di_1.png");

    // A picture the resources lack is an empty box, logged once.
    auto missing = host::ImageView::create("nope.png", TextureResType::Plist);
    // A second widget with the same missing picture, to prove that the message is written once for
    // the name and not once per widget.
    host::ImageView::create("nope.png", TextureResType::Plist);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_EQ(world.log().count("ImageView: frame \"nope.png\" is in no loaded atlas"), 1u);

    // 9.5 percent of the 400 wide picture is 38, cut from the left.
    auto bar = host::LoadingBar::create("jindu_3_1.png", TextureResType::Local, 9.5);
    EXPECT_EQ(bar->getShownRect(), host::Rect(0, 0, 38, 20));
    bar->setDirection(host::LoadingBar::Direction::Right);
    // Values above 100 are held at 100.
    bar->setPercent(250);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(25);
    // A quarter of 400 is 100, and a bar filled from the right shows the last 100, starting at x
    // 300.
    EXPECT_EQ(bar->getShownRect(), host::Rect(300, 0, 100, 20));
}

TEST_F(WidgetTest, TextsMeasureByTheTextMetric) {
    auto name = host::Text::create("Lv. 12", "", 28);
    EXPECT_EQ(name->getContentSize(), Size(84, 33.6));  // 6 Latin characters of 14, one line of 1.2 x 28
    // Chinese characters count as wide as the font size and Latin ones as half of it: 56 + 42 =
    // 98. The length is in characters, five here, although the text takes nine bytes in UTF-8.
    name->setString("商会abc");
    EXPECT_EQ(name->getAutoRenderSize().width, 2 * 28 + 3 * 14);
    EXPECT_EQ(name->getStringLength(), 5u);
    // A new font size measures the text again: 2 x 20 + 3 x 10 = 70.
    name->setFontSize(20);
    EXPECT_EQ(name->getContentSize().width, 70);

    // A text area keeps its size and wraps the text inside its width.
    auto notice = host::Text::create("abcdefghij", "", 20);
    // At size 20 a Latin character is 10 wide, so five fit into 50. The two lines of 24 make a
    // text 48 high inside an area that stays 100 high.
    notice->setTextAreaSize({50, 100});
    EXPECT_EQ(notice->getContentSize(), Size(50, 100));
    EXPECT_EQ(notice->getLines(), (std::vector<std::string>{"abcde", "fghij"}));
    EXPECT_EQ(notice->getAutoRenderSize(), Size(50, 48));

    auto title = Button::create();
    title->setTitleText("确定");
    title->setTitleFontSize(30);
    // Two wide characters of 30 make 60, and one line is 1.2 x 30 = 36 high.
    EXPECT_EQ(title->getContentSize(), Size(60, 36));  // no picture: the title decides
}

}  // namespace
