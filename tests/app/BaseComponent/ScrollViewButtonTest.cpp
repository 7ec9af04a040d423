/*
 * Checks how a tap area laid over an object on a scrolling map tells a tap from a drag. The
 * fixture puts a scroll view into an empty scene, and each object added to its inner container
 * carries a 100 by 100 button that reports back to it. Touches come from the test world's helpers
 * or step by step through the touch dispatcher. The object records the reports and the verdict at
 * the end of the touch, and the tests compare them with how far the map was dragged.
 */
#include <gtest/gtest.h>

#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/ScrollView.h"
#include "support/AssertionMessage.h"
#include "support/TestWorld.h"

namespace {

using harbor::ScrollViewButton;

// An object on the map with a tap area over it; it writes down what the area tells it, and
// whether the touch was a tap at its end and at the toolkit button's own end event.
class MapObject : public host::Node, public harbor::ScrollViewButtonParent {
  public:
    void onScrollViewButtonTouchBegan(ScrollViewButton* b) override { calls.push_back("began"); }
    void onScrollViewButtonTouchMoved(ScrollViewButton* b) override { calls.push_back("moved"); }
    void onScrollViewButtonTouchEnded(ScrollViewButton* b) override {
        calls.push_back("ended");
        tapAtEnd = !b->isMoveTooFar();
    }
    std::vector<std::string> calls;
    // Both stay empty until their event arrives, so an event that never came fails the comparison
    // with false as well as with true.
    std::optional<bool> tapAtEnd, tapAtButtonEvent;
    ScrollViewButton* button = nullptr;
};

class ScrollViewButtons : public testing::Test {
  protected:
    ScrollViewButtons() {
        auto scene = world.runEmptyScene();
        auto view = host::ScrollView::create();
        view->setDirection(host::ScrollView::Direction::Both);
        view->setContentSize({750, 1334});
        view->setInnerContainerSize({3000, 3000});
        // Starting away from the edges leaves room to scroll both ways on each axis: x may run
        // from -2250 to 0 and y from -1666 to 0.
        view->setInnerContainerPosition({-1000, -1000});
        map = view.get();
        scene->addChild(view);
    }

    host::Node* container() { return map->getInnerContainer(); }

    // The way the city map lays a tap area over a building at `place` of the world.
    std::shared_ptr<MapObject> addObject(host::Vec2 place) {
        auto object = std::make_shared<MapObject>();
        object->setPosition(container()->convertToNodeSpace(place));
        container()->addChild(object);
        auto button = ScrollViewButton::create();
        object->addChild(button);
        button->setScrollViewContainer(container());
        button->initMyTouch();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({100, 100});
        button->setOpacity(0);
        button->setTouchEnabled(true);
        // The touch must also reach the scroll view, or the map would not move under the finger.
        button->setSwallowTouches(false);
        // The listener takes a plain pointer because the object holds the button as a child: a
        // shared one would make the two keep each other alive.
        button->addTouchEventListener(
            [raw = object.get()](host::Widget* b, host::Widget::TouchEventType type) {
                if (type == host::Widget::TouchEventType::Ended)
                    raw->tapAtButtonEvent = !static_cast<ScrollViewButton*>(b)->isMoveTooFar();
            });
        button->_parentCell = object.get();
        object->button = button.get();
        return object;
    }

    static host::Vec2 centreOf(const MapObject& object) {
        return object.button->convertToWorldSpace({50, 50});
    }

