/*
 * Expands one list of actions twice, into a named int constant for each action and into a table of
 * name and id rows, so that the two cannot drift apart. Compile-time checks then hold the table to
 * its size, refuse repeated ids and keep the separately declared friend pushes clear of it. The
 * remaining constants are plain values with no checks between them. ScreenSize is the one object
 * defined elsewhere, in CommonDef.cpp, from the screen width and height given here.
 */
#pragma once
#include <cstddef>
#include <string_view>

// The vocabulary the whole client shares: the server's action ids, sound volumes, sizes, counts,
// tags and depths of the city map and some screens, two item ids and two node names.

namespace harbor {

// Every server action with its id. One list serves the constants and the table below.
#define HARBOR_SOCKET_ACTIONS(X)                    \
    X(K_SOCKET_SHAKEHAND_GAME, 1001)                \
    X(K_SOCKET_SYNC_RESOURCE, 1002)                 \
    X(K_SOCKET_BUILD_BUILDING, 1003)                \
    X(K_SOCKET_UPGRADE_BUILDING, 1004)              \
    X(K_SOCKET_MERGE_GROUND, 1005)                  \
    X(K_SOCKET_GET_WORKING_TECH_BUILDING, 1006)     \
    X(K_SOCKET_STUDY_TECH, 1007)                    \
    X(K_SOCKET_UPGRADE_ADVISER_SKILL, 1008)         \
    X(K_SOCKET_UPGRADE_ADVISER, 1009)               \
    X(K_SOCKET_UPGRADE_ADVISER_TITLE, 1010)         \
    X(K_SOCKET_COMPOSE_ADVISER, 1011)               \
    X(K_SOCKET_RECRUIT_ADVISER, 1012)               \
    X(K_SOCKET_GET_CLICK_FETCH_INFO, 1013)          \
    X(K_SOCKET_CLICK_FETCH, 1014)                   \
    X(K_SOCKET_COMPOSE_EQUIPMENT, 1015)             \
    X(K_SOCKET_PUT_ON_EQUIPMENT, 1016)              \
    X(K_SOCKET_TAKE_OFF_EQUIPMENT, 1017)            \
    X(K_SOCKET_TAKE_OFF_ALL_EQUIPMENT, 1018)        \
    X(K_SOCKET_PUT_ON_ALL_EQUIPMENT, 1019)          \
    X(K_SOCKET_SELL_ITEM, 1020)                     \
    X(K_SOCKET_SHOP_BUY, 1021)                      \
    X(K_SOCKET_UPGRADE_PERIOD, 1022)                \
    X(K_SOCKET_EMPLOY_ADVISER, 1023)                \
    X(K_SOCKET_DECOMPOSE_ADVISER, 1024)             \
    X(K_SOCKET_EMPLOY_WORKER, 1025)                 \
    X(K_SOCKET_GET_MAIN_QUEST_REWARD, 1026)         \
    X(K_SOCKET_UPSPEED_TECH_STUDY, 1027)            \
    X(K_SOCKET_REQUEST_GET_QUEST_REWARD, 1028)      \
    X(K_SOCKET_REQUEST_GET_ACHIEVED_REWARD, 1029)   \
    X(K_SOCKET_EVENT_REWARD, 1030)                  \
    X(K_SOCKET_RECHARGE_SHOP, 1031)                 \
    X(K_SOCKET_GET_MARKET_GOODS_LIST, 1033)         \
    X(K_SOCKET_REFRESH_MARKET_GOODS, 1034)          \
    X(K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY, 1038)   \
    X(K_SOCKET_REQUEST_ADD_FRIEND, 1201)            \
    X(K_SOCKET_REQUEST_GET_FRIENDS_LIST, 1202)      \
    X(K_SOCKET_REQUEST_GET_APPLY_LIST, 1203)        \
    X(K_SOCKET_REQUEST_AGREE_ADD_FRIEND, 1204)      \
    X(K_SOCKET_REQUEST_REFUSE_ADD_FRIEND, 1205)     \
    X(K_SOCKET_REQUEST_DELETE_FRIEND, 1206)         \
    X(K_SOCKET_SEND_FRIEND_HEART, 1207)             \
    X(K_SOCKET_SEND_AND_GET_ALL_HEART, 1208)        \
    X(K_SOCKET_GET_FRIEND_HEART, 1209)              \
    X(K_SOCKET_GET_RECOMMENT_LIST, 1210)            \
    X(K_SOCKET_EXACT_FIND_FRIEND, 1211)             \
    X(K_SOCKET_UNION_CREATE, 1301)                  \
    X(K_SOCKET_UNION_JOIN_IN, 1302)                 \
    X(K_SOCKET_UNION_LEAVE, 1303)                   \
    X(K_SOCKET_UNION_DISSOLUTION, 1304)             \
    X(K_SOCKET_UNION_CHANGE_INFO, 1305)             \
    X(K_SOCKET_UNION_GET_INFO, 1306)                \
    X(K_SOCKET_GET_UNION_LIST, 1307)                \
    X(K_SOCKET_BE_AGREED_JOIN_UNION, 1308)          \
    X(K_SOCKET_UNION_CANCLE_JOIN_REQUEST, 1309)     \
    X(K_SOCKET_UNION_CHANGE_PROFESSION, 1310)       \
    X(K_SOCKET_UNION_KICK_MEMBER, 1311)             \
    X(K_SOCKET_UNION_REFUSE_JOIN_REQUEST, 1313)     \
    X(K_SOCKET_EXACT_FIND_UNION, 1314)              \
    X(K_SOCKET_UNION_SIGNIN, 1315)                  \
    X(K_SOCKET_UNION_DONATE, 1316)                  \
    X(K_SOCKET_UNION_INVEST, 1317)                  \
    X(K_SOCKET_REQ_RED_PACKAGE_LIST, 1318)          \
    X(K_SOCKET_REQ_RED_PACKAGE_PLAYERS_LIST, 1319)  \
    X(K_SOCKET_OPEN_RED_PACKAGE, 1320)              \
    X(K_SOCKET_GET_MAIL_LIST, 1401)                 \
    X(K_SOCKET_OPEN_MAIL, 1402)                     \
    X(K_SOCKET_GET_MAIL_REWARD, 1403)               \
    X(K_SOCKET_DELETE_MAIL, 1404)                   \
    X(K_SOCKET_DELETE_ALL_OPEN_MAIL, 1405)          \
    X(K_SOCKET_GET_ALL_MAIL_REWARD, 1406)           \
    X(K_SOCKET_GET_NEW_MAIL, 1410)                  \
    X(K_SOCKET_GET_PUBLIC_CHAT_LIST, 2000)          \
    X(K_SOCKET_SEND_PUBLIC_CHAT, 2001)              \
    X(K_SOCKET_GET_UNION_CHAT_LIST, 2002)           \
    X(K_SOCKET_SEND_UNION_CHAT, 2003)               \
    X(K_SOCKET_GET_FRIEND_CHAT_LIST, 2004)          \
    X(K_SOCKET_SEND_FRIEND_CHAT, 2005)              \
    X(K_SOCKET_GET_RECRUIT_CHAT_LIST, 2006)         \
    X(K_SOCKET_SEND_RECRUIT_CHAT, 2007)             \
    X(K_SOCKET_NEW_DAY_COME, 3330)                  \
    X(K_SOCKET_CHANGE_BAG_ITEM, 3333)               \
    X(K_SOCKET_STUDY_TECH_OVER, 3334)               \
    X(K_SOCKET_BUILDING_FINISH, 3335)               \
    X(K_SOCKET_GET_ADVISER, 3336)                   \
    X(K_SOCKET_RECEIVE_SHOP_RECORD, 3337)           \
    X(K_SOCKET_RECEIVE_QUEST_ITEM_RECORD, 3338)     \
    X(K_SOCKET_RECEIVED_QUEST_PROGRESS, 3340)       \
    X(K_SOCKET_RECEIVED_UNION_DISSOLUTION, 3342)    \
    X(K_SOCKET_RECEIVED_AGREE_JOIN_UNION, 3343)     \
    X(K_SOCKET_RECEIVED_KICK_OUT_UNION, 3344)       \
    X(K_SOCKET_RECEIVED_TITLE_CHANGE_UNION, 3345)   \
    X(K_SOCKET_RECEIVED_LOG_UNION, 3346)            \
    X(K_SOCKET_RECEIVED_BE_REFUSE_JOIN_UNION, 3347) \
    X(K_SOCKET_RECEIVED_PUBLIC_MESSAGE, 3355)       \
    X(K_SOCKET_RECEIVED_UNION_MESSAGE, 3356)        \
    X(K_SOCKET_RECEIVED_FRIEND_MESSAGE, 3358)       \
    X(K_SOCKET_RECEIVED_RECRUIT_MESSAGE, 3359)      \
    X(K_SOCKET_RECEIVED_MAIL, 3360)                 \
    X(K_SOCKET_RECEIVED_MONTH_CARD, 3362)           \
    X(K_SOCKET_GET_SHOPITEM, 6666)

// Turns a list entry into a constant: X(K_SOCKET_SHOP_BUY, 1021) becomes an inline constexpr int
// K_SOCKET_SHOP_BUY equal to 1021. Being inline, it can be defined in this header and included by
// many source files without duplicate definitions.
#define HARBOR_DEFINE_SOCKET_ACTION(name, id) inline constexpr int name = id;
// A new action goes into the list, not here. Each list line but the last must end in a backslash,
// or the macro stops early.
HARBOR_SOCKET_ACTIONS(HARBOR_DEFINE_SOCKET_ACTION)
#undef HARBOR_DEFINE_SOCKET_ACTION

struct SocketAction {
    // The constant's own spelling, made by the # operator. It views a string literal, so it stays
    // valid for the whole run.
    std::string_view name;
    int id;
};

// The action table, in id order within each block.
inline constexpr SocketAction kSocketActions[] = {
#define HARBOR_SOCKET_ACTION_ROW(name, id) {#name, id},
    HARBOR_SOCKET_ACTIONS(HARBOR_SOCKET_ACTION_ROW)
#undef HARBOR_SOCKET_ACTION_ROW
};

namespace detail {
// Compares every pair of rows once, since j starts after i: 4950 comparisons for 100 rows. It runs
// in the static_assert below, so a repeated id stops the build and costs nothing at run time.
constexpr bool socketActionIdsDiffer() {
    // Taken from the array itself, so added rows are covered without a change here.
    constexpr size_t n = sizeof(kSocketActions) / sizeof(kSocketActions[0]);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (kSocketActions[i].id == kSocketActions[j].id) return false;
    return true;
}
}  // namespace detail
// Adding or removing an action means changing this number as well; the check makes a row lost or
// gained by accident stop the build.
static_assert(sizeof(kSocketActions) / sizeof(kSocketActions[0]) == 100,
              "the action table holds 100 actions");
// Messages are dispatched by id alone, so two actions with one id could not be told apart by their
// observers.
static_assert(detail::socketActionIdsDiffer(), "two actions share an id");

// Friend pushes the server sends outside the action table. The ids are ours, kept here only.
inline constexpr int K_SOCKET_RECEIVED_APPLY_ADD_FRIEND = 3339;  // someone asks to be a friend
// Uses the gap between 3340 and 3342 in the table.
inline constexpr int K_SOCKET_RECEIVED_AGREE_ADD_FRIEND = 3341;  // a player accepted the request
inline constexpr int K_SOCKET_RECEIVED_FRIEND_HEART = 3348;      // a friend sent a heart

namespace detail {
// Tells whether the table leaves an id unused: 3339 is free, while 3340 is taken by
// K_SOCKET_RECEIVED_QUEST_PROGRESS. It looks at the table only, not at constants declared outside
// it.
constexpr bool socketActionIdIsFree(int id) {
    for (const SocketAction& action : kSocketActions)
        if (action.id == id) return false;
    return true;
}
}  // namespace detail
// Stops the build if an action added to the list takes one of these three ids. A further push
// needs its own term here, and its id must also differ from the other pushes, which are not
// compared with each other.
static_assert(detail::socketActionIdIsFree(K_SOCKET_RECEIVED_APPLY_ADD_FRIEND) &&
                  detail::socketActionIdIsFree(K_SOCKET_RECEIVED_AGREE_ADD_FRIEND) &&
                  detail::socketActionIdIsFree(K_SOCKET_RECEIVED_FRIEND_HEART),
              "a friend push shares an id with the action table");

// Sound volumes (0 to 1).
inline constexpr double K_SOUND_BGM_VOLUME = 0.2;
// The effects play at full volume, five times the figure for the background music.
inline constexpr double K_SOUND_BUTTON_VOLUME = 1.0;
inline constexpr double K_SOUND_BUILDING_DETAIL_VOLUME = 1.0;
inline constexpr double K_SOUND_EVENT_VOLUME = 1.0;
inline constexpr double K_SOUND_HAMMER_VOLUME = 1.0;
inline constexpr double K_SOUND_FIREWORK_VOLUME = 1.0;
inline constexpr double K_SOUND_GOV_CLICK = 1.0;

// Counts, sizes (points), tags and depth.
inline constexpr int CONFIG_SHEET_COUNT = 35;  // table-loading steps; the host keeps the same count
// BuildBaseSheet has its own kPreBuildSlots, also 5, which decides how many id and level pairs are
// read from a row. Changing this constant alone does not change the table layout.
inline constexpr int K_PRE_BUILDING_MAX = 5;
inline constexpr int MAP_SIZE = 250;
// A production figure of 20 therefore means 4 per second; divide by this before using a figure as
// a rate.
inline constexpr int MAP_RESOURCE_PRODUCE_INTERVAL = 5;  // production figures are amounts per 5 s
inline constexpr int COMPOSE_NEED_COUNT = 3;
inline constexpr int K_STANDARD_BUILDING_WIDTH = 375;
// An item at y 300 gets 7700 and one at y 1200 gets 6800, so a smaller y gives a higher order. A y
// above 8000 would turn the order negative.
inline constexpr int K_MAX_MAP_HEIGHT = 8000;  // z-order of a map item is this minus its y
inline constexpr int K_CSB_ACTION_TAG = 9532;

// Layout of the period-upgrade screens.
inline constexpr int K_UPGRADE_PERIOD_SPEC_SV_WIDTH = 660;
inline constexpr int K_UPGRADE_PERIOD_SPEC_SV_HEIGHT = 730;
inline constexpr int K_UPGRADE_PERIOD_SPEC_TITLE_HEIGHT = 90;
inline constexpr int K_UPGRADE_PERIOD_SPEC_INTERVAL_HEIGHT = 40;
inline constexpr int K_UPGRADE_PERIOD_SPEC_TOP = 30;
inline constexpr int K_UPGRADE_PERIOD_ACHIEVEMENT_SV_WIDTH = 660;
inline constexpr int K_UPGRADE_PERIOD_ACHIEVEMENT_SV_HEIGHT = 580;

// Item ids and node names.
inline constexpr int K_ITEM_DIAMOND_ID = 1;
// The same id as ItemType::COIN, as the diamond id above equals ItemType::DIAMOND. The values are
// written in both headers, so a change has to be made in both.
inline constexpr int K_ITEM_COIN_ID = 2;
inline constexpr std::string_view K_BUILDING_NAME = "buildingName10566";
inline constexpr std::string_view K_CAR_NAME = "carName33211";

// Kept with the others, read nowhere.
inline constexpr int K_GIRL_CELL_HEIGHT = 371;
// Becomes the width of ScreenSize, and the height below becomes its height.
inline constexpr int K_SCREEN_WIDTH = 750;
inline constexpr int K_SCREEN_HEIGHT = 1334;
inline constexpr int K_ADVISER_CELL_WIDTH = 236;
inline constexpr int K_ADVISER_CELL_HEIGHT1 = 362;
inline constexpr int K_ADVISER_CELL_HEIGHT2 = 420;
inline constexpr int PosZ_COMMON_REWARD = 500;
inline constexpr int PosZ_ITEM_INFO = 510;

// Stays an aggregate so that ScreenSize can be set with a braced width and height. Both come from
// constants, so ScreenSize already has its values before any dynamic initialisation in other files
// reads it.
struct WindowSize {
    float width = 0;
    float height = 0;
};

// The window size when the constants were set up; not updated if the window changes later.
extern const WindowSize ScreenSize;

}  // namespace harbor
