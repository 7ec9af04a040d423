#include <gtest/gtest.h>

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

class UnionPopups : public UnionScreens {
  protected:
    template <class Popup>
    Popup& openPopup(const char* button) {
        world.tap(button);
        world.advance(0.5);
        auto* popup = dynamic_cast<Popup*>(world.topLayer());
        if (!popup) throw std::logic_error(std::string(button) + " presented no popup of its kind");
        toTop();
        return *popup;
    }
    template <class Row>
    static Row& rowAt(host::TableView& table, int idx, const char* name) {
        host::TableViewCell* cell = table.cellAtIndex(idx);
        if (!cell) throw std::logic_error("no row " + std::to_string(idx));
        return *dynamic_cast<Row*>(cell->getChildByName(name));
    }
    static Json logEntry(const std::string& name, int value, int type) {
        return {{"N", name}, {"V", value}, {"LT", type}, {"T", "2026-12-01 10:00"}};
    }
    // The page of `rank` with these log entries.
    MyGuildLayer& openPageWithLog(int rank, Json logs) {
        MyGuildLayer& page = openPage(rank);
        Json info = unionInfo(rank);
        info["UNC"]["LG"] = std::move(logs);
        deliver(info);
        return page;
    }
};

// --- applicants -------------------------------------------------------------------------------

TEST_F(UnionPopups, AcceptingTheLastApplicantEmptiesTheListAndBackTurnsBothDotsOff) {
    MyGuildLayer& page = openPage(1);
    ASSERT_TRUE(page._applyNoticeSpr->isVisible());
    ASSERT_TRUE(nodeAt(MainScene::getInstance()->_noticeSpr, BottomMenuIdx::HOME)->isVisible());
    auto& popup = openPopup<UnionApplyListLayer>("_applyListBtn");
    ASSERT_EQ(popup._tableView->getNumberOfCells(), 1);
    auto& row = rowAt<Cell_UnionApplyer>(*popup._tableView, 0, "applyer_row");
    EXPECT_EQ(row._nameText->getString(), "新人");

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

    size_t clicks = world.clickSounds();
    tapNode(*popup._backBtn);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_FALSE(page._applyNoticeSpr->isVisible());
    EXPECT_FALSE(nodeAt(MainScene::getInstance()->_noticeSpr, BottomMenuIdx::HOME)->isVisible());
}

TEST_F(UnionPopups, ARankWithoutTheRightGetsTheToastFromBothButtons) {
    files.packaged("C_guild_power.t1",
                   "1 title_1 1 1 1 1 1 1 1 0 1 0 1\n2 title_2 1 0 1 1 1 0 1 1 0 1 0\n3 title_3 0 0 0 0 0 0 0 1 0 1 0\n");
    openPage(2);
    auto& popup = openPopup<UnionApplyListLayer>("_applyListBtn");
    auto& row = rowAt<Cell_UnionApplyer>(*popup._tableView, 0, "applyer_row");
    tapNode(*row._agreeBtn);
    tapNode(*row._refuseBtn);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"权限不足", "权限不足"}));
}

TEST_F(UnionPopups, TheApplicantListSurvivesAUnionRecordReplacedWhileOpen) {
    openPage(1);
    auto& popup = openPopup<UnionApplyListLayer>("_applyListBtn");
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
    openPageWithLog(3, Json::array({logEntry("水手", 0, 0), logEntry("水手", 3, 3), logEntry("副手", 1, 3),
                                    logEntry("水手", 0, 7), logEntry("%s%d%%", 0, 0)}));
    auto& popup = openPopup<UnionLogLayer>("_logBtn");
    ASSERT_EQ(popup._tableView->getNumberOfCells(), 5);
    auto line = [&](int idx) { return rowAt<Cell_UnionLog>(*popup._tableView, idx, "log_row")._strText->getString(); };
    EXPECT_EQ(line(0), formatText(TLocalizedString("guild_tips_2"), {"水手"}));
    EXPECT_EQ(line(1), formatText(TLocalizedString("guild_tips_5"), {"水手", TLocalizedString("title_3")}));
    EXPECT_EQ(line(2), formatText(TLocalizedString("guild_tips_6"), {"", "副手"}));
    EXPECT_EQ(line(3), "");
    EXPECT_NE(line(1).find("会员"), std::string::npos);
    // A nickname is never read as a format.
    EXPECT_EQ(line(4), formatText(TLocalizedString("guild_tips_2"), {"%s%d%%"}));
    EXPECT_NE(line(4).find("%s%d%%"), std::string::npos);
    EXPECT_EQ(rowAt<Cell_UnionLog>(*popup._tableView, 3, "log_row")._timeText->getString(), "2026-12-01 10:00");

    // A push while open waits for the next opening.
    deliver({{"ActionId", K_SOCKET_RECEIVED_LOG_UNION}, {"ret", 1}, {"N", "新人"}, {"V", 0}, {"LT", 0}, {"T", "x"}});
    EXPECT_EQ(popup._tableView->getNumberOfCells(), 5);
    tapNode(*popup._backBtn);
    EXPECT_TRUE(world.presented().empty());
}

}  // namespace
