/*
 * Pins the action ids, names and sizes that the client has in common with the server and the
 * tables. The action tests look rows up by name through findAction() and compare them with literal
 * ids, so a renumbered, lost or wrongly added row shows up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"

namespace {

using namespace harbor;

// Returns a pointer into the table itself, or null when the name is absent; one test needs the row
// and another needs the null. If a name stood there twice, the first row would win.
const SocketAction* findAction(std::string_view name) {
    for (const auto& a : kSocketActions)
        if (a.name == name) return &a;
    return nullptr;
}

TEST(ActionTable, BlocksHoldTheServerIds) {
    // One or two rows of each block, and the ends of each block.
    const std::pair<const char*, int> rows[] = {
        {"K_SOCKET_SHAKEHAND_GAME", 1001},        {"K_SOCKET_BUILD_BUILDING", 1003},
        {"K_SOCKET_GET_MARKET_GOODS_LIST", 1033}, {"K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY", 1038},
        {"K_SOCKET_REQUEST_ADD_FRIEND", 1201},    {"K_SOCKET_EXACT_FIND_FRIEND", 1211},
        {"K_SOCKET_UNION_CREATE", 1301},          {"K_SOCKET_UNION_REFUSE_JOIN_REQUEST", 1313},
        {"K_SOCKET_OPEN_RED_PACKAGE", 1320},      {"K_SOCKET_GET_NEW_MAIL", 1410},
        {"K_SOCKET_GET_PUBLIC_CHAT_LIST", 2000},  {"K_SOCKET_SEND_RECRUIT_CHAT", 2007},
        {"K_SOCKET_NEW_DAY_COME", 3330},          {"K_SOCKET_CHANGE_BAG_ITEM", 3333},
        {"K_SOCKET_RECEIVED_MONTH_CARD", 3362},   {"K_SOCKET_GET_SHOPITEM", 6666},
    };
    for (const auto& [name, id] : rows) {
        const SocketAction* a = findAction(name);
        // Stops the test at a missing row, since the next line reads through the pointer. A wrong
        // id only fails its own row and the loop goes on.
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->id, id) << name;
    }
    EXPECT_EQ(K_SOCKET_BUILD_BUILDING, 1003);
    EXPECT_EQ(std::to_string(K_SOCKET_BUILD_BUILDING), "1003");  // its event name
}

TEST(ActionTable, NamesWithoutAValueAreAbsent) {
    for (const char* name :
         {"K_SOCKET_CHANGE_FIGHT_ARRAY", "K_SOCKET_GET_MAIN_TASK_REWARDE",
          "K_SOCKET_RECEIVED_AGREE_ADD_FRIEND", "K_SOCKET_RECEIVED_APPLY_ADD_FRIEND",
          "K_SOCKET_RECEIVED_FRIEND_HEART", "K_SOCKET_REFRESH_NEW_DAY", "K_SOCKET_UNION_MAIL"})
        EXPECT_EQ(findAction(name), nullptr) << name;
    // Ids inside a block that the table skips have no constant.
    for (int id : {1032, 1035, 1312, 1407, 3339, 3361})
        EXPECT_TRUE(std::none_of(std::begin(kSocketActions), std::end(kSocketActions),
                                 [id](const SocketAction& a) { return a.id == id; }))
            << id;
}

TEST(SharedConstants, MatchTheServerAndTheTables) {
    EXPECT_EQ(K_CAR_NAME, "carName33211");
    EXPECT_EQ(K_BUILDING_NAME, "buildingName10566");
    EXPECT_EQ(CONFIG_SHEET_COUNT, 35);
    // The same id is reachable under two names, and the two must stay equal.
    EXPECT_EQ(K_ITEM_DIAMOND_ID, ItemType::DIAMOND);
    EXPECT_EQ(K_ITEM_COIN_ID, ItemType::COIN);
    EXPECT_DOUBLE_EQ(K_SOUND_BGM_VOLUME, 0.2);
    EXPECT_EQ(ScreenSize.width, 750.0f);
    EXPECT_EQ(ScreenSize.height, 1334.0f);
}

}  // namespace
