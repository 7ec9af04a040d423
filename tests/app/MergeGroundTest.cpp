/*
 * Drives the purchase of a ground in steps: a stage map with one dot per step, a negotiation
 * played in timed rounds, and a result screen. The base fixture writes small tables for steps,
 * dialogs and drops, and a test may replace them or the snapshot until it calls start. From there
 * the path is openMap, negotiate with a dot and, in the result tests, finish. A merge request
 * leaves when the negotiation ends, and the server's answer is delivered by hand with mergeReply.
 * Many waits are tuned to the animation and typing times, so a changed duration in the screens
 * moves these numbers too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroundScreenFixture.h"
#include "app/CommonDef.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/Building/MergeDotLayer.h"
#include "app/UI/Building/MergeGroundLayer.h"
#include "app/UI/Building/NegotiationLayer.h"
#include "app/UI/Building/NegotiationOverLayer.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::GroundScreenFixture;
using testing_world::sheetRow;

// Purchase steps: ground 3 (the farm) one step of dialog 1; ground 4 (the mill) three steps, the
// second priced at the 5000 coins the player holds, the last in diamonds.
std::string purchaseSteps(int groundThreeDialog = 1) {
    // Column numbers start at 1, and each value is placed by its column. In the money column 2 is
    // coins and 1 diamonds, and the last column picks the dialog that the negotiation plays.
    auto step = [](int ground, int step, int x, int y, int money, int price, int drop, int dialog) {
        return sheetRow(9, {{1, std::to_string(ground)},
                            {2, std::to_string(step)},
                            {3, std::to_string(x)},
                            {4, std::to_string(y)},
                            {5, std::to_string(money)},
                            {6, std::to_string(price)},
                            {7, std::to_string(drop)},
                            {8, "npc.png"},
                            {9, std::to_string(dialog)}});
    };
    // The argument replaces the dialog of ground 3 alone, which lets a test choose the number of
    // rounds while price and drop stay the same.
    return step(1, 1, 375, 600, 2, 100, 31, 1) + step(2, 1, 150, 700, 2, 100, 31, 1) +
           step(2, 2, 300, 500, 2, 100, 31, 1) + step(3, 1, 375, 600, 2, 1000, 31, groundThreeDialog) +
           step(4, 1, 150, 700, 2, 500, 41, 3) + step(4, 2, 300, 500, 2, 5000, 42, 3) +
           step(4, 3, 450, 700, 1, 100, 43, 2);
}

// Dialog 1: one round with lines of 3 and 5 characters; 2: shares 3333 and 6667; 3: three rounds
// of 3 and 5; 6 and 11: that many rounds.
std::string dialogs() {
    std::string text;
    // The share is the part of the step's price paid in this round, in ten-thousandths: 3333 of a
    // price of 100 is 33.33. Neither line may contain a space, since spaces separate the columns.
    auto round = [&](int dialog, int round, const char* me, const char* npc, int share) {
        text += std::to_string(dialog) + " " + std::to_string(round) + " " + me + " " + npc + " " +
                std::to_string(share) + "\n";
    };
    round(1, 1, "abc", "你好世界啊", 10000);
    round(2, 1, "a", "b", 3333);
    round(2, 2, "c", "d", 6667);
    for (int i = 1; i <= 3; ++i) round(3, i, "abc", "你好世界啊", 3000);
    // Dialog id and number of rounds are equal here, so a test can pass a round count as the
    // dialog. The division drops the remainder: 1666 per round for 6 and 909 for 11.
    for (int n : {6, 11})
        for (int i = 1; i <= n; ++i) round(n, i, "a", "b", 10000 / n);
    return text;
}

std::string drops() {
    auto item = [](int drop, int itemId, int count) {
        return std::to_string(drop) + " 1 1 " + std::to_string(itemId) + " " + std::to_string(count) +
               " 10000\n";
    };
    // Drops 42 and 43 list their items in a different order from the one the screens show, diamond
    // first and then coin, so a test of the order fails if the table order is simply kept.
    return item(31, 2, 50) + item(41, 101, 20) + item(42, 2, 800) + item(42, 1, 10) + item(43, 101, 30) +
           item(43, 2, 10) + item(43, 1, 5);
}

class MergeGround : public GroundScreenFixture {
  protected:
    // Runs before the test body, so these tables and the steps bought are defaults. A body can
    // still overwrite them as long as it does so before start.
    MergeGround() {
        files.packaged("C_ground_buy.t1", purchaseSteps());
        files.packaged("C_dialog.t1", dialogs());
        files.packaged("C_drop.t1", drops());
        // The farm and the mill are still to be bought: one of the mill's three steps is.
        snapshot.userdata()["BDM"]["LS"] = {{"1", 1}, {"2", 2}, {"3", 0}, {"4", 1}};
    }

    MergeGroundLayer& openMap(int groundIdx) {
        auto* map = dynamic_cast<MergeGroundLayer*>(open(groundIdx));
        // GoogleTest's fatal assertions need a function that returns void, and this one returns a
        // reference. Throwing ends the test as a failure before anyone uses a missing map.
        if (!map) throw std::logic_error("no stage map opened on ground " + std::to_string(groundIdx));
        world.advance(0.5);  // past the enter animation
        return *map;
    }
    // The names of the effects playing in a dot's holder, in child order.
    static std::vector<std::string> effects(const MergeDotLayer& dot) {
        std::vector<std::string> out;
        for (const auto& child : dot._csbNode->getChildren()) out.push_back(child->getName());
        return out;
    }
    void tapDot(const MergeDotLayer& dot) {
        // Asks the dot for the position of its own origin on the screen, so the tap follows the
        // map's layout and needs no fixed coordinates.
        host::Vec2 at = dot.convertToWorldSpace({0, 0});
        world.tapAt(at.x, at.y);
    }
    // Null if the top layer is something else, for instance the result screen. The tests use this
    // both to find the negotiation and to show that it has gone.
    NegotiationLayer* negotiation() { return dynamic_cast<NegotiationLayer*>(world.topLayer()); }
    // Taps the dot and runs frames until round 1 has started.
    NegotiationLayer& negotiate(const MergeDotLayer& dot) {
        tapDot(dot);
        NegotiationLayer* screen = negotiation();
        if (!screen) throw std::logic_error("no negotiation presented");
        // Steps frame by frame and stops as soon as the round's action exists, so times in the
        // tests count from the start of round 1 to within a frame. The limit of 600 keeps a
        // negotiation that does not start from hanging the test.
        for (int i = 0; i < 600 && !screen->getActionByTag(NegotiationLayer::kRoundActionTag); ++i)
            world.frames(1);
        return *screen;
    }
    // A ret of 1 is success and other values are failures. Ground and step say which purchase is
    // answered, and a map takes no notice of a failure for another ground.
    static Json mergeReply(int groundIdx, int step, int ret = 1) {
        return {{"ActionId", K_SOCKET_MERGE_GROUND}, {"ret", ret}, {"POS", groundIdx}, {"STEP", step}};
    }
};

// One bought step of three puts the dots in their three states at once: step 1 passed, step 2
// current, step 3 locked. Only the current one can be clicked. The list counts from 0, so step n
// is at index n - 1.
TEST_F(MergeGround, ThreeStepsWithOneBoughtShowPassedCurrentAndLockedAndTheCurrentReward) {
    start();
    MergeGroundLayer& map = openMap(4);
    EXPECT_EQ(MergeGroundLayer::getInstance(), &map);
    EXPECT_EQ(map.getParent(), MainScene::getInstance());
    EXPECT_EQ(map._titleText->getString(), "并购" + TLocalizedString("build_name_4"));
    EXPECT_EQ(map._mapSprite->getTextureFile(), "building/binggou_bg_0.png");

    ASSERT_EQ(map._dotsList.size(), 3u);
    const MergeDotLayer& passed = *map._dotsList[0];
    const MergeDotLayer& current = *map._dotsList[1];
    const MergeDotLayer& locked = *map._dotsList[2];
    EXPECT_EQ(current.getPosition(), host::Vec2(300, 500));
    EXPECT_EQ(current._stageText->getString(), "4 - 2");
    EXPECT_EQ((std::vector{passed._canClick, current._canClick, locked._canClick}),
              (std::vector{false, true, false}));
    // Each birth plays once, then its loop starts over its last frame.
    EXPECT_EQ(effects(current), (std::vector<std::string>{"UI_guanka_vs_birth_01"}));
    // Together with the half second in openMap this is 1.7 s after opening, enough for the births
    // to end. The birth stays in the holder and the loop is added after it, so both names are
    // expected in this order.
    world.advance(1.2);
    EXPECT_EQ(effects(passed),
              (std::vector<std::string>{"UI_guanka_tongguo_birth_01", "UI_guanka_tongguo_buff_01"}));
    EXPECT_EQ(effects(current), (std::vector<std::string>{"UI_guanka_vs_birth_01", "UI_guanka_vs_buff_01"}));
    EXPECT_EQ(effects(locked),
              (std::vector<std::string>{"UI_guanka_jiesuo_birth_01", "UI_guanka_jiesuo_buff_01"}));

    // Two connectors between each pair of dots, at 0.38 and 0.62 of the way.
    std::vector<host::Vec2> connectors;
    for (const auto& child : map._dotsNode->getChildren())
        if (auto* sprite = dynamic_cast<host::Sprite*>(child.get()))
            if (sprite->getSpriteFrameName() == "binggou_dian_0.png")
                connectors.push_back(sprite->getPosition());
    ASSERT_EQ(connectors.size(), 4u);
    // Between (150, 700) and (300, 500) the first connector stands at x = 150 + 57 = 207, and the
    // second at y = 700 - 124 = 576.
    EXPECT_NEAR(connectors[0].x, 150 + 150 * 0.38, 1e-9);
    EXPECT_NEAR(connectors[1].y, 700 - 200 * 0.62, 1e-9);

    // Step 2's drop: diamond before coin.
    EXPECT_EQ(map._rewardText->getString(), "通关4-2可以获得：");
    EXPECT_EQ(positions(*map._rewardsNode), (std::vector<host::Vec2>{{180, 200}, {360, 200}}));
    EXPECT_EQ(values(*map._rewardsNode), (std::vector<std::string>{"10", "800"}));
    EXPECT_EQ(cells(*map._rewardsNode)[0]->_itemType, 1);

    // While it is open another ground's tap opens nothing.
    EXPECT_EQ(widget(3).onClickEvent(true), nullptr);
    world.tap("_closeButton");
    EXPECT_EQ(MergeGroundLayer::getInstance(), nullptr);
    // Opening the map plays no click, so the one sound is that of the close button.
    EXPECT_EQ(world.clickSounds(), 1u);
}

struct PriceCase {
    const char* name;
    double coins;
    bool opens;
};

// The parameter is read in the test body, which sets the coins before start; the fixture's
// constructor has already written the step tables.
class MergePrice : public MergeGround, public ::testing::WithParamInterface<PriceCase> {};

// The price of step 2 is 5000 coins. Owning exactly that much is enough and one less is not,
// although the negotiation would pay in several rounds. The click sound plays in both cases,
// before the result is known.
TEST_P(MergePrice, TheCurrentDotOpensTheNegotiationOnlyWithTheWholePriceOwned) {
    snapshot.item(2, 2, GetParam().coins);
    start();
    MergeGroundLayer& map = openMap(4);
    tapDot(*map._dotsList[1]);
    EXPECT_EQ(world.clickSounds(), 1u);
    NegotiationLayer* screen = negotiation();
    if (!GetParam().opens) {
        EXPECT_EQ(screen, nullptr);
        EXPECT_EQ(world.toasts(), (std::vector<std::string>{"谈判资金不够"}));
        return;
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_groundIdx, 4);
    EXPECT_EQ(screen->_stepIdx, 2);
    EXPECT_EQ(screen->_myMoney, 5000);
    EXPECT_EQ(screen->_subTitleText->getString(), TLocalizedString("build_name_4") + "：2/3");
    // In period 1 the player's side is a fixed assistant with a set name and picture; the tests
    // for period 3 cover the advisers.
    EXPECT_EQ(screen->_myNameText->getString(), NegotiationLayer::kAssistantName);
    EXPECT_EQ(screen->_myGirlSprite->getSpriteFrameName(), "guwen_0_10.png");
    EXPECT_EQ(screen->_bgSprite2->getTextureFile(), "ui_bg_6_0.jpg");
    EXPECT_TRUE(world.toasts().empty());
}

INSTANTIATE_TEST_SUITE_P(MergeGround, MergePrice,
                         ::testing::Values(PriceCase{"ExactlyThePrice", 5000, true},
                                           PriceCase{"OneUnitShort", 4999, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeGround, ALockedOrPassedDotShrinksAndSpringsBackSilently) {
    start();
    MergeGroundLayer& map = openMap(4);
    for (size_t i : {0u, 2u}) {
        MergeDotLayer& dot = *map._dotsList[i];
        // The touch handlers are called one by one, because a complete tap would leave no moment
        // at which the pressed size of 0.9 can be read.
        dot.onScrollViewButtonTouchBegan(dot._button);
        world.advance(0.1);
        EXPECT_NEAR(dot._stageSprite->getScale(), 0.9, 1e-9);
        dot.onScrollViewButtonTouchEnded(dot._button);
        world.advance(0.4);
        EXPECT_NEAR(dot._stageSprite->getScale(), 1.0, 1e-9);
        // Now a real tap on the same dot, to show that it neither makes a sound nor presents a
        // layer.
        tapDot(dot);
    }
    EXPECT_EQ(world.clickSounds(), 0u);
    EXPECT_TRUE(world.presented().empty());
}

struct RoundDotsCase {
    int rounds;
    std::vector<double> xs;  // of the first, second and last dot
};

class RoundDots : public MergeGround, public ::testing::WithParamInterface<RoundDotsCase> {};

// Up to ten rounds the dots are 60 apart, so the sixth stands at 260 + 5 * 60 = 560. With 11 the
// gap shrinks to about 41.27, which puts the second at 301.3 and the last at 672.7.
TEST_P(RoundDots, StandOnOneRowSpreadOverTheWidthBeyondTenRounds) {
    const RoundDotsCase& c = GetParam();
    files.packaged("C_ground_buy.t1", purchaseSteps(c.rounds));
    start();
    MergeGroundLayer& map = openMap(3);
    tapDot(*map._dotsList[0]);
    NegotiationLayer* screen = negotiation();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->_progressBgSprites.size(), size_t(c.rounds));
    std::vector<double> xs;
    // The sprites are keyed by round number starting at 1. With a single round the three keys are
    // all 1, hence the three equal values in that case.
    for (int i : {1, std::min(2, c.rounds), c.rounds}) {
        xs.push_back(screen->_progressBgSprites.at(i)->getPositionX());
        EXPECT_EQ(screen->_progressBgSprites.at(i)->getPositionY(), 1175);
    }
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 0.05);
}

INSTANTIATE_TEST_SUITE_P(MergeGround, RoundDots,
                         ::testing::Values(RoundDotsCase{1, {260, 260, 260}},
                                           RoundDotsCase{6, {260, 320, 560}},
                                           RoundDotsCase{11, {260, 301.3, 672.7}}));

// The first character appears at 0.2 s and each further one 0.12 s later, the owner's line before
// the other's. With 3 + 5 characters the payment comes at 0.2 + 8 * 0.12 = 1.16 s, and 1.2 s later
// the round ends. The checks stand 0.02 s before and after these moments.
TEST_F(MergeGround, ARoundTypesBothLinesThenPaysAndTheLastOneEndsByItself) {
    start();
    MergeGroundLayer& map = openMap(3);
    NegotiationLayer& screen = negotiate(*map._dotsList[0]);
    world.clearSent();
    // Lines of 3 and 5 characters: the owner's first at 0.56 s, the payment at 1.16 s, the end at 2.36 s.
    world.advance(0.54);
    EXPECT_EQ(screen._myText->getString(), "abc");
    EXPECT_EQ(screen._npcText->getString(), "");
    world.advance(0.04);
    // The text grows by whole characters and not by bytes, since these characters take three bytes
    // each in UTF-8. The time per line depends on that count as well.
    EXPECT_EQ(screen._npcText->getString(), "你");
    EXPECT_TRUE(screen.isBusy());
    world.advance(0.56);  // 1.14 s
    EXPECT_EQ(screen._npcText->getString(), "你好世界啊");
    EXPECT_EQ(screen._myRealCostTotalMoney, 0);
    world.advance(0.04);
    EXPECT_EQ(screen._myRealCostTotalMoney, 1000);
    EXPECT_NE(screen._progressBgSprites.at(1)->getChildByTag(NegotiationLayer::kDotFillTag), nullptr);
    // The payment has been booked, but the round still runs its last 1.2 s, and the next button
    // must not cut it short.
    world.tap("_nextButton");  // paying: nothing
    EXPECT_EQ(screen._currentDialogRound, 1);
    world.advance(1.16);  // 2.34 s
    EXPECT_TRUE(sentOf(K_SOCKET_MERGE_GROUND).empty());
    world.advance(0.04);
    EXPECT_EQ(sentOf(K_SOCKET_MERGE_GROUND),
              (std::vector<std::vector<std::string>>{{"POS=3", "STEP=1", "ActionId=1005"}}));
    EXPECT_EQ(world.presented().back(), "NegotiationOverLayer");
    // The result screen has taken the negotiation's place on top. The last round needs no press to
    // get here.
    EXPECT_EQ(negotiation(), nullptr);
    EXPECT_EQ(world.clickSounds(), 1u);  // the dot's; the next button plays none
}

TEST_F(MergeGround, TheNextButtonWaitsForTheRoundAndOddSharesShowTheirFractions) {
    // Step 3 is priced in diamonds, and 500 of them cover its 100. The amount has to be set before
    // start, when the snapshot is used.
    snapshot.item(1, 1, 500);
    start();
    MergeGroundLayer& map = openMap(4);
    deliver(mergeReply(4, 2));  // now step 3: price 100 diamonds
    // This test closes no result screen after the reply, so the map is moved on by a direct call
    // before the third dot is tapped.
    map.playUnlockUI();
    NegotiationLayer& screen = negotiate(*map._dotsList[2]);
    // 3333 ten-thousandths of 100 diamonds are 33.33. The second round offers 6667, so 66.67, and
    // by then the first payment has left 500 - 33.33 = 466.67.
    EXPECT_EQ(screen._npcAllMoneyValueText->getString(), "x33.33");
    EXPECT_EQ(screen._myAllMoneyValueText->getString(), "x500");
    world.tap("_nextButton");
    EXPECT_EQ(screen._currentDialogRound, 1);
    // The length of a round with two characters: 0.2 s of delay, 0.12 s for each character, 1.2 s
    // of payment and 0.05 s to spare.
    world.advance(0.2 + 0.12 * 2 + 1.2 + 0.05);
    EXPECT_FALSE(screen.isBusy());
    world.tap("_nextButton");
    EXPECT_EQ(screen._currentDialogRound, 2);
    EXPECT_EQ(screen._npcAllMoneyValueText->getString(), "x66.67");
    EXPECT_EQ(screen._myAllMoneyValueText->getString(), "x466.67");
}

TEST_F(MergeGround, OddSharesOfAThousandReadAsFractions) {
    // Dialog 1 has one row, the first line of the text. It is cut off and replaced by one with a
    // share of 3333, and the other dialogs stay as they are. Of the price of 1000 this makes
    // 333.3, with no zero added at the end.
    files.packaged("C_dialog.t1", "1 1 a b 3333\n" + dialogs().substr(dialogs().find('\n') + 1));
    start();
    MergeGroundLayer& map = openMap(3);
    NegotiationLayer& screen = negotiate(*map._dotsList[0]);
    EXPECT_EQ(screen._npcAllMoneyValueText->getString(), "x333.3");
}

TEST_F(MergeGround, TheOneClickInTheLastRoundSendsOnceAtTheFinishAnimationsEnd) {
    start();
    MergeGroundLayer& map = openMap(3);
    NegotiationLayer& screen = negotiate(*map._dotsList[0]);
    world.clearSent();
    world.tap("_oneClickButton");
    EXPECT_FALSE(screen._oneClickButton->isEnabled());
    // The one click stops the running round at once, and what follows is the finish animation.
    // Without that stop the round's own end would lead to a second request.
    EXPECT_FALSE(screen.isBusy());
    world.advance(1.3);  // the finish takes 1.33 s
    EXPECT_TRUE(sentOf(K_SOCKET_MERGE_GROUND).empty());
    world.advance(0.1);
    EXPECT_EQ(sentOf(K_SOCKET_MERGE_GROUND).size(), 1u);
    // Long enough to pass the 2.36 s at which the interrupted round would have ended by itself, so
    // the count of one covers both ways to the end.
    world.advance(3);
    EXPECT_EQ(sentOf(K_SOCKET_MERGE_GROUND).size(), 1u);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"NegotiationOverLayer"}));
}

TEST_F(MergeGround, AfterTheOneClickTheRoundsGoOnAndTheEndStillComesOnce) {
    start();
    MergeGroundLayer& map = openMap(4);
    NegotiationLayer& screen = negotiate(*map._dotsList[1]);
    // The wait is 2.77 s, while a round of 3 and 5 characters takes 2.36 s. With rounds left, the
    // negotiation then stands still until a button is pressed.
    world.advance(0.2 + 0.12 * 11 + 1.2 + 0.05);  // round 1 over
    world.clearSent();
    world.tap("_oneClickButton");
    // Pressed while the finish animation is running, so round 2 starts alongside it. Both have
    // time to end in the next three seconds, and still one request and one result screen may come.
    world.tap("_nextButton");
    EXPECT_EQ(screen._currentDialogRound, 2);
    world.advance(3);
    EXPECT_EQ(sentOf(K_SOCKET_MERGE_GROUND),
              (std::vector<std::vector<std::string>>{{"POS=4", "STEP=2", "ActionId=1005"}}));
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"NegotiationOverLayer"}));
}

TEST_F(MergeGround, PressesDuringTheOpeningAreIgnoredAndRoundOneComesFirst) {
    start();
    MergeGroundLayer& map = openMap(3);
    // Uses tapDot and not negotiate, which would wait until the opening is over.
    tapDot(*map._dotsList[0]);
    NegotiationLayer* screen = negotiation();
    ASSERT_NE(screen, nullptr);
    world.advance(1.5);  // the opening takes 1.33 s, then 0.5 s of wait
    world.tap("_oneClickButton");
    world.tap("_nextButton");
    EXPECT_TRUE(screen->_oneClickButton->isEnabled());
    EXPECT_EQ(screen->_currentDialogRound, 1);
    EXPECT_FALSE(screen->isBusy());
    // 1.9 s after the tap, past the 1.33 s of opening and 0.5 s of wait. Round 1 starts on its
    // own, so the earlier presses neither skipped it nor held it back.
    world.advance(0.4);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(world.clickSounds(), 1u);
}

TEST_F(MergeGround, TheCloseButtonInAnyRoundSendsNothingAndShowsNoResult) {
    start();
    MergeGroundLayer& map = openMap(4);
    // Three moments of round 1: right at its start, while the other side's line is being typed,
    // and during the payment.
    for (double wait : {0.0, 0.6, 1.5}) {
        negotiate(*map._dotsList[1]);
        world.advance(wait);
        world.clearSent();
        world.tap("_closeButton");
        // Longer than the rest of the round, so an action left running after the close would show
        // up as a request or a result screen. The map has to survive too, as the next pass taps
        // the same dot again.
        world.advance(4);
        EXPECT_TRUE(sentOf(K_SOCKET_MERGE_GROUND).empty());
        EXPECT_TRUE(world.presented().empty());
        EXPECT_EQ(MergeGroundLayer::getInstance(), &map);
    }
}

TEST_F(MergeGround, FromPeriodThreeTheAdviserOfTheTopStarNegotiatesTheLowerGuidFirst) {
    // The player moves to period 3, so the ground table gets rows for that period as well.
    files.packaged("C_ground.t1",
                   "1 1 1 375 1000 1\n1 2 2 180 1350 2\n1 3 3 560 1400 3\n1 4 4 200 600 4\n"
                   "3 1 1 375 1000 1\n3 2 2 180 1350 2\n3 3 3 560 1400 3\n3 4 4 200 600 4\n");
    snapshot.period(3);
    // The adviser with guid 9 is added first, so taking the first one found would give 1001. With
    // equal stars the lower guid 4 has to win, which is adviser 1002.
    adviser(9, 1001, 1);
    adviser(4, 1002, 1);
    start();
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(1002);
    // A condition of the test and not its subject: if the table gave these two different stars,
    // the guid would no longer decide.
    ASSERT_EQ(AdviserSheetManager::getInstance()->getAdviserSheetById(1001)->_star, row->_star);
    MergeGroundLayer& map = openMap(3);
    NegotiationLayer& screen = negotiate(*map._dotsList[0]);
    EXPECT_EQ(screen._myGirlSprite->getTextureFile(), row->_pic);
    EXPECT_EQ(screen._myNameText->getString(), TLocalizedString(row->_name));
    EXPECT_EQ(screen._npcGirlSprite->getSpriteFrameName(), "guwen_0_2.png");
    const std::string bg = screen._bgSprite2->getTextureFile();
    // The background is one of three pictures and the test does not fix which. On failure the
    // message shows the name that was found.
    EXPECT_TRUE(bg == "ui_bg_3_0.jpg" || bg == "ui_bg_4_0.jpg" || bg == "ui_bg_5_0.jpg") << bg;
}

TEST_F(MergeGround, FromPeriodThreeWithoutAdvisersATemporaryHandNegotiates) {
    files.packaged("C_ground.t1", "3 1 1 375 1000 1\n3 2 2 180 1350 2\n3 3 3 560 1400 3\n3 4 4 200 600 4\n");
    snapshot.period(3);
    snapshot.userdata()["MMM"]["MM"] = Json::array();
    start();
    MergeGroundLayer& map = openMap(3);
    NegotiationLayer& screen = negotiate(*map._dotsList[0]);
    EXPECT_EQ(screen._myGirlSprite->getSpriteFrameName(), "guwen_0_4.png");
    EXPECT_EQ(screen._myNameText->getString(), "临时工");
}

// The result of the ground's last step, with its reply.
class MergeResult : public MergeGround {
  protected:
    // Takes the zero-based index of the dot. The one click ends the negotiation from any round,
    // and 1.5 s cover its finish of 1.33 s. The merge request has been sent by then but not
    // answered, so a test delivers the reply itself.
    NegotiationOverLayer& finish(MergeGroundLayer& map, int dot) {
        negotiate(*map._dotsList[dot]);
        world.tap("_oneClickButton");
        world.advance(1.5);
        auto* result = dynamic_cast<NegotiationOverLayer*>(world.topLayer());
        if (!result) throw std::logic_error("no result presented");
        return *result;
    }
    // Collects the x of each reward cell in child order and checks on the way that they share one
    // row at y = 770.
    static std::vector<double> rewardXs(const NegotiationOverLayer& result) {
        std::vector<double> out;
        for (const auto& child : result.getChildren())
            if (auto* cell = dynamic_cast<RewardFrameCell*>(child.get())) {
                EXPECT_EQ(cell->getPositionY(), 770);
                out.push_back(cell->getPositionX());
            }
        return out;
    }
};

TEST_F(MergeResult, TheLastStepShowsTheBuildingAndItsSuccessClosesTheStageMap) {
    start();
    MergeGroundLayer& map = openMap(3);
    // One step: one dot and no connectors.
    ASSERT_EQ(map._dotsList.size(), 1u);
    EXPECT_EQ(map._dotsNode->getChildren().size(), 1u);
    // Ground 3 has one step, so this purchase completes it and the result shows the building.
    NegotiationOverLayer& result = finish(map, 0);
    EXPECT_EQ(rewardXs(result), (std::vector<double>{375}));
    EXPECT_TRUE(result._unlockBuildingSprite->isVisible());
    EXPECT_EQ(result._unlockBuildingSprite->getTextureFile(), "building/farm.png");
    EXPECT_EQ(result._unlockBuildingText->getString(), TLocalizedString("build_name_3"));
    // The light turns 180 degrees in 1.5 s. Comparing with a starting value makes the check
    // independent of how long the screen has been up, and 2 degrees allow for the length of a
    // frame.
    const double turned = result._lightSprite->getRotation();
    world.advance(1.5);
    EXPECT_NEAR(result._lightSprite->getRotation() - turned, 180, 2);

    deliver(mergeReply(3, 1));
    EXPECT_TRUE(world.toasts().empty());
    // The success has already arrived, so closing the result closes the finished map with it and
    // the building appears on the ground.
    world.tap("_closeButton");
    EXPECT_EQ(MergeGroundLayer::getInstance(), nullptr);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_TRUE(widget(3)._buildNode->isVisible());
}

TEST_F(MergeResult, AnEarlierStepShowsNoBuildingAndAFailedReplyKeepsTheSameDotCurrent) {
    start();
    MergeGroundLayer& map = openMap(4);
    map.playUnlockUI();
    NegotiationOverLayer& result = finish(map, 1);
    // Two rewards stand 172 apart around the middle at 375, so at 375 - 86 and 375 + 86. Step 2 of
    // three does not complete the ground, which is why the building's picture and texts stay
    // empty.
    EXPECT_EQ(rewardXs(result), (std::vector<double>{289, 461}));
    EXPECT_FALSE(result._unlockBuildingSprite->isVisible());
    EXPECT_EQ(result._unlockBuildingText->getString(), "");
    EXPECT_EQ(result._unlockBuildingTitle->getString(), "");

    // The last argument is the failure code. The reply comes while the result screen is still
    // open, so the toast must not wait for it to be closed.
    deliver(mergeReply(4, 2, 2));
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"货币不足(错误码2)"}));
    deliver(mergeReply(3, 1, 2));  // about another ground: not this map's
    EXPECT_EQ(world.toasts().size(), 1u);
    world.tap("_closeButton");
    ASSERT_EQ(MergeGroundLayer::getInstance(), &map);
    // The unlock effect plays on the same dot again. It stays clickable and the reward line still
    // names step 2, so the purchase can be tried once more.
    EXPECT_EQ(effects(*map._dotsList[1]), (std::vector<std::string>{"UI_guanka_jiesuo_cast_01"}));
    EXPECT_TRUE(map._dotsList[1]->_canClick);
    EXPECT_EQ(map._rewardText->getString(), "通关4-2可以获得：");
}

TEST_F(MergeResult, ThreeRewardsStandCentredAndASuccessMovesTheMarksOn) {
    snapshot.item(1, 1, 500);
    start();
    MergeGroundLayer& map = openMap(4);
    deliver(mergeReply(4, 2));
    map.playUnlockUI();
    NegotiationOverLayer& result = finish(map, 2);
    // The same spacing of 172 with an odd number of rewards: the middle one stands at 375 and the
    // others at 375 - 172 and 375 + 172.
    EXPECT_EQ(rewardXs(result), (std::vector<double>{203, 375, 547}));
    EXPECT_TRUE(result._unlockBuildingSprite->isVisible());
}

TEST_F(MergeResult, AfterASuccessfulStepThePassedDotsReplayAndTheNextOneUnlocks) {
    start();
    MergeGroundLayer& map = openMap(4);
    // Lets the births finish, so that the holders already contain a loop. The checks after the
    // close then show that these older effects were removed and not just added to.
    world.advance(1.5);
    finish(map, 1);
    deliver(mergeReply(4, 2));
    world.tap("_closeButton");
    EXPECT_EQ(effects(*map._dotsList[0]), (std::vector<std::string>{"UI_guanka_tongguo_birth_01"}));
    EXPECT_EQ(effects(*map._dotsList[1]), (std::vector<std::string>{"UI_guanka_tongguo_birth_01"}));
    EXPECT_EQ(effects(*map._dotsList[2]), (std::vector<std::string>{"UI_guanka_jiesuo_cast_01"}));
    world.advance(1.5);
    // After the unlock effect the third dot gets the loop of a current dot. It skips the birth
    // that a dot shows when the map is opened.
    EXPECT_EQ(effects(*map._dotsList[2]),
              (std::vector<std::string>{"UI_guanka_jiesuo_cast_01", "UI_guanka_vs_buff_01"}));
    EXPECT_EQ(map._rewardText->getString(), "通关4-3可以获得：");
    // The drop's table order is item 101, coin, diamond. The map shows the diamond's 5 first, then
    // 10 coins, then 30 of item 101.
    EXPECT_EQ(values(*map._rewardsNode), (std::vector<std::string>{"5", "10", "30"}));
}

}  // namespace
