/*
 * Drives the recruit tab through a simulated client: a login snapshot and a timer reply set
 * tickets and free waits, taps send draw requests, and hand-built messages bring the results back.
 * A draw's outcome is spread over separate messages, namely a bag change, the 1012 reply and the
 * adviser push, and a test sends just those it is about. The button tests compare request fields,
 * toasts and countdown texts. The reveal tests follow the cards over the overlay, where the order
 * of taps and the time moved between them decide the state.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/Layers/Cell_ShowCard.h"
#include "app/UI/Layers/MeetLayer.h"
#include "app/UI/Layers/MeetPlaceCell.h"
#include "host/Random.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// The packaged recruit table: type 1 draws 1 or 10 for 1 or 10 of ticket 8001, type 2 the same
// for ticket 8002.
class RecruitScreens : public testing_world::MainSceneFixture {
  protected:
    // Logs in holding the tickets, with the free-draw waits of the timer sync, and opens the tab.
    MeetLayer& openPage(double tickets1, double tickets2, Json freeWaits = Json::object()) {
        // Tickets and waits are in place before the tab is tapped, so the page is built from them.
        // freeWaits maps a recruit type to the seconds left: {"1", 65} shows as 00:01:05, and a
        // type that is missing gets no countdown.
        start(LoginSnapshotBuilder::sample().item(8, 8001, tickets1).item(8, 8002, tickets2));
        reply({{"ActionId", K_SOCKET_GET_WORKING_TECH_BUILDING}, {"ret", 1}, {"DCDS", freeWaits}});
        tapTab(BottomMenuIdx::MEET);
        MeetLayer* page = MeetLayer::getInstance();
        // Throwing ends the test here with a clear reason. The ASSERT macros cannot be used
        // because they return void, and this helper returns a reference.
        if (!page) throw std::logic_error("no recruit page");
        // Drops the requests made by logging in and opening the tab, so that sentFields() later
        // holds those of the test's own taps.
        world.clearSent();
        return *page;
    }
    // Looked up anew at each call and dereferenced unchecked, so it may be used only while the tab
    // is open.
    static MeetLayer& page() { return *MeetLayer::getInstance(); }
    // k counts from 0, so place(0) is recruit type 1 and place(1) is type 2.
    static MeetPlaceCell& place(size_t k) { return *page()._allOptainTab.at(k); }
    // Buttons count from 1, unlike places: label(0, 2) is the second button of the first place.
    static std::string label(size_t k, int button) { return nodeAt(place(k)._menuText, button)->getString(); }
    void press(size_t k, int button) { tapNode(*nodeAt(place(k)._menuBtn, button)); }

    void reply(Json message) {
        // The id is taken from the body, so body and delivery cannot disagree. A message without
        // an ActionId throws in get<int>().
        const int actionId = message["ActionId"].get<int>();
        world.deliver(message.dump(), actionId);
    }
    // The new-adviser push of `act` with one fresh adviser per table id.
    void newAdvisers(int act, const std::vector<int>& adviserIds) {
        // Starts as an array because a default Json is null: an empty adviserIds must still send
        // an empty list.
        Json list = Json::array();
        for (int id : adviserIds)
            list.push_back({{"UNIID", nextGuid_++},
                            {"MID", id},
                            {"LV", 1},
                            {"TL", 1},
                            {"SL", 1},
                            {"EQ", Json::object()}});
        reply({{"ActionId", K_SOCKET_GET_ADVISER}, {"ACT", act}, {"RE", list}});
    }
    // Joins the fields of the requests in sending order into one list, so a request sent twice
    // would show up as repeated fields and fail the comparison.
    std::vector<std::string> sentFields() {
        std::vector<std::string> out;
        for (const host::Request& request : world.sent())
            for (const std::string& field : testing_world::fieldsOf(request)) out.push_back(field);
        return out;
    }
    // Follows the order of _cardObjTab, so index 9 is the tenth card dealt.
    static std::vector<std::pair<double, double>> cardPositions() {
        std::vector<std::pair<double, double>> out;
        for (Cell_ShowCard* card : page()._cardObjTab)
            out.emplace_back(card->getPositionX(), card->getPositionY());
        return out;
    }
    void tapOverlay() { world.tapAt(30, 700); }  // beside every slot

    // Counts on over several pushes within a test. The fixture is built anew per test, so the
    // first adviser of each has id 5001.
    int nextGuid_ = 5001;
};

// Type 1 has a single option; type 2 pays for both options with the first one's ticket, 8002.
class OwnRecruitTable : public RecruitScreens {
  protected:
    OwnRecruitTable() {
        // Replaced in the constructor, ahead of the start() in openPage(), so the client comes up
        // with these rows. The last row names 8001, so a second button that used its own row's
        // ticket would be caught by its icon and its check.
        files.packaged("C_manager_get.t1",
                       "1 1 recruit_type_1 recruit_des_1 1 86400 8001 1 10101 1 2 100\n"
                       "3 2 recruit_type_2 recruit_des_3 1 172800 8002 2 10102 2 1 10\n"
                       "4 2 recruit_type_2 recruit_des_4 10 0 8001 5 10102 2 1 100\n");
    }
};

TEST_F(RecruitScreens, ThePlacesStackDownwardAndShowTheirTicketsPictureAndDescription) {
    MeetLayer& shown = openPage(2, 0);
    EXPECT_EQ(shown._bgSpr->getTextureFile(), "ui_bg_1_1.jpg");
    ASSERT_EQ(shown._allOptainTab.size(), 2u);
    EXPECT_EQ(place(0).getPositionY(), 0);
    EXPECT_EQ(place(1).getPositionY(), -269);
    EXPECT_EQ(place(1)._bgSprite->getTextureFile(), "ouyu_di_0_2.png");
    EXPECT_EQ(place(1)._iconSpr->getSpriteFrameName(), "ouyu_di_1_2.png");
    EXPECT_EQ(place(1)._desText->getString(), TLocalizedString("recruit_des_3"));
    EXPECT_EQ(place(0)._myCountText->getString(), "2");
    EXPECT_EQ(label(1, 1), "偶遇1次");
    EXPECT_EQ(label(1, 2), "偶遇10次");
    EXPECT_EQ(nodeAt(place(1)._costText, 2)->getString(), "10");
    EXPECT_EQ(nodeAt(place(1)._costSpr, 2)->getSpriteFrameName(), "item_8002.png");
    // Without an end point there is no free draw to count down to.
    EXPECT_FALSE(place(0)._freeCDNode->isVisible());
    EXPECT_FALSE(shown._mask->isVisible());
}

TEST_F(OwnRecruitTable, ASingleOptionShowsOneButtonAndCountsDownToTheFreeDraw) {
    openPage(0, 0, {{"1", 65}});
    EXPECT_TRUE(nodeAt(place(0)._menuBtn, 1)->isVisible());
    // Type 1 has one row here, so nothing is left for the second button to offer.
    EXPECT_FALSE(nodeAt(place(0)._menuBtn, 2)->isVisible());
    ASSERT_TRUE(place(0)._freeCDNode->isVisible());
    EXPECT_EQ(place(0)._timeText->getString(), "00:01:05");
    EXPECT_EQ(label(0, 1), "偶遇1次");

    // 30 whole seconds have gone, 65 - 30 = 35. The extra half second keeps the check away from
    // the moment the text changes.
    world.advance(30.5);
    EXPECT_EQ(place(0)._timeText->getString(), "00:00:35");
    // 64.5 of 65 seconds have passed, so the countdown must still show; the next step brings the
    // total to 66 and ends it.
    world.advance(34);
    EXPECT_TRUE(place(0)._freeCDNode->isVisible());
    world.advance(1.5);
    EXPECT_FALSE(place(0)._freeCDNode->isVisible());
    EXPECT_EQ(label(0, 1), "免费偶遇");
    // An ended countdown holds no schedule: -1 stands for none.
    EXPECT_EQ(place(0)._schedulerId, -1);

    world.clearSent();
    press(0, 1);
    EXPECT_EQ(sentFields(), (std::vector<std::string>{"DT=1", "DC=1", "ActionId=1012"}))
        << "free: no tickets needed";
}

TEST_F(OwnRecruitTable, BothButtonsShowAndCheckTheFirstOptionsTicketEachAgainstItsOwnCost) {
    // 4 of ticket 8002 cover the single draw at 2 but not the ten draws at 5, while 8001 is
    // plentiful and must not count.
    openPage(100, 4);
    EXPECT_EQ(nodeAt(place(1)._costSpr, 1)->getSpriteFrameName(), "item_8002.png");
    EXPECT_EQ(nodeAt(place(1)._costSpr, 2)->getSpriteFrameName(), "item_8002.png");
    EXPECT_EQ(nodeAt(place(1)._costText, 1)->getString(), "2");
    EXPECT_EQ(nodeAt(place(1)._costText, 2)->getString(), "5");
    EXPECT_EQ(place(1)._myCountText->getString(), "4");

    press(1, 1);
    EXPECT_EQ(sentFields(), (std::vector<std::string>{"DT=2", "DC=1", "ActionId=1012"}));
    world.clearSent();
    // Taken before the press, because a refused press still clicks.
    const size_t clicks = world.clickSounds();
    press(1, 2);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.sent().empty()) << "4 of 8002 do not pay 5, whatever 8001 holds";
    EXPECT_EQ(world.toasts(), std::vector<std::string>{TLocalizedString("item_name_8002") + "不足"});

    // Exactly the cost passes.
    push(BagChangeBuilder(K_SOCKET_RECRUIT_ADVISER).finalCount(8, 8002, 5));
    press(1, 2);
    EXPECT_EQ(sentFields(), (std::vector<std::string>{"DT=2", "DC=10", "ActionId=1012"}));
    press(1, 2);
    // The log was cleared after the first draw and the refused press added nothing, so the two
    // requests are the two accepted presses.
    EXPECT_EQ(world.sent().size(), 2u) << "a second press before the reply sends again";
}

TEST_F(RecruitScreens, WithTheFreeDrawReadyAndNoTicketsOnlyTheFirstButtonSends) {
    // A wait of 0 means the free draw is ready now, which differs from a type missing in the
    // waits: that one has no free draw at all.
    openPage(0, 0, {{"1", 0}});
    EXPECT_EQ(label(0, 1), "免费偶遇");
    EXPECT_EQ(label(0, 2), "偶遇10次");
    EXPECT_FALSE(place(0)._freeCDNode->isVisible());
    // The free draw covers the single draw only; ten still cost 10 of ticket 8001 and none is
    // held.
    press(0, 2);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts(), std::vector<std::string>{TLocalizedString("item_name_8001") + "不足"});
    press(0, 1);
    EXPECT_EQ(sentFields(), (std::vector<std::string>{"DT=1", "DC=1", "ActionId=1012"}));
}

TEST_F(RecruitScreens, ASuccessfulDrawRedrawsOnlyItsPlaceAndAFailureOnlyToasts) {
    openPage(2, 3, {{"1", 0}, {"2", 100}});
    // 10 whole seconds off 100 leave 90, shown as 00:01:30.
    world.advance(10.5);
    EXPECT_EQ(place(1)._timeText->getString(), "00:01:30");
    press(0, 1);

    // The draw gives a ticket of each kind; the new interval of type 1 restarts its countdown.
    push(BagChangeBuilder(K_SOCKET_RECRUIT_ADVISER).finalCount(8, 8001, 5).finalCount(8, 8002, 7));
    // "DT" comes as text here and as a number below, and both must find the place. Of "DCD" only
    // the entry of the drawn type is used: 86400 seconds become 24:00:00, while the 40 for type 2
    // is passed over.
    reply({{"ActionId", 1012}, {"ret", 1}, {"DT", "1"}, {"DCD", {{"1", 86400}, {"2", 40}}}});
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"偶遇成功"});
    EXPECT_EQ(place(0)._myCountText->getString(), "5");
    ASSERT_TRUE(place(0)._freeCDNode->isVisible());
    EXPECT_EQ(place(0)._timeText->getString(), "24:00:00");
    EXPECT_EQ(label(0, 1), "偶遇1次");
    // The bag already holds 7 of ticket 8002; the place keeps the old text until a draw of its own
    // type.
    EXPECT_EQ(place(1)._myCountText->getString(), "3") << "the other place is not redrawn";
    EXPECT_EQ(place(1)._timeText->getString(), "00:01:30");

    // A draw of a type that is counting changes its count only: its countdown runs on its own.
    reply({{"ActionId", 1012}, {"ret", 1}, {"DT", 2}, {"DCD", {{"1", 86400}, {"2", 40}}}});
    EXPECT_EQ(place(1)._myCountText->getString(), "7");
    // The reply offers 40 for type 2, but a running countdown is not reset by it.
    EXPECT_EQ(place(1)._timeText->getString(), "00:01:30");

    // Emptied so that the message found next can only come from the unknown type.
    world.log().clear();
    reply({{"ActionId", 1012}, {"ret", 1}, {"DT", 9}, {"DCD", Json::object()}});
    EXPECT_TRUE(world.log().contains("MeetLayer 1012: no recruit place of \"DT\" 9"));
    // Still the two toasts of the two good draws: an unknown type is logged without one.
    EXPECT_EQ(world.toasts().size(), 2u);

    reply({{"ActionId", 1012}, {"ret", 3}, {"DT", 1}});
    EXPECT_EQ(world.toasts().back(), returnTypeToastText(3));
    // A failed draw leaves the countdown of its place as it was, even though "DT" names that
    // place.
    EXPECT_EQ(place(0)._timeText->getString(), "24:00:00");
}

TEST_F(RecruitScreens, ReopeningTheTabReadsTheFreeDrawAgain) {
    openPage(0, 0, {{"1", 5}});
    tapTab(BottomMenuIdx::MAIN_CITY);
    EXPECT_EQ(MeetLayer::getInstance(), nullptr);
    // The page is gone during these 6 seconds, longer than the wait of 5, so the remaining time
    // cannot be kept by the page itself.
    world.advance(6);
    tapTab(BottomMenuIdx::MEET);
    EXPECT_EQ(label(0, 1), "免费偶遇");
}

TEST_F(RecruitScreens, OneCardRisesFromTheBottomEdgeToTheCentreWithoutASlot) {
    MeetLayer& shown = openPage(0, 0);
    // The three numbers are bait: all three must be left afterwards, which proves that a single
    // card draws no slot and no duration at random.
    host::Random::getInstance().script({7, 7, 7});
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {1003});
    EXPECT_EQ(host::Random::getInstance().scriptedLeft(), 3u);
    EXPECT_TRUE(shown._mask->isVisible());
    EXPECT_TRUE(shown._cardParentNode->isVisible());
    ASSERT_EQ(shown._allCardIdTab, std::vector<int>{1003});
    // Positions are relative to the middle of the screen, so a card starts half a screen height,
    // 667, below it.
    ASSERT_EQ(cardPositions(), (std::vector<std::pair<double, double>>{{0, -667}}));
    world.advance(0.25);
    // Half of the way after a quarter second, so the rise takes about half a second. The tolerance
    // of 10 allows for the frame steps.
    EXPECT_NEAR(cardPositions()[0].second, -333.5, 10) << "at constant speed";
    world.advance(0.3);
    EXPECT_EQ(cardPositions()[0], std::make_pair(0.0, 0.0));

    // Face down, with the adviser's face, name, stars and frame beneath the back.
    Cell_ShowCard& card = *shown._cardObjTab[0];
    EXPECT_FALSE(card.isOpened());
    EXPECT_TRUE(card._cardBackSpr->isVisible());
    EXPECT_EQ(card._girlSprite->getSpriteFrameName(), "half_1003.png");
    EXPECT_EQ(card._nameText->getString(), TLocalizedString("adviser_name_1003"));
    EXPECT_TRUE(nodeAt(card._starSprite, 2)->isVisible());
    EXPECT_FALSE(nodeAt(card._starSprite, 3)->isVisible());
    EXPECT_EQ(card._bgSpr->getSpriteFrameName(), "guwen_di_1_0.png");
    EXPECT_EQ(card._sideBgSprite->getSpriteFrameName(), "guwen_di_1_2.png");
    EXPECT_EQ(card._bottomBgSprite->getSpriteFrameName(), "guwen_di_1_1.png");
    // The same push fills the roster, so the adviser is owned before its card is turned.
    EXPECT_EQ(AdviserManager::getInstance()->getMyAdviserData(5001)->_adviserId, 1003);
}

TEST_F(RecruitScreens, ATappedCardTurnsShowingItsFaceFromTheMiddleOfTheTurn) {
    MeetLayer& shown = openPage(0, 0);
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {1001});
    // Lets the half-second rise finish before the tap.
    world.advance(0.6);
    Cell_ShowCard& card = *shown._cardObjTab[0];
    tapNode(*card._infoBtn);
    // Set by the tap itself, before the turn has shown anything of the face.
    EXPECT_TRUE(card.isOpened());
    // The turn is a squeeze in x with y held at 0.8. Shortly before the middle the card is narrow
    // and still shows its back; the back goes while the card is near its thinnest, then the width
    // returns to 0.8.
    world.advance(0.25);
    EXPECT_TRUE(card._cardBackSpr->isVisible());
    EXPECT_LT(card._scaleNode->getScaleX(), 0.25);
    EXPECT_DOUBLE_EQ(card._scaleNode->getScaleY(), 0.8);
    world.advance(0.1);
    EXPECT_FALSE(card._cardBackSpr->isVisible());
    world.advance(0.3);
    EXPECT_DOUBLE_EQ(card._scaleNode->getScaleX(), 0.8);
    EXPECT_TRUE(shown._mask->isVisible()) << "a tap on a card is not a tap on the overlay";

    // Every card turned by hand: the overlay still takes one tap to be done and one to close.
    tapOverlay();
    EXPECT_TRUE(shown._bOpendAll);
    tapOverlay();
    EXPECT_FALSE(shown._mask->isVisible());
    EXPECT_FALSE(shown._cardParentNode->isVisible());
}

TEST_F(RecruitScreens, TenCardsTakeTheTenSlotsAsDrawnAndLaterOnesTheCentre) {
    MeetLayer& shown = openPage(0, 0);
    // Always the first free slot and the shortest move: the cards take the slots in their order.
    host::Random::getInstance().script(std::deque<int>(21, 1));
    // Eleven advisers for ten slots: the last finds none free and goes to the centre, which is why
    // (0, 0) is appended to the expected list.
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {1001, 1002, 1003, 1004, 1005, 1006, 1001, 1002, 1003, 1004, 1005});
    world.advance(0.45);
    EXPECT_EQ(cardPositions()[9], std::make_pair(0.0, -667.0)) << "the tenth waits half a second";
    // 1.15 seconds in total, enough for the latest starters to wait and then rise.
    world.advance(0.7);
    std::vector<std::pair<double, double>> slots;
    for (const host::Vec2& slot : shown._allCardPosTab) slots.emplace_back(slot.x, slot.y);
    slots.emplace_back(0, 0);
    EXPECT_EQ(cardPositions(), slots);

    // Drawn anew each time: any order, each slot once.
    host::Random::getInstance().seed(99);
    // Sent while the overlay still shows the eleven cards, which the new deal replaces.
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {1001, 1002, 1003, 1004, 1005, 1006, 1001, 1002, 1003, 1004});
    world.advance(1.2);
    const std::vector<std::pair<double, double>> dealt = cardPositions();
    // Sets ignore the order, and two cards sharing a slot would leave fewer than ten entries and
    // fail. The last expected entry, the centre, is cut off because ten cards do not need it.
    EXPECT_EQ(std::set(dealt.begin(), dealt.end()), std::set(slots.begin(), slots.end() - 1));
}

TEST_F(RecruitScreens, AnEmptyRevealTakesOneTapToBeDoneAndAnotherToClose) {
    MeetLayer& shown = openPage(0, 0);
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {});
    EXPECT_TRUE(shown._mask->isVisible());
    EXPECT_TRUE(shown._cardObjTab.empty());
    tapOverlay();
    EXPECT_TRUE(shown._bOpendAll) << "nothing to turn, nothing to wait for";
    tapOverlay();
    EXPECT_FALSE(shown._mask->isVisible());
    EXPECT_FALSE(shown._bOpendAll);
}

TEST_F(RecruitScreens, OpenAllWaitsForTheTurnsUnlessTappedAgain) {
    MeetLayer& shown = openPage(0, 0);
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {1001, 1002, 1003});
    // All three cards have to be in place before the overlay is tapped.
    world.advance(1);
    tapOverlay();
    for (Cell_ShowCard* card : shown._cardObjTab) EXPECT_TRUE(card->isOpened());
    // The cards count as opened at once, but _bOpendAll waits for the turns: it is still false
    // after 0.6 seconds and true by 0.8.
    world.advance(0.6);
    EXPECT_FALSE(shown._bOpendAll);
    world.advance(0.2);
    EXPECT_TRUE(shown._bOpendAll);

    // A second reveal starts over, its flag cleared, even from a fully open overlay.
    newAdvisers(K_SOCKET_RECRUIT_ADVISER, {1004, 1005});
    EXPECT_FALSE(shown._bOpendAll);
    ASSERT_EQ(shown._cardObjTab.size(), 2u);
    // The three cards of the first reveal have left the scene too, not just the list.
    EXPECT_EQ(shown._cardParentNode->getChildrenCount(), 2u);
    world.advance(1);
    tapOverlay();
    world.advance(0.2);
    tapOverlay();
    EXPECT_TRUE(shown._bOpendAll) << "the second tap of the wait is done at once";
    EXPECT_TRUE(shown._mask->isVisible());
    // Runs past the point where the wait would have ended: the flag stays set and the overlay
    // stays open until a third tap.
    world.advance(1);
    EXPECT_TRUE(shown._bOpendAll);
    tapOverlay();
    EXPECT_FALSE(shown._mask->isVisible());
    world.advance(1);
    EXPECT_FALSE(shown._bOpendAll) << "the cancelled wait does not come back";
}

TEST_F(RecruitScreens, OnlyADrawsAdvisersAreRevealed) {
    MeetLayer& shown = openPage(0, 0);
    newAdvisers(K_SOCKET_COMPOSE_ADVISER, {1001});
    EXPECT_FALSE(shown._mask->isVisible());
    // A composed adviser is added to the roster all the same; only the reveal is tied to the cause
    // of the push.
    EXPECT_NE(AdviserManager::getInstance()->getMyAdviserData(5001), nullptr);

    // The cause and ids as numeric text count; an element without an id is left out.
    reply({{"ActionId", K_SOCKET_GET_ADVISER},
           {"ACT", "1012"},
           {"RE", {{{"UNIID", 5002}, {"MID", "1002"}}, {{"UNIID", 5003}}}}});
    EXPECT_EQ(shown._allCardIdTab, std::vector<int>{1002});
    EXPECT_TRUE(shown._mask->isVisible());
}

}  // namespace
