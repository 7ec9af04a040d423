/*
 * Plays the tech page, its trees, the detail of a tech and the finished-research popup on the main
 * scene, through taps and server messages, and reads the widgets back. The fixture prepares tables
 * and a login snapshot; openPage() then starts the client from them and taps the tech tab, so a
 * test changes `snapshot` or `files` before that call. Afterwards research() and deliver() feed
 * countdowns and results, while tapHeader() and openDetail() move through the page. The static
 * helpers look up the page that is open at the moment of the call, so they need one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/ConfigSheet/TechSheet.h"
#include "app/Data/TechManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/UI/Tech/TechCell.h"
#include "app/UI/Tech/TechInfoLayer.h"
#include "app/UI/Tech/TechLayer.h"
#include "app/UI/Tech/TechStudyOverLayer.h"
#include "app/UI/Tech/TechTimeBtnCell.h"
#include "app/UI/Tech/TechTimeCell.h"
#include "host/UIManager.h"
#include "host/layout/LayoutLoader.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;

// White and red are the colours of a cost that is covered and one that is short; the two outlines
// belong to the text of the study button when enabled and disabled.
constexpr host::Color4B kWhite{255, 255, 255, 255};
constexpr host::Color4B kRed{255, 0, 0, 255};
constexpr host::Color4B kEnabledOutline{175, 57, 16, 255};
constexpr host::Color4B kDisabledOutline{50, 50, 50, 255};

// Five periods; the last two have no techs.
const std::string kPeriodTable =
    "1 time_name_1 5 | | 901 3600\n2 time_name_2 12 | | 902 7200\n3 time_name_3 20 | | 903 10800\n"
    "4 time_name_4 30 | | 903 10800\n5 time_name_5 40 | | 903 10800\n";

// Builds one line of the tech table. For example techRow(203, 0, 0, {}, 2, 3, 250) ends, after the
// icon name, in "0 0 0 0 0 0 0 0 2 3 250 1 10": pre-tech, time, three empty costs, period,
// building, bonus, the fixed 1 and the speed-up count.
std::string techRow(int id, int pre, int needTime, std::vector<std::pair<int, int>> costs, int period,
                    int building = 3, int addition = 500, int speedUpCount = 10) {
    std::string row = std::to_string(id) + " tech_name_" + std::to_string(id) + " tech_des_" +
                      std::to_string(id) + " tech_" + std::to_string(id) + ".png " + std::to_string(pre) +
                      " " + std::to_string(needTime);
    // A row holds exactly three costs: missing ones are filled with 0 0, and a fourth would be cut
    // off.
    costs.resize(3, {0, 0});
    for (const auto& [item, count] : costs) row += " " + std::to_string(item) + " " + std::to_string(count);
    return row + " " + std::to_string(period) + " " + std::to_string(building) + " " +
           std::to_string(addition) + " 1 " + std::to_string(speedUpCount) + "\n";
}

// The ids of the packaged tree layouts, so each period has its tree:
//   period 1: 101 and 102 researched (by the sample snapshot), 103 after 102, 104 after 103;
//   period 2: 201 (an hour; coin 500 and wood 5; speed-up 100 diamonds), 202 (600 s; wood 5 and
//     stone 5), 203 (no time, no cost; 250 on the farm), 204 after 201;
//   period 3: 301 to 304.
std::string techTable() {
    // A pre-tech of 0 means none. Rows that leave out the last arguments get building 3, a bonus
    // of 500 and a speed-up count of 10.
    return techRow(101, 0, 300, {{2, 100}}, 1) + techRow(102, 101, 600, {{2, 200}}, 1) +
           techRow(103, 102, 900, {{2, 300}}, 1) + techRow(104, 103, 1200, {{2, 400}}, 1) +
           techRow(201, 0, 3600, {{2, 500}, {201, 5}}, 2, 3, 500, 100) +
           techRow(202, 0, 600, {{201, 5}, {301, 5}}, 2) + techRow(203, 0, 0, {}, 2, 3, 250) +
           techRow(204, 201, 1200, {{2, 100}}, 2) + techRow(301, 0, 300, {}, 3) +
           techRow(302, 301, 300, {}, 3) + techRow(303, 302, 300, {}, 3) + techRow(304, 303, 300, {}, 3);
}

class TechScreens : public testing_world::MainSceneFixture {
  protected:
    // Only prepares data; the client starts in openPage(), which leaves each test room to change
    // the tables and the snapshot.
    TechScreens() {
        files.packaged("C_time.t1", kPeriodTable);
        files.packaged("C_tech.t1", techTable());
        // Adviser 1006 takes 700 seconds off every research while stationed.
        std::string advisers = testing_world::packagedTableText("C_manager.t1");
        // The row is found by its exact text. If the packaged table no longer holds it, find()
        // gives npos and replace() throws, so the tests stop here instead of running with the
        // unchanged 120 seconds.
        const std::string from = "3 1 120 6 500";
        advisers.replace(advisers.find(from), from.size(), "3 1 700 6 500");
        files.packaged("C_manager.t1", advisers);
        // With the player in period 2, periods 1 and 2 are open, 3 is a preview, and 4 and 5 are
        // locked.
        snapshot = LoginSnapshotBuilder::sample().period(2);
        // Nothing builds, so the building clock asks the server for nothing.
        for (const char* ground : {"2", "3"}) snapshot.userdata()["BDM"]["MB"][ground]["ST"] = 0;
        // The 12000 coins cover every coin cost, but 3 wood and 3 stone fall short of the 5 that
        // techs 201 and 202 ask for.
        snapshot.item(2, 2, 12000).item(4, 201, 3).item(4, 301, 3);
    }

    TechLayer& openPage() {
        start(snapshot);
        // Removes toasts shown during the start, since tests compare the whole list of toasts.
        host::UIManager::getInstance()->clearToasts();
        tapTab(BottomMenuIdx::TECH);
        TechLayer* page = TechLayer::getInstance();
        if (!page) throw std::logic_error("the tech tab opened no page");
        return *page;
    }
    static TechLayer& page() { return *TechLayer::getInstance(); }
    // Headers are stored from index 0, periods count from 1; at() throws for a period without a
    // header.
    static TechTimeBtnCell& header(int period) { return *page()._allTimeBtnTab.at(period - 1); }
    // Searches the open tree only. The result belongs to that tree, so look a node up again after
    // another header has been tapped.
    static TechCell& node(int techId) {
        for (TechCell* cell : page()._techTimeCell->_allTechObjTab)
            if (cell->_techSheet->_techId == techId) return *cell;
        throw std::logic_error("no node of tech " + std::to_string(techId));
    }
    // Scrolled into the view first when it lies below.
    void tapHeader(int period) {
        // Compares the lower edges of button and view in world coordinates, because the two have
        // different parents.
        host::Button& button = *header(period)._timeBtn;
        if (button.convertToWorldSpace({0, 0}).y < page()._scrollView->convertToWorldSpace({0, 0}).y)
            page()._scrollView->jumpToBottom();
        tapNode(button);
    }
    // The detail of a node of the open tree.
    TechInfoLayer& openDetail(int techId) {
        // The detail is taken from the top layer, so a tap that opened nothing, or something else,
        // throws here instead of failing later on a wrong widget.
        tapNode(node(techId));
        auto* detail = dynamic_cast<TechInfoLayer*>(world.topLayer());
        if (!detail) throw std::logic_error("no detail of tech " + std::to_string(techId));
        world.frames(1);
        return *detail;
    }
    // Reads the action id from the text itself, so the message has to contain "ActionId" as a
    // number.
    void deliver(const std::string& text) {
        world.deliver(text, nlohmann::json::parse(text)["ActionId"].get<int>());
    }
    // The countdowns with `techId` in research for `seconds`.
    void research(int techId, double seconds) {
        // For tech 202 and 300 seconds this gives
        // {"ActionId":1006,"ret":1,"TCDS":{"202":300.000000}}. Several tests pass fractions such
        // as 1799.5, which have to survive the conversion.
        deliver(R"({"ActionId":1006,"ret":1,"TCDS":{")" + std::to_string(techId) + R"(":)" +
                std::to_string(seconds) + "}}");
    }
    // Counts since the last clearSent(), or since the start when there was none.
    int sent(int actionId) {
        int n = 0;
        for (int action : world.sentActions()) n += action == actionId;
        return n;
    }
    // Entry 0 is period 1. The text is read even from a header that hides it.
    static std::vector<std::string> progressTexts() {
        std::vector<std::string> out;
        for (int period = 1; period <= 5; ++period) out.push_back(header(period)._progressText->getString());
        return out;
    }
    static std::string lineFrame(NodeArray<host::Sprite>& sprites, int techId) {
        return nodeAt(sprites, techId)->getSpriteFrameName();
    }
    // The looping effects on a connector sprite, by the names of their roots; each sits at its centre.
    static std::vector<std::string> effectsOn(const host::Node& sprite) {
        std::vector<std::string> out;
        for (const auto& child : sprite.getChildren()) {
            // Effects are recognised by the action that plays on them; other children of the
            // sprite are passed over.
            if (!child->getActionByTag(K_CSB_ACTION_TAG)) continue;
            out.push_back(child->getName());
            EXPECT_EQ(child->getPosition(),
                      (host::Vec2{sprite.getContentSize().width / 2, sprite.getContentSize().height / 2}));
        }
        return out;
    }

    LoginSnapshotBuilder snapshot;
};

TEST_F(TechScreens, ThePageOpensOnThePlayersPeriodWithCountsAPreviewAndLocks) {
    openPage();
    EXPECT_EQ(page()._currentPeriod, 2);
    EXPECT_EQ(page()._chooseTime, 2);
    ASSERT_EQ(page()._allTimeBtnTab.size(), 5u);
    EXPECT_EQ(page()._techTimeCell->_time, 2);
    EXPECT_EQ(page()._bgSprite2->getTextureFile(), "ui_bg_1_1.jpg");
    // Opening the page asks for the countdowns, and for nothing else.
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_WORKING_TECH_BUILDING});

    EXPECT_EQ(header(1)._nameText->getString(), TLocalizedString("time_name_1"));
    // Techs 101 and 102 are researched, out of the four of period 1. In period 2 none is.
    EXPECT_EQ(progressTexts()[0], "(2/4)");
    EXPECT_EQ(progressTexts()[1], "(0/4)");
    EXPECT_EQ(progressTexts()[2], "(预览)");
    for (int period = 1; period <= 5; ++period) {
        SCOPED_TRACE(period);
        // The period after the player's is still shown as a preview, so locks begin two periods
        // ahead, at 4.
        const bool locked = period >= 4;
        EXPECT_EQ(header(period)._lockSpr->isVisible(), locked);
        EXPECT_EQ(header(period)._stateSpr->isVisible(), !locked);
        EXPECT_EQ(header(period)._progressText->isVisible(), !locked);
        EXPECT_EQ(header(period)._stateSpr->getRotation(), period == 2 ? 90 : 0);
        EXPECT_EQ(header(period)._timeBtn->getTag(), period);
        EXPECT_FALSE(header(period)._timeBtn->isSwallowTouches());
    }

    // Stacked from the top: headers 1 and 2, the tree of period 2, headers 3 to 5.
    const double tree = page()._techTimeCell->getContentSize().height;
    // Headers take 80 points each and the tree its own height. Header 3 follows two headers and
    // the tree, so its y is -160 - tree - 80.
    const double content = page()._scrollView->getInnerContainerSize().height;
    EXPECT_EQ(content, 5 * TechTimeBtnCell::kHeight + tree);
    // The parent of the headers sits at the top edge of the content, which is why their own
    // positions are negative.
    EXPECT_EQ(page()._posNode->getPositionY(), content);
    EXPECT_EQ(header(1).getPositionY(), -80);
    EXPECT_EQ(header(2).getPositionY(), -160);
    EXPECT_EQ(page()._techTimeCell->getPositionY(), -160 - tree);
    EXPECT_EQ(header(3).getPositionY(), -240 - tree);
    EXPECT_EQ(header(5).getPositionY(), -400 - tree);

    // A locked header tells so in a toast and leaves the open period alone; two taps give two
    // toasts.
    for (int period : {4, 5}) {
        tapHeader(period);
        EXPECT_EQ(page()._chooseTime, 2);
    }
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"未解锁", "未解锁"}));
}

// Opening another period replaces the tree, and tapping the open header closes it. Both paths have
// to remove the old tree from its parent.
TEST_F(TechScreens, ThePreviewTreeIsLockedAndAClosedPageKeepsTheContentAtLeastTheViewsHeight) {
    openPage();
    size_t clicks = world.clickSounds();
    tapHeader(3);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(page()._chooseTime, 3);
    EXPECT_EQ(header(3)._stateSpr->getRotation(), 90);
    EXPECT_EQ(header(2)._stateSpr->getRotation(), 0);
    TechTimeCell& tree = *page()._techTimeCell;
    ASSERT_EQ(tree._allTechObjTab.size(), 4u);
    EXPECT_EQ(page()._techPosNode->getChildrenCount(), 1u) << "the tree of period 2 went";
    // Tech 301 has no pre-tech and is locked all the same, because the whole period is only a
    // preview.
    for (int techId : {301, 302, 303, 304}) {
        SCOPED_TRACE(techId);
        EXPECT_EQ(node(techId)._iconSpr->getSpriteFrameName(), "keji_di_suo_0.png");
        EXPECT_EQ(node(techId)._bgSpr1->getSpriteFrameName(), "keji_di_0_0.png");
        EXPECT_EQ(node(techId).getParent()->getLocalZOrder(), 10);
    }
    for (int techId : {302, 303, 304}) {
        SCOPED_TRACE(techId);
        EXPECT_EQ(lineFrame(tree._lineSpr1, techId), "keji_xian_0_1.png");
        EXPECT_EQ(lineFrame(tree._lineSpr2, techId), "keji_xian_0_0.png");
        EXPECT_EQ(lineFrame(tree._lineSpr3, techId), "keji_xian_0_2.png");
        // The drawing order rises with the state: 2 here, 5 for a tech in research and 8 for a
        // researched one, so the line further along is drawn over the others.
        EXPECT_EQ(nodeAt(tree._lineSpr2, techId)->getLocalZOrder(), 2);
        EXPECT_TRUE(effectsOn(*nodeAt(tree._lineSpr2, techId)).empty());
    }

    // The open header closes; the content is then the headers, filled up to the view.
    tapHeader(3);
    // -1 marks that no period is open; the tree pointer is then null and node() must not be
    // called.
    EXPECT_EQ(page()._chooseTime, -1);
    EXPECT_EQ(page()._techTimeCell, nullptr);
    EXPECT_EQ(page()._techPosNode->getChildrenCount(), 0u);
    // Five headers need 400 points, less than the view is high, so the view's height is used
    // instead.
    EXPECT_EQ(page()._scrollView->getInnerContainerSize().height,
              page()._scrollView->getContentSize().height);
    // Without a tree the headers close up: 5 times 80 below the top.
    EXPECT_EQ(header(5).getPositionY(), -400);
    tapHeader(3);
    EXPECT_EQ(page()._chooseTime, 3);
    EXPECT_NE(page()._techTimeCell, nullptr);
    EXPECT_TRUE(world.toasts().empty());
}

// With the player in period 3, period 4 is within reach of the preview but has no techs. Its tap
// must show a toast and touch nothing else.
TEST_F(TechScreens, AReachablePeriodWithoutTechsIsNotOpenAndTheOpenTreeStays) {
    snapshot.period(3);
    openPage();
    // Kept to show below that the very same tree is still there, not one built again.
    TechTimeCell* tree = page()._techTimeCell;
    EXPECT_EQ(progressTexts()[3], "(预览)");
    EXPECT_FALSE(header(5)._progressText->isVisible());
    tapHeader(4);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"暂未开放"});
    EXPECT_EQ(page()._chooseTime, 3);
    EXPECT_EQ(page()._techTimeCell, tree);
}

// Follows one node through its looks: plain, in research, at 100 % but not yet confirmed, and
// researched. The clock alone never brings the last step; it takes message 3334.
TEST_F(TechScreens, TheNodeInResearchCountsItsProgressAndKeepsItsLookUntilTheFinishedPush) {
    openPage();
    TechTimeCell& tree = *page()._techTimeCell;
    EXPECT_FALSE(node(201)._progressText->isVisible());
    EXPECT_EQ(node(201)._bgSpr1->getSpriteFrameName(), "keji_di_0_0.png");
    EXPECT_EQ(node(201)._iconSpr->getSpriteFrameName(), "tech_201.png");
    EXPECT_EQ(node(204)._iconSpr->getSpriteFrameName(), "keji_di_suo_0.png")
        << "its pre-tech is not researched";

    research(202, 300);  // half of its 600 s
    ASSERT_TRUE(node(202)._progressText->isVisible());
    EXPECT_EQ(node(202)._progressText->getString(), "进度：50%");
    EXPECT_EQ(node(202)._bgSpr1->getSpriteFrameName(), "keji_di_1_0.png");
    EXPECT_EQ(node(202)._bgSpr2->getSpriteFrameName(), "keji_di_1_1.png");
    // The connectors light up when research starts and keep these frames once the tech is done;
    // order and effect tell the two states apart.
    EXPECT_EQ(lineFrame(tree._lineSpr2, 202), "keji_xian_1_0.png");
    EXPECT_EQ(nodeAt(tree._lineSpr2, 202)->getLocalZOrder(), 5);
    EXPECT_EQ(effectsOn(*nodeAt(tree._lineSpr1, 202)), std::vector<std::string>{"keji_xian_1_cast_02"});
    // 239.5 of 600 seconds are left, so 60.08 % is done and 60 % is shown.
    world.advance(60.5);
    EXPECT_EQ(node(202)._progressText->getString(), "进度：60%");

    // The server's time replaces the node's; it reaches 100 % and stays in research.
    research(202, 2);
    // Runs past the end on purpose: the remaining time stops at 0 instead of going negative, and
    // the node's timer is released.
    world.advance(3.2);
    EXPECT_EQ(node(202)._progressText->getString(), "进度：100%");
    EXPECT_EQ(node(202)._refreshCD, 0);
    EXPECT_EQ(node(202)._schedulerId, -1);
    EXPECT_EQ(node(202)._bgSpr1->getSpriteFrameName(), "keji_di_1_0.png");
    research(202, 0);
    EXPECT_EQ(node(202)._progressText->getString(), "进度：100%");

    // A tech that takes no time reads as done.
    research(203, 0);
    // With a needed time of 0 there is no ratio to compute, yet the text has to be a full 100 %.
    EXPECT_EQ(node(203)._progressText->getString(), "进度：100%");
    // One tech is in research at a time, so the progress of 202 goes away when 203 takes over.
    EXPECT_FALSE(node(202)._progressText->isVisible());

    deliver(R"({"ActionId":3334,"TE":[203]})");
    EXPECT_EQ(node(203)._bgSpr1->getSpriteFrameName(), "keji_di_2_0.png");
    EXPECT_FALSE(node(203)._progressText->isVisible());
    EXPECT_EQ(lineFrame(tree._lineSpr3, 203), "keji_xian_1_2.png");
    EXPECT_EQ(nodeAt(tree._lineSpr3, 203)->getLocalZOrder(), 8);
    EXPECT_EQ(effectsOn(*nodeAt(tree._lineSpr3, 203)), std::vector<std::string>{"keji_xian_3_buff_01"})
        << "the cast effect gave way to the buff";
    EXPECT_EQ(progressTexts()[1], "(1/4)");
    EXPECT_EQ(world.presented(), std::vector<std::string>{"TechStudyOverLayer"});
}

// The limit separates a tap from a drag of the page. The click sounds in either case; only the
// opening depends on the distance.
TEST_F(TechScreens, ANodeOpensItsDetailOnATapThatMovesAtMostTenPoints) {
    openPage();
    struct Case {
        double dx, dy;
        bool opens;
    };
    // Each axis is measured on its own: (-10, 10) is about 14 points long and still opens, while
    // 11 on one axis does not.
    const Case cases[] = {{0, 0, true}, {10, 0, true}, {-10, 10, true}, {11, 0, false}, {0, -11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Read again for each case, as an earlier drag can have moved the content.
        const host::Vec2 at = node(201).convertToWorldSpace({0, 0});
        size_t clicks = world.clickSounds();
        world.dragFrom(at.x, at.y, c.dx, c.dy);
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        if (!c.opens) {
            EXPECT_TRUE(world.presented().empty());
            continue;
        }
        ASSERT_EQ(world.presented(), std::vector<std::string>{"TechInfoLayer"});
        EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(world.topLayer()));
        // Closes the detail so that the next case begins with no layer presented.
        host::UIManager::getInstance()->dismissLayer();
    }
}

TEST_F(TechScreens, TheDetailShowsTheBonusTheTimeLessTheAdvisersAndTheCosts) {
    // Adds adviser 1006 to the player's advisers; the fixture's table gives it the 700 seconds. It
    // has to be in the snapshot before openPage() starts the client.
    snapshot.userdata()["MMM"]["MM"].push_back({{"UNIID", 3003},
                                                {"MID", 1006},
                                                {"LV", 1},
                                                {"TL", 1},
                                                {"SL", 1},
                                                {"EQ", nlohmann::json::object()},
                                                {"IBP", 2}});
    openPage();
    TechInfoLayer& wood = openDetail(202);
    // The difference would be -100 seconds; the text stops at zero.
    EXPECT_EQ(wood._needTimeText->getString(), "00:00:00") << "600 s less 700 s";
    EXPECT_EQ(wood._desText->getString(), TLocalizedString("tech_des_202"));
    host::UIManager::getInstance()->dismissLayer();

    TechInfoLayer& farm = openDetail(203);
    // 250 stands for 2.5 % and is shown as 2 %, with the fraction dropped; 500 elsewhere reads 5
    // %.
    EXPECT_EQ(farm._additionText->getString(), "能使" + TLocalizedString("build_name_3") + "产量增加2%");
    for (int slot : {1, 2, 3}) EXPECT_FALSE(nodeAt(farm._itemSpr, slot)->isVisible());
    ASSERT_EQ(farm._techPosNode->getChildrenCount(), 1u);
    auto& embedded = dynamic_cast<TechCell&>(*farm._techPosNode->getChildren()[0]);
    // The detail reuses the node of the tree with its button switched off, otherwise a tap on it
    // would open a second detail over the first.
    EXPECT_FALSE(embedded._btnEnabled);
    EXPECT_FALSE(embedded._progressText->isVisible());
    // The embedded node only clicks.
    size_t clicks = world.clickSounds();
    tapNode(embedded);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"TechInfoLayer"});
}

TEST_F(TechScreens, WithoutStationedAdvisersTheDetailShowsTheFullTime) {
    openPage();
    // The full 600 seconds, since no stationed adviser shortens the time.
    EXPECT_EQ(openDetail(202)._needTimeText->getString(), "00:10:00");
    size_t clicks = world.clickSounds();
    world.tap("_closeButton");
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.presented().empty());
}

// A short item does not disable the button: the tap checks the costs, names an item in a toast and
// sends nothing.
TEST_F(TechScreens, CostsAreWhiteOrRedAndTheStudyNamesTheLastShortItem) {
    openPage();
    TechInfoLayer& detail = openDetail(201);
    // Amounts owned are shortened, 12000 to 12K, while the cost stays in full.
    EXPECT_EQ(nodeAt(detail._itemCount, 1)->getString(), "12K/500");
    EXPECT_EQ(nodeAt(detail._itemCount, 1)->getTextColor(), kWhite);
    EXPECT_EQ(nodeAt(detail._itemCount, 2)->getString(), "3/5");
    EXPECT_EQ(nodeAt(detail._itemCount, 2)->getTextColor(), kRed);
    EXPECT_EQ(nodeAt(detail._itemSpr, 2)->getSpriteFrameName(), "item_201.png");
    EXPECT_FALSE(nodeAt(detail._itemSpr, 3)->isVisible());
    EXPECT_FALSE(nodeAt(detail._itemCount, 3)->isVisible());
    EXPECT_TRUE(detail._sureBtn->isEnabled());
    EXPECT_EQ(detail._studyBtnText->getOutlineColor(), kEnabledOutline);
    world.tap("_sureBtn");
    EXPECT_EQ(world.toasts(), std::vector<std::string>{TLocalizedString("item_name_201") + "不足"});
    EXPECT_EQ(sent(K_SOCKET_STUDY_TECH), 0);
    host::UIManager::getInstance()->dismissLayer();

    host::UIManager::getInstance()->clearToasts();
    openDetail(202);
    world.tap("_sureBtn");
    // Wood and stone are both short here; the toast names stone, the later of the two slots, and
    // only one toast appears.
    EXPECT_EQ(world.toasts(), std::vector<std::string>{TLocalizedString("item_name_301") + "不足"});
}

TEST_F(TechScreens, AStudyAsksForTheCountdownsWhoseReplyStartsOneCountdownWithTheSpeedUp) {
    openPage();
    TechInfoLayer& detail = openDetail(203);
    EXPECT_FALSE(detail._speedUpBtn->isVisible());
    // Forgets the request made by opening the page, so the next check sees only what the button
    // sends.
    world.clearSent();
    world.tap("_sureBtn");
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"TCID=203", "ActionId=1007"}));

    // Only the countdowns tell the new research; a failure says why and changes nothing.
    deliver(R"({"ActionId":1007,"ret":3})");
    // A failure code gives its toast and no request for the countdowns.
    EXPECT_EQ(world.toasts(), std::vector<std::string>{returnTypeToastText(3)});
    EXPECT_EQ(sent(K_SOCKET_GET_WORKING_TECH_BUILDING), 0);
    deliver(R"({"ActionId":1007,"ret":1})");
    EXPECT_EQ(sent(K_SOCKET_GET_WORKING_TECH_BUILDING), 1);
    // Success alone does not change the detail; the study button stays until the countdowns name
    // the tech.
    EXPECT_TRUE(detail._sureBtn->isVisible());

    host::UIManager::getInstance()->dismissLayer();
    TechInfoLayer& hour = openDetail(201);
    research(201, 1800);
    EXPECT_FALSE(hour._sureBtn->isVisible());
    EXPECT_FALSE(hour._noticeText->isVisible());
    ASSERT_TRUE(hour._speedUpBtn->isVisible());
    EXPECT_EQ(hour._costSpr->getSpriteFrameName(), "item_1.png");
    EXPECT_EQ(hour._needTimeText->getString(), "00:30:00");
    // Half of the 3600 seconds is left, so half of the 100 diamonds is asked.
    EXPECT_EQ(hour._costText->getString(), "50");
    // Remembered to show that later reports reuse the running timer. A second one would take the
    // time down twice as fast.
    const int timer = hour._schedulerId;
    // The reports that alternate here are one that names no tech and one that fails. Each is
    // followed by a countdown one second lower: 1799, 1798, then 1797.
    for (int i = 0; i < 3; ++i) {
        world.advance(1);
        deliver(i % 2 ? R"({"ActionId":1027,"ret":6})" : R"({"ActionId":1006,"ret":1})");
        research(201, 1800 - 1 - i);
    }
    EXPECT_EQ(hour._schedulerId, timer) << "one countdown";
    world.advance(10.0);
    // 1797 less 10 seconds is 1787, which is 29 minutes and 47 seconds.
    EXPECT_EQ(hour._needTimeText->getString(), "00:29:47");
}

// The price is 100 diamonds times the time left over the full 3600 seconds, rounded up.
TEST_F(TechScreens, TheSpeedUpPriceRoundsUpAndGoesBelowTwoSecondsWithAToastWhenShort) {
    // 40 diamonds lie between the two prices tried below, 100 and 28.
    snapshot.item(1, 1, 40);
    openPage();
    TechInfoLayer& detail = openDetail(201);
    struct Case {
        double left;
        bool offered;
        const char* price;
    };
    // 1799.5 seconds give 49.99, rounded up to 50. The case of 1.9 seconds comes last because it
    // checks that the text of the case before it remains.
    const Case cases[] = {{1800, true, "50"},
                          {1799.5, true, "50"},
                          {3600, true, "100"},
                          {1.9, false, "100"}};  // the price text is left as it was
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        research(201, c.left);
        EXPECT_EQ(detail._speedUpBtn->isVisible(), c.offered);
        EXPECT_EQ(detail._costText->getString(), c.price);
        // When the speed-up is not offered the stored price is 0, although the text still shows
        // the old one.
        EXPECT_EQ(detail._upSpeedCostNum, c.offered ? std::stod(c.price) : 0);
    }
    research(201, 3600);
    world.clearSent();
    world.tap("_speedUpBtn");
    // The price of 100 exceeds the 40 owned. Nothing is sent, which the count of one request after
    // the second tap confirms.
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"货币不足"});
    // 100 times 1000 over 3600 is 27.8, rounded up to 28.
    research(201, 1000);  // 28 of the 40 diamonds
    world.tap("_speedUpBtn");
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"TCID=201", "ActionId=1027"}));
    deliver(R"({"ActionId":1027,"ret":2})");
    EXPECT_EQ(world.toasts().back(), returnTypeToastText(2));
    EXPECT_TRUE(detail._speedUpBtn->isVisible()) << "redrawn from the research still running";
}

TEST_F(TechScreens, ALockedTechCannotBeStudiedEvenWhileAnotherIsInResearch) {
    openPage();
    research(202, 300);
    // 204 waits for 201 and is locked; 203 could be studied if 202 were not in research.
    for (int techId : {204, 203}) {
        SCOPED_TRACE(techId);
        TechInfoLayer& detail = openDetail(techId);
        const bool locked = techId == 204;
        EXPECT_EQ(detail._sureBtn->isEnabled(), !locked);
        EXPECT_EQ(detail._studyBtnText->getOutlineColor(), locked ? kDisabledOutline : kEnabledOutline);
        // The notice about another research appears only where that research is the obstacle, not
        // on a locked tech.
        EXPECT_EQ(detail._noticeText->isVisible(), !locked);
        world.tap("_sureBtn");
        host::UIManager::getInstance()->dismissLayer();
    }
    // One toast for two taps: it comes from 203, as the disabled button of 204 does not react.
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"正在研究其他科技"});
    EXPECT_EQ(sent(K_SOCKET_STUDY_TECH), 0);

    tapHeader(3);
    TechInfoLayer& later = openDetail(301);
    // 301 has no pre-tech, so it is the period ahead of the player that disables the button.
    EXPECT_FALSE(later._sureBtn->isEnabled());
    EXPECT_FALSE(later._noticeText->isVisible());
}

// The same layer has two panels of different height, and a tap outside has to be measured against
// the one that is shown.
TEST_F(TechScreens, AResearchedTechShowsTheShorterPanelWhichTheOutsideTapMeasures) {
    openPage();
    tapHeader(1);
    TechInfoLayer& done = openDetail(101);
    EXPECT_TRUE(done._overNode->isVisible());
    EXPECT_FALSE(done._studyNode->isVisible());
    EXPECT_FALSE(done._normalNode->isVisible());
    // Both nodes move down by 100 for the shorter panel; for a tech not yet researched they stay
    // at 0.
    EXPECT_EQ(done._topNode->getPositionY(), -100);
    EXPECT_EQ(done._infoNode->getPositionY(), -100);
    EXPECT_TRUE(done._blueBgImg1->getChildrenCount() > 0 && done._blueBgImg2->getChildrenCount() > 0);
    world.advance(0.5);  // the entry animation ends

    // Below the shorter panel, within the taller one: the researched detail closes, the other stays.
    const double between = done._bgImg2->convertToWorldSpace({0, 0}).y - 20;
    // Makes sure that the chosen point really lies between the two lower edges; otherwise the taps
    // below would prove nothing.
    ASSERT_GT(between, done._bgImg1->convertToWorldSpace({0, 0}).y);
    world.tapAt(375, between);
    EXPECT_TRUE(world.presented().empty());

    TechInfoLayer& open = openDetail(103);
    EXPECT_FALSE(open._overNode->isVisible());
    EXPECT_EQ(open._topNode->getPositionY(), 0);
    world.advance(0.5);
    // The same point now falls inside the taller panel, so the detail has to stay.
    world.tapAt(375, between);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"TechInfoLayer"});
    world.tapAt(375, open._bgImg1->convertToWorldSpace({0, 0}).y - 20);
    EXPECT_TRUE(world.presented().empty());
}

// The finished push has to close the open detail first, so that the popup is the one layer left,
// and bring the tree behind it up to date.
TEST_F(TechScreens, AResearchEndingWithThePageOpenClosesTheDetailUnderTheFinishedPopup) {
    openPage();
    research(201, 600);
    openDetail(201);
    deliver(R"({"ActionId":3334,"TE":[201]})");
    ASSERT_EQ(world.presented(), std::vector<std::string>{"TechStudyOverLayer"});
    auto& popup = dynamic_cast<TechStudyOverLayer&>(*world.topLayer());
    // Unlike the detail, the popup is presented without this flag.
    EXPECT_FALSE(host::UIManager::getInstance()->getPresentedFlag(&popup));
    EXPECT_EQ(popup._nameText->getString(), TLocalizedString("tech_name_201"));
    EXPECT_EQ(popup._iconSpr->getSpriteFrameName(), "tech_201.png");
    EXPECT_EQ(popup._additionText->getString(), "能使" + TLocalizedString("build_name_3") + "产量增加5%");
    EXPECT_EQ(popup._desText->getString(), TLocalizedString("tech_des_201"));
    EXPECT_EQ(popup._bgSpr->getTextureFile(), "ui_bg_1_1.jpg");
    world.advance(1.5);
    // The light makes half a turn in 1.5 seconds.
    EXPECT_NEAR(popup._lightSpr->getRotation(), 180, 1);

    EXPECT_EQ(node(201)._bgSpr1->getSpriteFrameName(), "keji_di_2_0.png");
    // The tree already open unlocks the follower too, without being opened again.
    EXPECT_EQ(node(204)._iconSpr->getSpriteFrameName(), "tech_204.png") << "its pre-tech is researched now";
    EXPECT_EQ(progressTexts()[1], "(1/4)");
    // The popup was shown at once, so none is owed to the next opening.
    EXPECT_EQ(TechManager::getInstance()->getShowOverTechId(), 0);
    size_t clicks = world.clickSounds();
    world.tap("_closeButton");
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.presented().empty());
}

// The id of the finished tech is kept while no page exists, shown by the next opening and then
// forgotten, so that the opening after that shows no popup.
TEST_F(TechScreens, AResearchEndingWhileThePageIsClosedIsAnnouncedAtTheNextOpening) {
    openPage();
    research(201, 600);
    tapTab(BottomMenuIdx::MAIN_CITY);
    // Leaving the tab destroys the page, so references taken from it are no longer valid.
    EXPECT_EQ(TechLayer::getInstance(), nullptr);
    deliver(R"({"ActionId":3334,"TE":[201]})");
    EXPECT_TRUE(world.presented().empty());
    // From here the counts cover the later openings only.
    world.clearSent();

    tapTab(BottomMenuIdx::TECH);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"TechStudyOverLayer"});
    EXPECT_EQ(dynamic_cast<TechStudyOverLayer&>(*world.topLayer())._nameText->getString(),
              TLocalizedString("tech_name_201"));
    // An opening that has a popup to show does not ask for the countdowns; the next one, with
    // nothing owed, does.
    EXPECT_EQ(sent(K_SOCKET_GET_WORKING_TECH_BUILDING), 0);
    world.tap("_closeButton");
    tapTab(BottomMenuIdx::MAIN_CITY);
    tapTab(BottomMenuIdx::TECH);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_EQ(sent(K_SOCKET_GET_WORKING_TECH_BUILDING), 1);
}

TEST_F(TechScreens, ATechWhoseTreeLayoutLacksItsPlaceIsLoggedAndLeftOut) {
    // Packages the table again with one more tech, which the layout of period 2 has no place for.
    files.packaged("C_tech.t1", techTable() + techRow(205, 0, 60, {}, 2));
    openPage();
    EXPECT_EQ(page()._techTimeCell->_allTechObjTab.size(), 4u);
    EXPECT_TRUE(world.log().contains(
        "TechTimeCell: TechTimeCell2.csb has no _posNode for tech 205; left out of the tree"));
    // The tech without a place still counts in the total: four nodes, but five techs.
    EXPECT_EQ(progressTexts()[1], "(0/5)");
}

TEST_F(TechScreens, DestroyingForgetsTheOpenPage) {
    openPage();
    TechLayer::destroyInstance();
    EXPECT_EQ(TechLayer::getInstance(), nullptr);
    // Destroying needs an existing page; a second call fails the assertion instead of passing
    // silently.
    EXPECT_THROW(TechLayer::destroyInstance(), AssertionFailure);
}

// Every period of the packaged tables has its tree, with a place for each of its techs.
TEST(PackagedTechTrees, PlaceEveryTechOfTheirPeriod) {
    // Packages no table of its own, so the client's packaged tables are checked against the
    // packaged layouts.
    testing_world::TestWorld world;
    world.startClient();
    const int periods = PeriodConfigManager::getInstance()->getSumPeriod();
    ASSERT_GE(periods, 3);
    for (int period = 1; period <= periods; ++period) {
        SCOPED_TRACE(period);
        const auto* techs = TechConfigManager::getInstance()->getAllTechSheetByTime(period);
        // A period without techs gives null and needs no layout.
        if (!techs) continue;
        auto layout =
            host::LayoutLoader::getInstance()->loadLayout("TechTimeCell" + std::to_string(period) + ".csb");
        // Stops at the first layout that cannot be loaded, as its places could not be read.
        // Missing places are only noted, so one run lists all of them for the layouts it reaches.
        ASSERT_TRUE(layout) << layout.error;
        NodeArray<host::Node> places;
        bindNodeArray(*layout.node, "_posNode", places, 10000);
        // Places are looked up by tech id, and the failure message names the id that has none.
        for (const auto& tech : *techs) EXPECT_NE(nodeAt(places, tech->_techId), nullptr) << tech->_techId;
    }
}

}  // namespace