    testing_world::TestWorld world;
    host::ScrollView* map = nullptr;
    host::TouchDispatcher* touches = host::TouchDispatcher::getInstance();
};

// The limit applies to each axis by itself: 29, -29 is still a tap although the finger travelled
// about 41 points in a straight line, while 30, 0 is not.
TEST_F(ScrollViewButtons, ADragUnderThirtyPointsOnBothAxesIsATapAndThirtyOnEitherIsNot) {
    auto building = addObject({375, 667});
    struct Case {
        double dx, dy;
        bool tap;
    };
    for (const Case& c : {Case{29, -29, true}, Case{-29, 29, true}, Case{30, 0, false}, Case{0, -30, false},
                          Case{-30, 30, false}}) {
        building->tapAtEnd.reset();
        building->tapAtButtonEvent.reset();
        host::Vec2 before = container()->getPosition();
        host::Vec2 from = centreOf(*building);
        world.dragFrom(from.x, from.y, c.dx, c.dy);
        // The map scrolled with the finger, the building with it.
        EXPECT_NEAR(container()->getPositionX(), before.x + c.dx, 1e-9);
        EXPECT_NEAR(container()->getPositionY(), before.y + c.dy, 1e-9);
        EXPECT_EQ(building->tapAtEnd, c.tap) << c.dx << ", " << c.dy;
        EXPECT_EQ(building->tapAtButtonEvent, c.tap) << c.dx << ", " << c.dy;
    }
}

// What counts is the furthest offset during the touch, not the one at its end: the finger is back
// at its start, but the 50 points it reached on x stay recorded and exceed the limit.
TEST_F(ScrollViewButtons, ADragThatComesBackIsNotATapAndMovesAfterTheLiftDoNotCount) {
    auto building = addObject({375, 667});
    host::Vec2 p = centreOf(*building);
    touches->touchBegan(0, p);
    touches->touchMoved(0, p + host::Vec2(25, 0));
    touches->touchMoved(0, p + host::Vec2(50, 0));
    touches->touchMoved(0, p + host::Vec2(25, 0));
    touches->touchMoved(0, p);
    touches->touchEnded(0, p);
    EXPECT_EQ(building->tapAtEnd, false);
    EXPECT_EQ(building->button->_containerMaxOffset, host::Vec2(50, 0));
    EXPECT_EQ(building->calls,
              (std::vector<std::string>{"began", "moved", "moved", "moved", "moved", "ended"}));
}

TEST_F(ScrollViewButtons, ATouchResetsTheOffsetsOfEveryButtonButOnlyTheOneUnderTheFingerClaimsIt) {
    auto left = addObject({200, 667});
    auto right = addObject({550, 667});
    // Values past the limit, so that the button would answer that it moved too far if the next
    // touch did not reset them.
    right->button->_containerMaxOffset = {99, 99};
    world.dragFrom(200, 667, 10, 0);
    EXPECT_EQ(left->calls, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_TRUE(right->calls.empty());
    EXPECT_EQ(right->button->_containerMaxOffset, host::Vec2(0, 0));
    EXPECT_FALSE(right->button->isMoveTooFar());

    // Off both buttons: neither hears of it.
    left->calls.clear();
    world.dragFrom(375, 300, 40, 0);
    EXPECT_TRUE(left->calls.empty());
    EXPECT_TRUE(right->calls.empty());
}

TEST_F(ScrollViewButtons, AfterTheLiftTheAnswerStaysUntilTheNextTouch) {
    auto building = addObject({375, 667});
    host::Vec2 p = centreOf(*building);
    world.tapAt(p.x, p.y);
    EXPECT_EQ(building->tapAtEnd, true);
    // A shift of 100 on both axes is far past the limit, yet the verdict holds because no touch is
    // in progress to measure it.
    container()->setPosition(container()->getPosition() + host::Vec2(100, 100));
    EXPECT_FALSE(building->button->isMoveTooFar());
}

// The finger does not move at all here, so distance alone would make this a tap; the cancellation
// itself has to rule it out.
TEST_F(ScrollViewButtons, ACancelledTouchEndsThePressAndIsNeverATap) {
    auto building = addObject({375, 667});
    host::Vec2 p = centreOf(*building);
    touches->touchBegan(0, p);
    touches->touchCancelled(0, p);
    EXPECT_EQ(building->calls, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(building->tapAtEnd, false);
}

TEST_F(ScrollViewButtons, TheContainerMustBeGiven) {
    auto button = ScrollViewButton::create();
    EXPECT_EQ(testing_world::assertionMessageOf([&] { button->getScrollViewContainer(); }),
              "assert:ScrollViewButton:getScrollViewContainer() - container is nil");
    EXPECT_EQ(testing_world::assertionMessageOf([&] { button->setScrollViewContainer(nullptr); }),
              "assert:ScrollViewButton:setScrollViewContainer() - container is nil");
}

}  // namespace
