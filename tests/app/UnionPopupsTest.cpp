/*
 * Drives the union popups through a simulated world: a test opens the union page, taps a button to
 * bring up a popup, taps inside it, feeds server answers back with reply(), push() or deliver(),
 * and checks rows, sent requests, toasts and presented screens. UnionPopups holds the common
 * steps; UnionInvest adds a project table and UnionRedPackets a packet list on top of it. Tables
 * and snapshot items are set before the page opens, since the popups are built from them. Where a
 * bag change matters, it is pushed before the reply that makes the popup show it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UnionScreensFixture.h"
#include "app/Data/GameItemManager.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "app/UI/Union/Cell_RedPacke.h"
#include "app/UI/Union/Cell_UnionApplyer.h"
#include "app/UI/Union/Cell_UnionDonate.h"
#include "app/UI/Union/Cell_UnionLog.h"
#include "app/UI/Union/OpenRedPackageLayer.h"
#include "app/UI/Union/UnionApplyListLayer.h"
#include "app/UI/Union/UnionDonateLayer.h"
#include "app/UI/Union/UnionInvestCell.h"
#include "app/UI/Union/UnionInvestLayer.h"
#include "app/UI/Union/UnionLogLayer.h"
#include "app/UI/Union/UnionRedPackeLayer.h"
#include "app/TextFormat.h"
#include "host/scene/ClippingNode.h"

namespace {

using namespace harbor;
using namespace harbor::union_screens;

// The helpers that hand back a reference throw on failure, because the ASSERT macros work only in
// functions returning void. An exception ends the test with its message instead of letting it go
// on with a missing popup or row.
class UnionPopups : public UnionScreens {
  protected:
    // Half a second passes between the tap and the look at the top layer. Popup names the expected
    // class, so the caller gets its members without a cast of its own.
    template <class Popup>
    Popup& openPopup(const char* button) {
        world.tap(button);
        world.advance(0.5);
        // The cast gives null both when nothing is on top and when a layer of another class is, so
        // one check covers the two cases.
        auto* popup = dynamic_cast<Popup*>(world.topLayer());
        if (!popup) throw std::logic_error(std::string(button) + " presented no popup of its kind");
        toTop();
        return *popup;
    }
    // Finds the cell first and then its child by name, so name and Row must belong together. An
    // index that is out of sight has no cell and throws, even if the table counts that row.
    template <class Row>
    static Row& rowAt(host::TableView& table, int idx, const char* name) {
        host::TableViewCell* cell = table.cellAtIndex(idx);
        if (!cell) throw std::logic_error("no row " + std::to_string(idx));
        return *dynamic_cast<Row*>(cell->getChildByName(name));
    }
    // Looks through the whole list of presented screens, so a popup is found wherever it stands in
    // it. The list is kept in a local so that both iterators come from the same vector.
    bool shows(const std::string& screen) const {
        const std::vector<std::string> names = world.presented();
        return std::ranges::find(names, screen) != names.end();
    }
    // The type picks the template of the line. For type 3 the value matters too: 3 and 1 lead to
    // different templates in the log test.
    static Json logEntry(const std::string& name, int value, int type) {
        return {{"N", name}, {"V", value}, {"LT", type}, {"T", "2026-12-01 10:00"}};
    }
    // The page of `rank` with these log entries.
    MyGuildLayer& openPageWithLog(int rank, Json logs) {
        // The page opens on the default record, then a second delivery replaces it with one
        // holding these entries. A popup opened afterwards therefore reads the new log.
        MyGuildLayer& page = openPage(rank);
        Json info = unionInfo(rank);
        info["UNC"]["LG"] = std::move(logs);
        deliver(info);
        return page;
    }
};

// --- applicants -------------------------------------------------------------------------------

TEST_F(UnionPopups, AcceptingTheLastApplicantEmptiesTheListAndBackTurnsBothDotsOff) {
    // The record used here has a single applicant, 30001, and both dots are lit at the start.
    // Without these first checks the final ones could pass on dots that had never been on.
    MyGuildLayer& page = openPage(1);
    ASSERT_TRUE(page._applyNoticeSpr->isVisible());
    ASSERT_TRUE(nodeAt(MainScene::getInstance()->_noticeSpr, BottomMenuIdx::HOME)->isVisible());
    auto& popup = openPopup<UnionApplyListLayer>("_applyListBtn");
    ASSERT_EQ(popup._tableView->getNumberOfCells(), 1);
    auto& row = rowAt<Cell_UnionApplyer>(*popup._tableView, 0, "applyer_row");
    EXPECT_EQ(row._nameText->getString(), "新人");

    // Both buttons are tapped before any answer arrives, so a refusal still under way must not
    // block the agreement. The requests are then compared in the order of the taps.
    tapNode(*row._refuseBtn);
    tapNode(*row._agreeBtn);
    ASSERT_EQ(world.sent().size(), 2u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UNID=900", "APID=30001", "ActionId=1313"}));
    EXPECT_EQ(fieldsOf(world.sent()[1]), (Fields{"UNID=900", "APID=30001", "ActionId=1308"}));
    // A failure keeps the applicant; the success takes him into the members.
    reply(K_SOCKET_UNION_REFUSE_JOIN_REQUEST, 2, {{"APID", 30001}});
    EXPECT_EQ(popup._tableView->getNumberOfCells(), 1);
    reply(K_SOCKET_BE_AGREED_JOIN_UNION, 1, {{"APID", 30001}});
    EXPECT_EQ(popup._tableView->getNumberOfCells(), 0);

    // The count is taken just before the tap, so the difference of one belongs to the back button
    // alone.
    size_t clicks = world.clickSounds();
    tapNode(*popup._backBtn);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.presented().empty());
    // The page reference dates from before the popup opened, so this is the same dot that was seen
    // lit at the start.
    EXPECT_FALSE(page._applyNoticeSpr->isVisible());
    EXPECT_FALSE(nodeAt(MainScene::getInstance()->_noticeSpr, BottomMenuIdx::HOME)->isVisible());
}

TEST_F(UnionPopups, ARankWithoutTheRightGetsTheToastFromBothButtons) {
    // Replaces the table of rights before the page opens, giving rank 2 fewer of them than rank 1.
    files.packaged("C_guild_power.t1",
                   "1 title_1 1 1 1 1 1 1 1 0 1 0 1\n2 title_2 1 0 1 1 1 0 1 1 0 1 0\n3 title_3 0 0 0 0 0 0 0 1 0 1 0\n");
    openPage(2);
    // The popup still opens for this rank and lists the applicant; the right is tested when a
    // button is tapped.
    auto& popup = openPopup<UnionApplyListLayer>("_applyListBtn");
    auto& row = rowAt<Cell_UnionApplyer>(*popup._tableView, 0, "applyer_row");
    tapNode(*row._agreeBtn);
    tapNode(*row._refuseBtn);
    // Two taps give two toasts and no request, so the right is checked before sending, for
    // agreeing and refusing alike.
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"权限不足", "权限不足"}));
}

TEST_F(UnionPopups, TheApplicantListSurvivesAUnionRecordReplacedWhileOpen) {
    openPage(1);
    auto& popup = openPopup<UnionApplyListLayer>("_applyListBtn");
    // The new record holds 30001 and 30002. Refusing 30001 must leave one row, while a popup still
    // working from the record it opened with would end with none.
    Json info = unionInfo(1);
    info["UNC"]["AL"].push_back(member(30002, "老手", 0, 0));
    deliver(info);
    // The answer reloads from the record the union state holds now.
    reply(K_SOCKET_UNION_REFUSE_JOIN_REQUEST, 1, {{"APID", 30001}});
    ASSERT_EQ(popup._tableView->getNumberOfCells(), 1);
    EXPECT_EQ(rowAt<Cell_UnionApplyer>(*popup._tableView, 0, "applyer_row")._nameText->getString(), "老手");
}

// --- log --------------------------------------------------------------------------------------

TEST_F(UnionPopups, LogLinesFollowTheTemplateOfTheirType) {
    // The entries cover a plain type, type 3 with two different values, a type without a template,
    // and a name full of conversions.
    openPageWithLog(3, Json::array({logEntry("水手", 0, 0), logEntry("水手", 3, 3), logEntry("副手", 1, 3),
                                    logEntry("水手", 0, 7), logEntry("%s%d%%", 0, 0)}));
    auto& popup = openPopup<UnionLogLayer>("_logBtn");
    ASSERT_EQ(popup._tableView->getNumberOfCells(), 5);
    auto line = [&](int idx) { return rowAt<Cell_UnionLog>(*popup._tableView, idx, "log_row")._strText->getString(); };
    EXPECT_EQ(line(0), formatText(TLocalizedString("guild_tips_2"), {"水手"}));
    EXPECT_EQ(line(1), formatText(TLocalizedString("guild_tips_5"), {"水手", TLocalizedString("title_3")}));
    // With value 1, type 3 takes another template, whose first value is empty and whose second is
    // the name.
    EXPECT_EQ(line(2), formatText(TLocalizedString("guild_tips_6"), {"", "副手"}));
    // Type 7 has no template: the text is empty, but the row stays in the list and still shows its
    // time, as checked further down.
    EXPECT_EQ(line(3), "");
    // The expectation for this line is built with the same lookup and formatting calls as the ones
    // above, so a fixed word is needed to prove that title_3 gives real text.
    EXPECT_NE(line(1).find("会员"), std::string::npos);
    // A nickname is never read as a format.
    EXPECT_EQ(line(4), formatText(TLocalizedString("guild_tips_2"), {"%s%d%%"}));
    // Looks for the raw name, because comparing two results of formatText() would not notice a
    // change made to both.
    EXPECT_NE(line(4).find("%s%d%%"), std::string::npos);
    EXPECT_EQ(rowAt<Cell_UnionLog>(*popup._tableView, 3, "log_row")._timeText->getString(), "2026-12-01 10:00");

    // A push while open waits for the next opening.
    deliver({{"ActionId", K_SOCKET_RECEIVED_LOG_UNION}, {"ret", 1}, {"N", "新人"}, {"V", 0}, {"LT", 0}, {"T", "x"}});
    EXPECT_EQ(popup._tableView->getNumberOfCells(), 5);
    tapNode(*popup._backBtn);
    EXPECT_TRUE(world.presented().empty());
}

// --- donations --------------------------------------------------------------------------------

TEST_F(UnionPopups, DonatingNeedsTheWholeAmountAndASuccessTurnsTheRowGiven) {
    // The first option asks 10000 coins; the others 50 and 200 diamonds.
    snapshot.item(2, 2, 10000).item(1, 1, 12300);
    openPage(3);
    auto& popup = openPopup<UnionDonateLayer>("_donateBtn");
    ASSERT_EQ(popup._tableView->getNumberOfCells(), 3);
    // Looks the row up again on every call, so checks made after a reload read the cell that is in
    // the table then.
    auto row = [&](int idx) -> Cell_UnionDonate& { return rowAt<Cell_UnionDonate>(*popup._tableView, idx, "donate_row"); };
    // Large numbers are shortened to thousands: 10000 reads 10K and 12300 reads 12K, while 50
    // stays as it is. The own count follows the item the row asks for, item 2 in the first row and
    // item 1 in the second.
    EXPECT_EQ(row(0)._donateCountText->getString(), "10K");
    EXPECT_EQ(row(0)._myCountText->getString(), "10K");
    EXPECT_EQ(row(1)._myCountText->getString(), "12K");
    EXPECT_EQ(row(1)._donateCountText->getString(), "50");
    EXPECT_EQ(row(0)._itemCell->_itemId, 2);
    EXPECT_EQ(row(0)._btnText->getString(), "捐献");
    EXPECT_TRUE(row(0)._donateBtn->isEnabled());

    tapNode(*row(0)._donateBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    // DID is the option's own id, 2 for the first row, and not the row index 0.
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"DID=2", "ActionId=1316"}));

    // A failure toasts the code and keeps the button.
    reply(K_SOCKET_UNION_DONATE, 2);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{returnTypeToastText(2)});
    EXPECT_TRUE(row(0)._donateBtn->isEnabled());
    EXPECT_TRUE(world.presented() == std::vector<std::string>{"UnionDonateLayer"});

    // Remembered before the success so that a reload which moves the list to another position is
    // noticed.
    const host::Vec2 offset = popup._tableView->getContentOffset();
    // The bag change comes before the reply: it takes 10000 of the 10000 coins, so the row reads 0
    // afterwards, and the gain of 30 gives the reward popup something to show.
    push(testing_world::BagChangeBuilder(K_SOCKET_UNION_DONATE).consume(2, 10000).gain(1, 30));
    reply(K_SOCKET_UNION_DONATE, 1, {{"DID", 2}});
    EXPECT_EQ(popup._tableView->getContentOffset(), offset);
    EXPECT_EQ(row(0)._btnText->getString(), "已捐献");
    EXPECT_FALSE(row(0)._donateBtn->isEnabled());
    EXPECT_EQ(row(0)._myCountText->getString(), "0");
    EXPECT_TRUE(shows("CommonRewardLayer"));
}

TEST_F(UnionPopups, LessThanTheAmountToastsAndBackRefreshesTheDots) {
    // Half a coin below the 10000 asked: a count rounded up before the comparison would wrongly be
    // enough.
    snapshot.item(2, 2, 9999.5);
    MyGuildLayer& page = openPage(3);
    auto& popup = openPopup<UnionDonateLayer>("_donateBtn");
    tapNode(*rowAt<Cell_UnionDonate>(*popup._tableView, 0, "donate_row")._donateBtn);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"材料不足"});
    // The dot is switched off by hand while the applicant is still waiting, so finding it lit
    // after the back tap proves that closing refreshed it.
    page._applyNoticeSpr->setVisible(false);
    tapNode(*popup._backBtn);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_TRUE(page._applyNoticeSpr->isVisible());
}

// --- investments ------------------------------------------------------------------------------

class UnionInvest : public UnionPopups {
  protected:
    // The ids are 1, 2 and 4, so the missing 3 ends the list after two projects. The constructor
    // runs before the test body, which puts the table in place before any page opens.
    UnionInvest() {
        files.packaged("C_guild_invest.t1",
                       "1 invest_name_1 2 100000 5 1 1 2101 invest_icon_1.png invest_desc_1\n"
                       "2 invest_name_2 1 500 10 3 2 2102 invest_icon_2.png invest_desc_2\n"
                       "4 invest_name_3 1 2000 20 7 3 2103 invest_icon_3.png invest_desc_3\n");
    }
    // Reads through invest, which is null until the test has opened the popup and stored it.
    UnionInvestCell& row(int idx) { return rowAt<UnionInvestCell>(*invest->_tableView, idx, "invest_row"); }
    UnionInvestLayer* invest = nullptr;
};

TEST_F(UnionInvest, ProjectsRunToTheFirstGapAndTheRunningOneCountsDown) {
    openPage(3);
    invest = &openPopup<UnionInvestLayer>("_signInBtn_1");
    EXPECT_EQ(invest->_bgSprite2->getTextureFile(), "ui_bg_1_1.jpg");
    ASSERT_EQ(invest->_tableView->getNumberOfCells(), 2);
    // The union is of level 2: project 2 opens at 2, and project 1 at 1.
    EXPECT_FALSE(row(0)._lockNode->isVisible());
    EXPECT_FALSE(row(1)._lockNode->isVisible());
    // Row 1 is project 2, and its texts come from that table line: 500 to pay, 10 percent
    // interest, 3 days.
    EXPECT_EQ(row(1)._interestValueText->getString(), "10%");
    EXPECT_EQ(row(1)._menuText->getString(), "500 投资");
    EXPECT_EQ(row(1)._durationText->getString(), "投资期限：3天");
    EXPECT_TRUE(row(1)._menuBtn->isEnabled());

    tapNode(*row(1)._menuBtn);
    // The tap itself disables the button, before any answer, so a second tap cannot send the
    // investment again.
    EXPECT_FALSE(row(1)._menuBtn->isEnabled());
    ASSERT_EQ(world.sent().size(), 1u);
    // The project id travels as a quoted string here, unlike the plain numbers in the other
    // requests.
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"IID=\"2\"", "ActionId=1317"}));
    push(testing_world::BagChangeBuilder(K_SOCKET_UNION_INVEST).consume(1, 500));
    reply(K_SOCKET_UNION_INVEST, 1, {{"IID", 2}, {"ICDS", {{"2", 3700}}}});
    EXPECT_TRUE(shows("CommonRewardLayer"));
    EXPECT_EQ(row(1)._menuText->getString(), "投资中");
    // ICDS maps the project id to the seconds left. 3700 seconds are one full hour and 100
    // seconds, and the rest is dropped.
    EXPECT_EQ(row(1)._durationText->getString(), "剩余：1小时");
    EXPECT_FALSE(row(1)._costSprite->isVisible());
    EXPECT_EQ(row(1)._menuBtn->getNormalImage(), "ui_anniu_4_0.png");
    EXPECT_FALSE(row(1)._menuBtn->isEnabled());
    // Project 1 keeps its price text but is disabled as well, because one running project blocks
    // the others.
    EXPECT_EQ(row(0)._menuText->getString(), "100000 投资");
    EXPECT_FALSE(row(0)._menuBtn->isEnabled());

    // Cuts the countdown to one second rather than waiting 3700. Two steps of 1.05 seconds then
    // carry it past zero, and both rows must become available again.
    UnionManager::getInstance()->_investCDMap[2] = 1;
    world.advance(1.05);
    world.advance(1.05);
    EXPECT_TRUE(row(0)._menuBtn->isEnabled());
    EXPECT_TRUE(row(1)._menuBtn->isEnabled());
    EXPECT_EQ(row(1)._menuText->getString(), "500 投资");
}

TEST_F(UnionInvest, WithoutUnionDataTheProjectsShowTheLock) {
    // Goes around openPage(): the user data names a union, but no union record is delivered.
    // Without a level to compare, even project 1, which opens at level 1, stays locked.
    snapshot.userdata()["MUM"]["UNID"] = 900;
    snapshot.userdata()["MUM"]["UNL"] = 3;
    start(snapshot);
    tapTab(BottomMenuIdx::HOME);
    toTop();
    invest = &openPopup<UnionInvestLayer>("_signInBtn_1");
    EXPECT_TRUE(row(0)._lockNode->isVisible());
    EXPECT_EQ(row(1)._lockText->getString(), "商会2级开放");
    tapNode(*invest->_closeButton);
    EXPECT_TRUE(world.presented().empty());
}

TEST_F(UnionInvest, ReusedRowsShowEachProjectOnceAndOnlyARowInSightShowsTheReward) {
    // Ids 1 to 8 without a gap give eight rows, more than fit in sight at once. This table takes
    // the place of the one from the constructor because it is registered before the page opens.
    std::string table;
    for (int id = 1; id <= 8; ++id)
        table += std::to_string(id) + " invest_name_1 2 100 5 1 1 2101 invest_icon_1.png invest_desc_1\n";
    files.packaged("C_guild_invest.t1", table);
    openPage(3);
    invest = &openPopup<UnionInvestLayer>("_signInBtn_1");
    ASSERT_EQ(invest->_tableView->getNumberOfCells(), 8);
    // To the end of the list: the first rows go out of sight and their holders come back lower.
    invest->_tableView->setContentOffset({0, 0});
    // Makes sure of the premise: row 0 must really be out of sight, or the reuse and the missing
    // reward below would prove nothing.
    ASSERT_EQ(invest->_tableView->cellAtIndex(0), nullptr);
    std::vector<int> shown;
    // Stores how far each visible row is from its own project: row 5 must hold project 6, and 6 -
    // 1 - 5 is 0. A reused holder still showing an earlier project gives another number, so all
    // entries must be 0.
    for (int idx = 0; idx < 8; ++idx)
        if (invest->_tableView->cellAtIndex(idx)) shown.push_back(row(idx)._investSheet->_projectId - 1 - idx);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(std::ranges::count(shown, 0), static_cast<ptrdiff_t>(shown.size()));

    push(testing_world::BagChangeBuilder(K_SOCKET_UNION_INVEST).consume(2, 100));
    reply(K_SOCKET_UNION_INVEST, 1, {{"IID", 1}, {"ICDS", {{"1", 600}}}});
    // The answer is for project 1, whose row is out of sight, so no reward appears. Row 7 is in
    // sight and is still disabled by the running project.
    EXPECT_FALSE(shows("CommonRewardLayer"));
    EXPECT_FALSE(row(7)._menuBtn->isEnabled());
}

// --- red packets ------------------------------------------------------------------------------

class UnionRedPackets : public UnionPopups {
  protected:
    // A packet with left at 0 is used up, and one with cd at 0 has run out of time; cd is in
    // seconds.
    static Json packet(int64_t ruid, int left, int all, double cd) {
        return {{"RUID", ruid}, {"AC", all}, {"NC", left}, {"CD", cd}, {"G", {{"L", 12}, {"UNN", "副手"}}}};
    }
    // Does not use openPopup(), because the tap sends a list request that has to be checked and
    // answered before the rows exist.
    UnionRedPackeLayer& openList(Json packets) {
        openPage(3);
        world.tap("_redPacketBtn");
        auto* list = dynamic_cast<UnionRedPackeLayer*>(world.topLayer());
        if (!list) throw std::logic_error("no red packet list");
        EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_REQ_RED_PACKAGE_LIST});
        reply(K_SOCKET_REQ_RED_PACKAGE_LIST, 1, {{"RBC", std::move(packets)}});
        toTop();
        return *list;
    }
    static Cell_RedPacke& row(UnionRedPackeLayer& list, int idx) {
        return rowAt<Cell_RedPacke>(*list._tableView, idx, "red_packet_row");
    }
};

TEST_F(UnionRedPackets, EachRowShowsItsStateInOrder) {
    // RTC lists the packets already taken. Packet 11 is also empty and out of time, yet shows as
    // taken; packet 12 is empty and out of time, yet shows as empty; packet 13 still has shares
    // and shows as expired. So taken goes before empty, and empty before expired.
    snapshot.userdata()["MUM"]["RTC"] = Json::array({11});
    auto& list = openList(Json::array({packet(11, 0, 5, 0), packet(12, 0, 5, 0), packet(13, 2, 5, 0),
                                       packet(14, 2, 5, 90000), packet(15, 2, 5, 59)}));
    ASSERT_EQ(list._tableView->getNumberOfCells(), 5);
    struct Case {
        const char* status;
        bool gray;
    };
    const Case cases[] = {{"已领取", false}, {"已领完", true}, {"已过期", true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Cell_RedPacke& r = row(list, i);
        EXPECT_TRUE(r._statusText->isVisible());
        EXPECT_EQ(r._statusText->getString(), cases[i].status);
        EXPECT_EQ(r._packageSprite->isGray(), cases[i].gray);
        EXPECT_EQ(r._packageSprite->getSpriteFrameName(), "hongbao_1.png");
        EXPECT_FALSE(r._timeText->isVisible());
        EXPECT_FALSE(r.canOpen());
    }
    EXPECT_EQ(row(list, 0)._statusSprite->getSpriteFrameName(), "biaoqian_tu_0.png");
    // 90000 seconds are one day of 86400 and 3600 more, shown as one day; below a minute the
    // seconds themselves are shown.
    EXPECT_EQ(row(list, 3)._timeText->getString(), "剩余 1天");
    EXPECT_EQ(row(list, 4)._timeText->getString(), "剩余 59秒");
    EXPECT_EQ(row(list, 3)._countText->getString(), "2/5");
    EXPECT_EQ(row(list, 3)._nameText->getString(), "副手");
    EXPECT_EQ(row(list, 3)._playerLevelText->getString(), "LV.12");
    EXPECT_TRUE(row(list, 3)._openSprite->isVisible());

    // A tap on a row that cannot open does nothing.
    tapNode(row(list, 1));
    EXPECT_EQ(world.presented(), std::vector<std::string>{"UnionRedPackeLayer"});
}

TEST_F(UnionRedPackets, OpeningShowsTheLowestItemAndTheNextTapCloses) {
    auto& list = openList(Json::array({packet(21, 3, 5, 600)}));
    tapNode(row(list, 0));
    auto* popup = OpenRedPackageLayer::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_ruid, 21);
    EXPECT_TRUE(popup->_closeNode->isVisible());
    // The first tap on the mask asks the server to open the packet. The button is then off until
    // the answer, so the request goes out once.
    tapNode(*popup->_maskButton);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"RUID=21", "ActionId=1320"}));
    EXPECT_FALSE(popup->_maskButton->isEnabled());

    // Item 2 comes first and in the larger amount, yet the popup must show item 1. The choice goes
    // by the lowest item id, not by order or amount.
    push(testing_world::BagChangeBuilder(K_SOCKET_OPEN_RED_PACKAGE).gain(2, 88).gain(1, 5));
    reply(K_SOCKET_OPEN_RED_PACKAGE, 1, {{"RUID", 21}});
    EXPECT_TRUE(popup->_openNode->isVisible());
    EXPECT_TRUE(popup->_diamondSprite->isVisible());
    EXPECT_FALSE(popup->_coinSprite->isVisible());
    // The reward frame is expected as the last child of the open node, so a child added after it
    // would break this lookup.
    auto* frame = dynamic_cast<RewardFrameCell*>(popup->_openNode->getChildren().back().get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->_itemType, 1);
    EXPECT_EQ(frame->getPosition(), (host::Vec2{375, 500}));
    EXPECT_EQ(row(list, 0)._statusText->getString(), "已领取");
    // The row turns to taken, but its count stays at 3/5: the answer carries just the packet id
    // and no new count.
    EXPECT_EQ(row(list, 0)._countText->getString(), "3/5");

    toTop();
    tapNode(*popup->_maskButton);
    // The opening request from the first tap must be gone from the record by now, so an empty list
    // means that the second tap sent nothing.
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(OpenRedPackageLayer::getInstance(), nullptr);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"UnionRedPackeLayer"});
    // Later replies reach no popup.
    reply(K_SOCKET_OPEN_RED_PACKAGE, 1, {{"RUID", 21}});
}

TEST_F(UnionRedPackets, AfterAFailedOpeningTheNextTapClosesSendingNothing) {
    auto& list = openList(Json::array({packet(21, 3, 5, 600)}));
    tapNode(row(list, 0));
    auto* popup = OpenRedPackageLayer::getInstance();
    ASSERT_NE(popup, nullptr);
    tapNode(*popup->_maskButton);
    reply(K_SOCKET_OPEN_RED_PACKAGE, 9);
    // The popup looks as it did before the first tap, and the row can still be opened. The next
    // tap must close it all the same, so the popup has to remember that it has already asked.
    EXPECT_TRUE(popup->_closeNode->isVisible());
    EXPECT_TRUE(popup->_maskButton->isEnabled());
    EXPECT_TRUE(row(list, 0).canOpen());
    toTop();
    tapNode(*popup->_maskButton);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(OpenRedPackageLayer::getInstance(), nullptr);
}

TEST_F(UnionRedPackets, AReusedRowKeepsOneHeadAndTurnsBackToColour) {
    // No shares are left in this packet, so the row starts out grey and the later lists have
    // something to undo.
    auto& list = openList(Json::array({packet(31, 0, 5, 600)}));
    Cell_RedPacke& r = row(list, 0);
    EXPECT_TRUE(r._packageSprite->isGray());
    for (int i = 0; i < 3; ++i) reply(K_SOCKET_REQ_RED_PACKAGE_LIST, 1, {{"RBC", Json::array({packet(32, 1, 5, 600)})}});
    Cell_RedPacke& again = row(list, 0);
    // The same address proves that the cell was reused, which gives the checks on colour and head
    // their meaning.
    EXPECT_EQ(&again, &r);
    EXPECT_FALSE(again._packageSprite->isGray());
    EXPECT_EQ(again._packageSprite->getSpriteFrameName(), "hongbao_0.png");
    // The row was filled four times, once at the opening and three times in the loop. Adding a
    // head without removing the last one would leave four children.
    EXPECT_EQ(again._headNode->getChildrenCount(), 1u);
    // An empty list shows no rows; a failed one changes nothing.
    reply(K_SOCKET_REQ_RED_PACKAGE_LIST, 2);
    EXPECT_EQ(list._tableView->getNumberOfCells(), 1);
    reply(K_SOCKET_REQ_RED_PACKAGE_LIST, 1, {{"RBC", Json::array()}});
    EXPECT_EQ(list._tableView->getNumberOfCells(), 0);
    size_t clicks = world.clickSounds();
    tapNode(*list._closeButton);
    // Unlike the back button of the applicant list, this close button makes no click sound.
    EXPECT_EQ(world.clickSounds(), clicks);
    EXPECT_TRUE(world.presented().empty());
}

}  // namespace
