/*
 * Builds the union test world: JSON helpers shape server messages, and a gtest fixture starts the
 * scene from an editable login snapshot, taps through to a screen and hands the test a reference
 * to the layer on show. A test changes the snapshot first, then calls one opener, which starts the
 * scene, and from there alternates taps with delivered replies. The openers for the lobby and the
 * member's page finish by clearing sent messages and toasts, so later checks count from zero.
 * Helpers that return references throw when a layer or row is absent, because gtest's ASSERT
 * macros need a void function.
 */
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/UnionManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/UI/Layers/HomeLayer.h"
#include "app/UI/Layers/ResureLayer.h"
#include "app/UI/Union/GuildCell.h"
#include "app/UI/Union/GuildCreateLayer.h"
#include "app/UI/Union/GuildMemberCell.h"
#include "app/UI/Union/JoinGuildLayer.h"
#include "app/UI/Union/MyGuildLayer.h"
#include "app/UI/Union/UnionMemberInfoLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace harbor::union_screens {


using testing_world::fieldsOf;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

using Fields = std::vector<std::string>;

inline Json unionEntry(int id, const std::string& name, int level, int members, int limit) {
    return {{"UNID", id}, {"UN", name}, {"UL", level}, {"NUM", members}, {"FID", 1}, {"DES", "notice"}, {"LL", limit}};
}

// rank goes to UNM, where 1 is the leader, 2 a deputy and 3 a plain member; an applicant is given
// 0. offline is in seconds, so 61 reads as two minutes ago.
inline Json member(int64_t userId, const std::string& name, int rank, int64_t offline) {
    return {{"UID", userId}, {"L", 10}, {"UN", name}, {"UI", 1}, {"IF", 1}, {"VIP", 0}, {"UNM", rank}, {"CD", offline}};
}

class UnionScreens : public testing_world::MainSceneFixture {
  protected:
    UnionScreens() {
        snapshot = LoginSnapshotBuilder::sample().period(2);
        // The sample has applications pending to 7002 and 7003; no rejoin wait unless a test sets one.
        snapshot.userdata()["MUM"]["CD"] = 0;
    }

    // The action number is read back out of the message, so the JSON must already hold an integer
    // ActionId.
    void deliver(const Json& message) { world.deliver(message.dump(), message["ActionId"].get<int>()); }
    // rest is taken by value, so a caller's body can be reused; ActionId and ret written here
    // replace any values it brought.
    void reply(int actionId, int ret, Json rest = Json::object()) {
        rest["ActionId"] = actionId;
        rest["ret"] = ret;
        deliver(rest);
    }
    // Forgets sent messages and toasts but leaves popups, scene and click count alone, so tests
    // compare click sounds against a saved number.
    void toTop() {
        world.clearSent();
        host::UIManager::getInstance()->clearToasts();
    }

    // start reads the snapshot, so edits to it belong before this call. A failed ASSERT here ends
    // just this function, not the calling test.
    void openLobby() {
        start(snapshot);
        tapTab(BottomMenuIdx::HOME);
        ASSERT_NE(HomeLayer::getInstance(), nullptr);
        toTop();
    }
    // Opening the popup itself sends a list request after the lobby's clearing, so a test that
    // counts messages calls toTop again first.
    JoinGuildLayer& openJoin() {
        openLobby();
        world.tap("_joinHomeButton");
        world.advance(0.5);
        auto* join = dynamic_cast<JoinGuildLayer*>(world.topLayer());
        if (!join) throw std::logic_error("the join button presented no join popup");
        return *join;
    }
    GuildCreateLayer& openCreate() {
        openLobby();
        world.tap("_createHomeButton");
        world.advance(0.5);
        auto* create = dynamic_cast<GuildCreateLayer*>(world.topLayer());
        if (!create) throw std::logic_error("the create button presented no create popup");
        return *create;
    }
    // 7002 pending; 7004 of period 3; 7005 with no period ("LL" 0).
    void listThree() {
        reply(K_SOCKET_GET_UNION_LIST, 1,
              {{"UNL",
                {unionEntry(7002, "远洋商会", 1, 12, 1), unionEntry(7004, "北港", 2, 3, 3),
                 unionEntry(7005, "Harbor Folk", 1, 1, 0)}}});
    }
    static GuildCell& row(JoinGuildLayer& join, int idx) {
        host::TableViewCell* cell = join._tableView->cellAtIndex(idx);
        if (!cell) throw std::logic_error("no row " + std::to_string(idx));
        return *dynamic_cast<GuildCell*>(cell->getChildByName("guild_row"));
    }
    // Rows are fetched through row, which throws for an index without a cell, so this suits lists
    // short enough to have a cell for each entry.
    std::vector<std::string> rowNames(JoinGuildLayer& join) {
        std::vector<std::string> out;
        for (ptrdiff_t i = 0; i < join._tableView->getNumberOfCells(); ++i) out.push_back(row(join, int(i))._nameText->getString());
        return out;
    }

