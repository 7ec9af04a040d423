/*
 * Puts a car on the city map, taps it and follows the event dialog it opens: the places of its
 * options, the choice sent as EID and CI, and the reply. A reply with ret 1 shows the reward
 * popup, marks the car as answered and closes the dialog; other replies leave it waiting with its
 * options off. The dialog is reached through its static instance and holds its car weakly, so
 * either can go before the other. The fixture enters the game with its own tables, and
 * openFromCar() then supplies car and dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/Event/CarNode.h"
#include "app/UI/Event/EventDialogLayer.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Layers/RewardActionLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "main.h"
#include "support/AssertionMessage.h"
#include "support/MessageBuilders.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;

// Events by their number of options, with the texts of the packaged language table: 1 has one
// option, 7 two, 3 three; 8 has four, 10 starts at option 2.
const char* const kEvents =
    "1 event_1.png event_text_1 1 event_option_1_1 2 500\n"
    "7 event_2.png event_text_2 1 event_option_2_1 2 800\n"
    "7 event_2.png event_text_2 2 event_option_2_2 101 300\n"
    "3 event_3.png event_text_3 1 event_option_3_1 2 1500\n"
    "3 event_3.png event_text_3 2 event_option_3_2 201 200\n"
    "3 event_3.png event_text_3 3 event_option_3_3 1 5\n"
    "8 event_4.png event_text_4 1 a 2 1\n8 event_4.png event_text_4 2 b 2 1\n"
    "8 event_4.png event_text_4 3 c 2 1\n8 event_4.png event_text_4 4 d 2 1\n"
    "10 event_5.png event_text_5 2 a 2 1\n10 event_5.png event_text_5 3 b 2 1\n";

// The sample player with the city on screen. The one street event never happens by itself: the
// tests make its car, on path 9 in a free corner of the map that the screen shows.
class EventDialog : public ::testing::Test {
  protected:
    // The tables go in before enterGame(), so that the client starts with them; clearSent() then
    // drops whatever the login sent, and the tests count from zero.
    EventDialog() {
        files.packaged("C_event.t1", kEvents);
        files.packaged("C_npc.t1", "1 car_1_ 1 7 0 300 9 -1\n");
        // Adds path 9 to the packaged paths instead of replacing them; its rows are three points,
        // from (680, 950) up to (680, 1150) and across to (500, 1150).
        files.packaged("C_path.t1", testing_world::packagedTableText("C_path.t1") +
                                        "9 1 680 950\n9 2 680 1150\n9 3 500 1150\n");
        world.enterGame(LoginSnapshotBuilder::sample().text());
        world.clearSent();
    }

    static CityMapLayer& map() { return *CityMapLayer::getInstance(); }
    // A car of event `eventId` on the map, tapped at once: the dialog it opens, past its entry.
    EventDialogLayer& openFromCar(int eventId) {
        map().createCar(1, eventId, 9);
        car = map()._carArray.at(1);
        world.tap(std::string(K_CAR_NAME));
        world.advance(0.5);
        // A tap that misses the car can land on the map behind it; this separates that from a car
        // that opens nothing.
        EXPECT_FALSE(world.log().contains("ScreenRegistry: no screen")) << "the tap reached a ground";
        EventDialogLayer* dialog = EventDialogLayer::getInstance();
        if (!dialog) throw std::logic_error("the car opened no dialog");
        return *dialog;
    }
    void reply(int ret) {
        world.deliver(R"({"ActionId":1030,"ret":)" + std::to_string(ret) + "}", K_SOCKET_EVENT_REWARD);
    }
    static bool enabled(EventDialogLayer& dialog, int option) {
        return dialog._optionButton[option]->isEnabled();
    }
    // An answered car has lost both its reminder and the button that takes taps. car must point to
    // a car that still exists.
    bool carAnswered() const { return !car->_remindSprite->isVisible() && !car->_innerButton->isVisible(); }

    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
    // Not owned: the map can remove the car while the test runs, and the pointer must not be used
    // after that.
    CarNode* car = nullptr;
};

TEST_F(EventDialog, TheOptionsInUseStandInTheLastPlacesOfTheLayout) {
    struct Case {
        int eventId;
        int options;
        const char* picture;
    };
    // Heights of the layout's three buttons, from top to bottom.
    const double layoutY[] = {0, -40, -170, -300};
    for (Case c : {Case{3, 3, "event_3.png"}, Case{7, 2, "event_2.png"}, Case{1, 1, "event_1.png"}}) {
        SCOPED_TRACE(c.eventId);
        EventDialogLayer& dialog = openFromCar(c.eventId);
        EXPECT_EQ(dialog._eventId, c.eventId);
        EXPECT_EQ(dialog._fromCar.lock().get(), car);
        EXPECT_EQ(dialog.getParent(), MainScene::getInstance());
        EXPECT_EQ(dialog._dialogSprite->getSpriteFrameName(), c.picture);
        // Texts are numbered like the picture, not like the event: event 7 shows event_2.png,
        // whose character at position 6 gives event_text_2.
        const std::string key = "event_text_" + std::string(c.picture).substr(6, 1);
        EXPECT_EQ(dialog._dialogText->getString(), TLocalizedString(key));
        EXPECT_NE(dialog._dialogText->getString(), key) << "localized";
        EXPECT_EQ(dialog._titleText->getString(), "街头事件");

        // Pushes the options in use to the lowest places: with two options the shift is 1, so
        // option 1 stands at layoutY[2] = -170 and option 2 at layoutY[3] = -300.
        const int shift = 3 - c.options;
        for (int option = 1; option <= 3; ++option) {
            SCOPED_TRACE(option);
            host::Button* button = dialog._optionButton[option];
            ASSERT_EQ(button->isVisible(), option <= c.options);
            if (option > c.options) continue;
            EXPECT_EQ(button->getPositionY(), layoutY[option + shift]);
            EXPECT_EQ(dialog._optionText[option]->getString(),
                      TLocalizedString("event_option_" + std::string(c.picture).substr(6, 1) + "_" +
                                       std::to_string(option)));
            EXPECT_TRUE(button->isEnabled());
        }
        // Both are removed so that the next case opens a new dialog from a new car.
        dialog.destroy7();
        map().removeCar(car);
    }
}

TEST_F(EventDialog, AnOptionAsksForItsRewardOnceAndTurnsEveryOptionOff) {
    EventDialogLayer& dialog = openFromCar(7);
    size_t clicks = world.clickSounds();
    world.tap("_optionButton");  // the front-most is option 2, in the place of button 3
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_EVENT_REWARD});
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"EID=7", "CI=2", "ActionId=1030"}));
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    for (int option = 1; option <= 3; ++option) EXPECT_FALSE(enabled(dialog, option)) << option;
    EXPECT_EQ(EventDialogLayer::getInstance(), &dialog) << "open until the reply";

    world.tap("_optionButton");
    EXPECT_EQ(world.sent().size(), 1u);
}

TEST_F(EventDialog, SuccessShowsTheRewardMarksTheCarAndCloses) {
    openFromCar(3);
    // Taps by position: 300 below the screen's middle height of 667 is the lowest place, which
    // option 3 of 3 holds.
    world.tapAt(375, 667 - 300);  // option 3
    ASSERT_EQ(testing_world::fieldsOf(world.sent().at(0)),
              (std::vector<std::string>{"EID=3", "CI=3", "ActionId=1030"}));
    // The gains come before the reply: the popup shows what this message brought, in its order.
    world.deliver(BagChangeBuilder(K_SOCKET_EVENT_REWARD).gain(2, 1500).gain(101, 5).text(),
                  K_SOCKET_CHANGE_BAG_ITEM);
    reply(1);

    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    EXPECT_EQ(world.find("_dialogText"), nullptr);
    ASSERT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
    auto* popup = dynamic_cast<CommonRewardLayer*>(world.presentedLayers()[0]);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(popup));
    ASSERT_EQ(popup->_actionLayer->_itemObjTab.size(), 2u);
    EXPECT_EQ(popup->_actionLayer->_itemObjTab[0]->_itemId, 2);
    EXPECT_EQ(popup->_actionLayer->_itemObjTab[1]->_itemId, 101);

    // The car can no longer be tapped and leaves at the end of its lap.
    EXPECT_TRUE(carAnswered());
    world.advance(1.5);  // the popup collected
    world.tap("_swallowBtn");
    world.advance(1.5);
    size_t clicks = world.clickSounds();
    // An answered car takes no tap, so not even the click sound is heard.
    world.tap(std::string(K_CAR_NAME));
    EXPECT_EQ(world.clickSounds(), clicks);
    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    world.advance(10);
    EXPECT_FALSE(map().isHaveCar(0));
}

TEST_F(EventDialog, ASuccessWithoutABagChangeShowsAnEmptyPopup) {
    openFromCar(1);
    world.tap("_optionButton");
    // ret 1 is enough by itself: without a bag change the popup has no items, and the car still
    // counts as answered.
    reply(1);
    ASSERT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
    auto* popup = dynamic_cast<CommonRewardLayer*>(world.presentedLayers()[0]);
    EXPECT_TRUE(popup->_actionLayer->_itemObjTab.empty());
    EXPECT_TRUE(carAnswered());
}

TEST_F(EventDialog, AFailureKeepsTheDialogWaitingAndTheCarUnanswered) {
    EventDialogLayer& dialog = openFromCar(7);
    world.tap("_optionButton");
    // A success needs the number 1 in ret: other numbers, the text "1", null, a missing ret, a
    // message without ActionId and one that is not JSON all leave the dialog as it was.
    for (const char* text :
         {R"({"ActionId":1030,"ret":2})", R"({"ActionId":1030,"ret":0})", R"({"ActionId":1030})",
          R"({"ActionId":1030,"ret":"1"})", R"({"ActionId":1030,"ret":null})", R"({"ret":1})", "not json"}) {
        SCOPED_TRACE(text);
        world.deliver(text, K_SOCKET_EVENT_REWARD);
        EXPECT_EQ(EventDialogLayer::getInstance(), &dialog);
        EXPECT_TRUE(world.presented().empty());
        EXPECT_TRUE(world.toasts().empty());
        // The options stay off after a refusal, so a second choice needs a fresh dialog.
        EXPECT_FALSE(enabled(dialog, 1));
        EXPECT_FALSE(enabled(dialog, 2));
    }
    EXPECT_FALSE(carAnswered());

    // Closed, the car drives on; a new tap opens a fresh dialog.
    world.tap("_closeButton");
    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    // An answered car would have left by now; this one is still on the map and can be tapped.
    world.advance(20);
    ASSERT_TRUE(map().isHaveCar(1));
    world.tap(std::string(K_CAR_NAME));
    EventDialogLayer* again = EventDialogLayer::getInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(enabled(*again, 1));
    EXPECT_TRUE(enabled(*again, 2));
}

// The panel spans x 45..705 and y 247..1087 on the screen, with its title band up to 1177.
TEST_F(EventDialog, ATouchEndingOutsideThePanelOrTheCloseButtonCloses) {
    struct Case {
        double x, y;
        bool closes;
    };
    // Each edge is tried one unit inside and one outside; (46, 248) and (704, 1176) are inner
    // corners and cover two edges each.
    for (Case c : {Case{375, 700, false}, Case{46, 248, false}, Case{704, 1176, false}, Case{375, 1178, true},
                   Case{44, 700, true}, Case{706, 700, true}, Case{375, 246, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        openFromCar(1);
        size_t clicks = world.clickSounds();
        world.tapAt(c.x, c.y);
        EXPECT_EQ(EventDialogLayer::getInstance() == nullptr, c.closes);
        EXPECT_EQ(world.clickSounds(), clicks);  // the outside tap is silent
        if (auto* open = EventDialogLayer::getInstance()) open->destroy7();
        map().removeCar(car);
    }

    openFromCar(1);
    size_t clicks = world.clickSounds();
    world.tap("_closeButton");
    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
}

TEST_F(EventDialog, AReplyAfterTheDialogClosedChangesNothing) {
    openFromCar(7);
    world.tap("_optionButton");
    world.tap("_closeButton");
    // The dialog is what acts on the reply. With it closed, neither the popup nor the mark on the
    // car appears.
    reply(1);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_FALSE(carAnswered());
}

TEST_F(EventDialog, ASuccessAfterAPeriodChangeTookTheCarStillShowsTheReward) {
    openFromCar(7);
    world.tap("_optionButton");
    // The new period clears the cars while the dialog waits for its reply.
    world.deliver(R"({"ActionId":1022,"ret":1,"CT":2,"PD":{}})", K_SOCKET_UPGRADE_PERIOD);
    ASSERT_FALSE(map().isHaveCar(0));
    // Dropped here because the next frames destroy the car.
    car = nullptr;
    world.frames(2);  // the old car is gone for good
    ASSERT_NE(EventDialogLayer::getInstance(), nullptr);
    // The dialog outlives its car; the weak reference is how it can tell.
    EXPECT_TRUE(EventDialogLayer::getInstance()->_fromCar.expired());

    // There is no car left to mark, and the popup and the closing must not depend on it.
    reply(1);
    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    // Above the period reached screen that the upgrade presented.
    EXPECT_EQ(world.presented(),
              (std::vector<std::string>{"UpgradePeriodOverLayer", "CommonRewardLayer", "RewardActionLayer"}));
}

TEST_F(EventDialog, EventsTheTableCannotShowStopTheApp) {
    struct Case {
        int eventId;
        const char* message;
    };
    // Event 99 has no rows, 8 has four options for three buttons, and 10 has no option 1.
    for (Case c : {Case{99, "assert:EventDialogLayer: no event 99"}, Case{8, "assert:没处理"},
                   Case{10, "assert:没处理"}}) {
        SCOPED_TRACE(c.eventId);
        auto dialog = EventDialogLayer::create();
        MainScene::getInstance()->addChild(dialog);
        EXPECT_EQ(testing_world::assertionMessageOf([&] { dialog->setupFromCar(c.eventId, nullptr); }),
                  c.message);
        // The assertion leaves the dialog in the scene, so it is removed before the next case
        // creates one.
        dialog->destroy7();
    }
}

TEST_F(EventDialog, OneDialogIsTheInstanceUntilItCloses) {
    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    auto dialog = EventDialogLayer::create();
    // create() alone registers the instance, before the dialog has a parent.
    EXPECT_EQ(EventDialogLayer::getInstance(), dialog.get());
    EXPECT_EQ(dialog->_eventId, 0);
    EXPECT_TRUE(dialog->_fromCar.expired());
    MainScene::getInstance()->addChild(dialog);
    dialog->destroy7();
    EXPECT_EQ(EventDialogLayer::getInstance(), nullptr);
    // The test's own pointer keeps the dialog alive, so it can still be asked after destroy7().
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(testing_world::assertionMessageOf([] { EventDialogLayer::destroyInstance(); }),
              "assert:EventDialogLayer: no dialog is open");
}

}  // namespace