    // The member's page of union 900 with the player (10001) of `rank`, a deputy and a member,
    // and an applicant waiting.
    MyGuildLayer& openPage(int rank = 1, int64_t ownOffline = 0) {
        // A union id and rank in the login data make the home tab open the member's page in place
        // of the lobby; the details arrive with the info message below.
        snapshot.userdata()["MUM"]["UNID"] = 900;
        snapshot.userdata()["MUM"]["UNL"] = rank;
        start(snapshot);
        tapTab(BottomMenuIdx::HOME);
        if (!MyGuildLayer::getInstance()) throw std::logic_error("the union tab opened no member's page");
        deliver(unionInfo(rank, ownOffline));
        toTop();
        return *MyGuildLayer::getInstance();
    }
    // The deputy gives way when the player holds rank 2: ranks are then 2, 3, 3, against 1, 2, 3
    // for a leader and 3, 2, 3 for a plain member.
    static Json unionInfo(int rank, int64_t ownOffline = 0) {
        return {{"ActionId", K_SOCKET_UNION_GET_INFO},
                {"ret", 1},
                {"UNC",
                 {{"UNID", 900},
                  {"N", "远洋商会"},
                  {"UL", 2},
                  {"FID", 1},
                  {"UND", "每日签到"},
                  {"LL", 2},
                  {"AL", {member(30001, "新人", 0, 0)}},
                  {"US",
                   {member(10001, "海港船长", rank, ownOffline), member(20001, "副手", rank == 2 ? 3 : 2, 61),
                    member(20002, "水手", 3, 90000)}},
                  {"LG", Json::array()}}}};
    }
    static GuildMemberCell& memberRow(int idx) {
        host::TableViewCell* cell = MyGuildLayer::getInstance()->_tableView->cellAtIndex(idx);
        if (!cell) throw std::logic_error("no member row " + std::to_string(idx));
        return *dynamic_cast<GuildMemberCell*>(cell->getChildByName("member_row"));
    }
    UnionMemberInfoLayer& openMember(int idx) {
        tapNode(memberRow(idx));
        world.advance(0.5);
        auto* popup = dynamic_cast<UnionMemberInfoLayer*>(world.topLayer());
        if (!popup) throw std::logic_error("a member row opened no member popup");
        return *popup;
    }
    void expectOwnExit(int rank, const char* caption, const char* tips, int action);

    LoginSnapshotBuilder snapshot;
};

inline void UnionScreens::expectOwnExit(int rank, const char* caption, const char* tips, int action) {
    openPage(rank);
    UnionMemberInfoLayer& own = openMember(0);
    ASSERT_TRUE(own._exitBtn->isVisible());
    EXPECT_EQ(own._exitBtnText->getString(), caption);
    tapNode(*own._exitBtn);
    auto* dialog = dynamic_cast<ResureLayer*>(world.topLayer());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_titleText->getString(), "二次确认");
    EXPECT_EQ(dialog->_contentText->getString(), TLocalizedString(tips));
    // The dialog's own close sends nothing and leaves the popup.
    tapNode(*dialog->_closeButton);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"UnionMemberInfoLayer"});
    // Closing ended the first dialog, so the pointer is fetched anew after the second tap.
    tapNode(*own._exitBtn);
    dialog = dynamic_cast<ResureLayer*>(world.topLayer());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(world.sent().empty());
    tapNode(*dialog->_sureBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UNID=900", "ActionId=" + std::to_string(action)}));
    // Confirming closes the dialog and the member popup beneath it.
    EXPECT_TRUE(world.presented().empty());
}

}  // namespace harbor::union_screens
