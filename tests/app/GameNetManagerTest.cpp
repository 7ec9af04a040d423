/*
 * Checks what GameNetManager sends for the request methods in a table: the action id and the
 * names, types and order of the fields. Each row pairs a sample call with the fields it should
 * produce, and one loop runs the rows against a test world that records requests. The other tests
 * cover what the table's ordinary numbers don't reach: empty lists, numbers too large for a 32-bit
 * field, repeated calls and the life of the single instance. fieldsOf turns a recorded request
 * into texts, so one comparison covers type and order as well as value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GameNetManager.h"
#include "support/TestWorld.h"

namespace {

using harbor::GameNetManager;
using Fields = std::vector<std::string>;

// One request method with a sample call and what it must send. Where a call takes several numbers
// they differ from one another, so two swapped arguments show up as wrong values.
struct Row {
    // Used for the failure trace alone. The method that runs is the one inside the lambda, so keep
    // the two in step by hand.
    const char* method;
    // Takes the manager as a parameter, so the table can be built without touching the singleton;
    // the test passes the instance in when it runs the row.
    std::function<void(GameNetManager&)> call;
    // Kept apart from fields because the loop appends it as the last text, which saves repeating
    // an ActionId entry in each row.
    int actionId;
    // The quotes matter as much as the order, and the type belongs to the method, not to the key:
    // requestGetChatUnion expects UNID as text, "812" in quotes, while requestChatUnion expects a
    // bare 813. Write order can also differ from argument order: requestSendChatFriend takes the
    // text first but writes FID before W.
    Fields fields;  // "KEY=7" for Int32, "KEY=\"7\"" for String, in write order; "ActionId" follows
};

// One row per request method, copied by hand from the request tables.
const std::vector<Row>& rows() {
    // Built on the first call and then shared, so rows() can return a reference and be called
    // again for the size check without building the list twice. Methods without arguments have an
    // empty field list and send just their ActionId. A zero argument is still written:
    // requestRefreshMarketGoods(0) expects STP=0.
    static const std::vector<Row> all = {
        // City, buildings and resources.
        {"requestSyncResource", [](auto& n) { n.requestSyncResource(); }, 1002, {}},
        {"requestBuildBuilding", [](auto& n) { n.requestBuildBuilding(11); }, 1003, {"POS=11"}},
        {"requestUpgradeBuilding", [](auto& n) { n.requestUpgradeBuilding(12); }, 1004, {"POS=12"}},
        {"requestMergeGround", [](auto& n) { n.requestMergeGround(13, 2); }, 1005, {"POS=13", "STEP=2"}},
        {"requestGetWorkingTechCD", [](auto& n) { n.requestGetWorkingTechCD(); }, 1006, {}},
        {"requestGetClickFetchInfo", [](auto& n) { n.requestGetClickFetchInfo(); }, 1013, {}},
        {"requestClickFetchResource",
         [](auto& n) { n.requestClickFetchResource(14, 30); },
         1014,
         {"POS=14", "NUM=30"}},
        {"requestUpgradePeriod", [](auto& n) { n.requestUpgradePeriod(); }, 1022, {}},
        {"requestEmployWorker", [](auto& n) { n.requestEmployWorker(15, 6); }, 1025, {"POS=15", "NUM=6"}},
        {"requestAccBuildBuildingByMoney",
         [](auto& n) { n.requestAccBuildBuildingByMoney(16); },
         1038,
         {"POS=16"}},
        {"requestEventReward", [](auto& n) { n.requestEventReward(501, 3); }, 1030, {"EID=501", "CI=3"}},
        // Tech, quests and achievements.
        {"requestStudyTech", [](auto& n) { n.requestStudyTech(3001); }, 1007, {"TCID=3001"}},
        {"requestUpSpeedStudyTech", [](auto& n) { n.requestUpSpeedStudyTech(3002); }, 1027, {"TCID=3002"}},
        {"requestGetMainQuestReward", [](auto& n) { n.requestGetMainQuestReward(70); }, 1026, {"STP=70"}},
        {"requestGetQuestReward", [](auto& n) { n.requestGetQuestReward(71, 4); }, 1028, {"TID=71", "STP=4"}},
        {"requestGetAchievedReward",
         [](auto& n) { n.requestGetAchievedReward(72, 5); },
         1029,
         {"AID=72", "STP=5"}},
        // Advisers and equipment.
        {"requestUpgradeAdviserSkill",
         [](auto& n) { n.requestUpgradeAdviserSkill(9001); },
         1008,
         {"UNIID=9001"}},
        {"requestUpgradeAdviser", [](auto& n) { n.requestUpgradeAdviser(9002); }, 1009, {"UNIID=9002"}},
        {"requestUpgradeAdviserTitle",
         [](auto& n) {
             // The list travels as one text field holding a JSON array without spaces, so {12, 40}
             // becomes "[12,40]". The single id before it stays a plain number in UNIID.
             n.requestUpgradeAdviserTitle(9003, {12, 40});
         },
         1010,
         {"UNIID=9003", "ML=\"[12,40]\""}},
        {"requestComposeAdviser",
         [](auto& n) { n.requestComposeAdviser(801, 2); },
         1011,
         {"GI=801", "NUM=2"}},
        {"requestRecruitAdviser", [](auto& n) { n.requestRecruitAdviser(2, 10); }, 1012, {"DT=2", "DC=10"}},
        {"requestEmployAdviser",
         [](auto& n) {
             // Here UNIID carries the list as text, while in the adviser upgrade requests the same
             // key is a bare number. 40, 12, 7 is not in numeric order, so the row also shows that
             // the caller's order is kept.
             n.requestEmployAdviser(17, {40, 12, 7});
         },
         1023,
         {"POS=17", "UNIID=\"[40,12,7]\""}},
        {"requestDecomposeAdviser",
         [](auto& n) { n.requestDecomposeAdviser({9004}); },
         1024,
         {"UNIID=\"[9004]\""}},
        {"requestComposeEquipment",
         [](auto& n) { n.requestComposeEquipment(601, 3); },
         1015,
         {"EQPID=601", "NUM=3"}},
        {"requestPutOnEquipment",
         [](auto& n) { n.requestPutOnEquipment(9005, 602); },
         1016,
         {"UNIID=9005", "EQPID=602"}},
        {"requestTakeOffEquipment",
         [](auto& n) { n.requestTakeOffEquipment(9006, 603); },
         1017,
         {"UNIID=9006", "EQPID=603"}},
        {"requestTakeOffAllEquipment",
         [](auto& n) { n.requestTakeOffAllEquipment(9007); },
         1018,
         {"UNIID=9007"}},
        {"requestPutOnAllEquipment", [](auto& n) { n.requestPutOnAllEquipment(9008); }, 1019, {"UNIID=9008"}},
        // Items, shops and market.
        {"requestSellItem", [](auto& n) { n.requestSellItem(101, 25); }, 1020, {"IID=101", "NUM=25"}},
        {"requestBuyShopItem", [](auto& n) { n.requestBuyShopItem(5001, 1); }, 1021, {"SPID=5001", "NUM=1"}},
        {"requestRmbRecharge", [](auto& n) { n.requestRmbRecharge(5101); }, 1031, {"SHID=5101"}},
        {"requestGetMarketGoodsList", [](auto& n) { n.requestGetMarketGoodsList(1); }, 1033, {"STP=1"}},
        {"requestRefreshMarketGoods", [](auto& n) { n.requestRefreshMarketGoods(0); }, 1034, {"STP=0"}},
        {"requestGetItem_GM", [](auto& n) { n.requestGetItem_GM(201, 999); }, 6666, {"IID=201", "NUM=999"}},
        // Mail.
        {"requestGetMailList", [](auto& n) { n.requestGetMailList(); }, 1401, {}},
        {"requestOpenMail", [](auto& n) { n.requestOpenMail(31); }, 1402, {"MID=31"}},
        {"requestGetMailReward", [](auto& n) { n.requestGetMailReward(32); }, 1403, {"MID=32"}},
        {"requestDeleteMail", [](auto& n) { n.requestDeleteMail(33); }, 1404, {"MID=33"}},
        {"requestDeleteAllOpenMail", [](auto& n) { n.requestDeleteAllOpenMail(); }, 1405, {}},
        {"requestGetAllMailReward", [](auto& n) { n.requestGetAllMailReward(); }, 1406, {}},
        // Friends.
        {"requestMyFriendsList", [](auto& n) { n.requestMyFriendsList(); }, 1202, {}},
        {"requestApplyFriendsList", [](auto& n) { n.requestApplyFriendsList(); }, 1203, {}},
        {"requestRecommondFriendsList", [](auto& n) { n.requestRecommondFriendsList(); }, 1210, {}},
        {"requestAddFriend", [](auto& n) { n.requestAddFriend(70001); }, 1201, {"FUID=70001"}},
        {"requestAgreeAddFriend", [](auto& n) { n.requestAgreeAddFriend(70002); }, 1204, {"FUID=70002"}},
        {"requestRefuseAddFriend", [](auto& n) { n.requestRefuseAddFriend(70003); }, 1205, {"FUID=70003"}},
        {"requestExtraFindFriend", [](auto& n) { n.requestExtraFindFriend(70004); }, 1211, {"FUID=70004"}},
        {"requestDeleteMyFriend", [](auto& n) { n.requestDeleteMyFriend(70005); }, 1206, {"FUID=70005"}},
        {"requestSendHeart", [](auto& n) { n.requestSendHeart(70006); }, 1207, {"FUID=70006"}},
        {"requestGetHeart", [](auto& n) { n.requestGetHeart(70007); }, 1209, {"FUID=70007"}},
        {"requestGetAndSendAllHeart", [](auto& n) { n.requestGetAndSendAllHeart(); }, 1208, {}},
        // Union.
        {"requestCreateUnion",
         [](auto& n) { n.requestCreateUnion("长风", "一起发财", 1, 3); },
         1301,
         {"UN=\"长风\"", "DES=\"一起发财\"", "FID=1", "LL=3"}},
        {"requestGetUnionInfo", [](auto& n) { n.requestGetUnionInfo(801); }, 1306, {"UNID=801"}},
        {"requesChangeUnionInfo",
         [](auto& n) { n.requesChangeUnionInfo(802, "notice", 4); },
         1305,
         {"UNID=802", "DES=\"notice\"", "LL=4"}},
        {"requestGetUnionList", [](auto& n) { n.requestGetUnionList(); }, 1307, {}},
        {"requestJoinInUnion", [](auto& n) { n.requestJoinInUnion(803); }, 1302, {"UNID=803"}},
        {"requestCancleJoinInUnion", [](auto& n) { n.requestCancleJoinInUnion(804); }, 1309, {"UNID=804"}},
        {"requestLeaveUnion", [](auto& n) { n.requestLeaveUnion(805); }, 1303, {"UNID=805"}},
        {"requestDissolutionUnion", [](auto& n) { n.requestDissolutionUnion(806); }, 1304, {"UNID=806"}},
        {"requestAgreeOtherJoinInUnion",
         [](auto& n) { n.requestAgreeOtherJoinInUnion(807, 70008); },
         1308,
         {"UNID=807", "APID=70008"}},
        {"requestRefuseOtherJoinInUnion",
         [](auto& n) { n.requestRefuseOtherJoinInUnion(808, 70009); },
         1313,
         {"UNID=808", "APID=70009"}},
        {"requestChangeProfessionInUnion",
         [](auto& n) { n.requestChangeProfessionInUnion(809, 70010, 2); },
         1310,
         {"UNID=809", "USID=70010", "ML=2"}},
        {"requestKickMemberInUnion",
         [](auto& n) { n.requestKickMemberInUnion(810, 70011); },
         1311,
         {"UNID=810", "USID=70011"}},
        {"requestExactFindUnion", [](auto& n) { n.requestExactFindUnion(811); }, 1314, {"UNID=811"}},
        {"requestUnionSignIn", [](auto& n) { n.requestUnionSignIn(); }, 1315, {}},
        {"requestUnionDonate", [](auto& n) { n.requestUnionDonate(2); }, 1316, {"DID=2"}},
        {"unionInvestProject", [](auto& n) { n.unionInvestProject(3); }, 1317, {"IID=\"3\""}},
        {"requestGetRedPackageList", [](auto& n) { n.requestGetRedPackageList(); }, 1318, {}},
        {"requestGetRedPackagePlayersList",
         [](auto& n) { n.requestGetRedPackagePlayersList(55); },
         1319,
         {"RUID=55"}},
        {"requestOpenPackagePlayers", [](auto& n) { n.requestOpenPackagePlayers(56); }, 1320, {"RUID=56"}},
        // Chat.
        {"requestGetChatPublic", [](auto& n) { n.requestGetChatPublic(); }, 2000, {}},
        {"requestChatPublic", [](auto& n) { n.requestChatPublic("你好"); }, 2001, {"W=\"你好\""}},
        {"requestGetChatUnion", [](auto& n) { n.requestGetChatUnion(812); }, 2002, {"UNID=\"812\""}},
        {"requestChatUnion", [](auto& n) { n.requestChatUnion("hi", 813); }, 2003, {"W=\"hi\"", "UNID=813"}},
        {"requestGetChatFriend", [](auto& n) { n.requestGetChatFriend(); }, 2004, {}},
        {"requestSendChatFriend",
         [](auto& n) { n.requestSendChatFriend("yo", 70012); },
         2005,
         {"FID=70012", "W=\"yo\""}},
        {"requestGetChatRecruit", [](auto& n) { n.requestGetChatRecruit(); }, 2006, {}},
        {"requestChatRecruit", [](auto& n) { n.requestChatRecruit("join us"); }, 2007, {"W=\"join us\""}},
    };
    return all;
}

// For requestMergeGround(13, 2) the loop expects one request with POS=13, STEP=2 and
// ActionId=1005, in that order. Whole lists are compared, so an extra, missing or moved field
// fails the row just as a wrong value does.
TEST(GameNetManager, EveryMethodWritesItsActionFieldsInOrderWithActionIdLast) {
    testing_world::TestWorld world;
    for (const Row& row : rows()) {
        // Adds the method name to any failure in this pass; the checks below are shared by the
        // rows and would not tell which one failed.
        SCOPED_TRACE(row.method);
        // Leaves just this row's request to be counted, so index 0 below is the one it sent.
        world.clearSent();
        row.call(*GameNetManager::getInstance());
        // Guards the sent()[0] below. ASSERT leaves the test, so rows after this failure don't
        // run, whereas a field mismatch lets the loop go on.
        ASSERT_EQ(world.sent().size(), 1u);
        // A copy, because the table is const and shared, and the ActionId text added next must not
        // end up in it.
        Fields expected = row.fields;
        expected.push_back("ActionId=" + std::to_string(row.actionId));
        EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]), expected);
    }
    // Pins the number of rows, so one that gets lost is noticed. Change it whenever a row is added
    // or removed.
    EXPECT_EQ(rows().size(), 78u);
}

// An empty list still sends its field, as the two-character text [], rather than leaving the key
// out or refusing the call.
TEST(GameNetManager, GuidListsAreJsonArraysEvenWhenEmpty) {
    testing_world::TestWorld world;
    auto* net = GameNetManager::getInstance();
    net->requestEmployAdviser(3, {});
    net->requestUpgradeAdviserTitle(1, {});
    net->requestDecomposeAdviser({4000000000LL});  // a list is text, so no 32-bit limit applies
    // Nothing is cleared between the calls, so the three requests are read back by index in the
    // order of the calls.
    ASSERT_EQ(world.sent().size(), 3u);
    // The second index follows the write order: the list comes after POS here and after UNIID in
    // the title request, so it is at 1, while the decompose request has it first, at 0.
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0])[1], "UNIID=\"[]\"");
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[1])[1], "ML=\"[]\"");
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[2])[0], "UNIID=\"[4000000000]\"");
}

// A number field takes INT32_MIN to INT32_MAX inclusive. One step beyond either end makes the
// method log the field with its value and send nothing. Narrowing the number instead would turn
// 2147483648 into -2147483648 and so name a different id.
TEST(GameNetManager, ValuesOutsideThirtyTwoBitsAreRefusedAndNothingIsSent) {
    testing_world::TestWorld world;
    auto* net = GameNetManager::getInstance();
    // Widened before the addition, since INT32_MAX + 1 in plain int would be signed overflow. The
    // two values are 2147483648 and -2147483649.
    const int64_t over = int64_t{INT32_MAX} + 1;
    const int64_t under = int64_t{INT32_MIN} - 1;
    struct Case {
        std::function<void()> call;
        // Matched as a part of the log. The first two cases give the full sentence; the rest stop
        // after the value.
        const char* logged;
    };
    // The cases cover both ends, and also a field that isn't the first: in requestMergeGround(1,
    // over) POS fits and STEP doesn't, and the whole request is refused rather than sent with POS
    // alone. requestChatUnion does the same with a number behind a text, requestEmployAdviser with
    // one ahead of a list. The lambdas refer to the locals net, over and under, so the array must
    // not outlive this test body.
    const Case refused[] = {
        {[&] { net->requestBuildBuilding(over); },
         "GameNetManager:requestBuildBuilding refused: POS = 2147483648 does not fit a signed 32-bit field"},
        {[&] { net->requestExtraFindFriend(under); },
         "GameNetManager:requestExtraFindFriend refused: FUID = -2147483649 does not fit a signed 32-bit "
         "field"},
        {[&] { net->requestMergeGround(1, over); }, "requestMergeGround refused: STEP = 2147483648"},
        {[&] { net->requestChatUnion("w", over); }, "requestChatUnion refused: UNID = 2147483648"},
        {[&] { net->requestEmployAdviser(under, {1}); }, "requestEmployAdviser refused: POS = -2147483649"},
    };
    for (const auto& c : refused) {
        // Keeps messages of earlier cases out of the check below.
        world.log().clear();
        c.call();
        // The recorded requests are not cleared in this loop, so the check covers the earlier
        // cases too, and the request made after the loop is the first one recorded.
        EXPECT_TRUE(world.sent().empty()) << c.logged;
        EXPECT_TRUE(world.log().contains(c.logged)) << c.logged;
    }
    // The limits themselves pass, both of them in one request.
    net->requestMergeGround(INT32_MAX, INT32_MIN);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (Fields{"POS=2147483647", "STEP=-2147483648", "ActionId=1005"}));
}

// The second call sends as well, although its arguments equal those of the first. Repeats of this
// request are not merged here, so a caller that wants a single one has to hold back the second
// itself, as FriendsManager does when a player is asked twice.
TEST(GameNetManager, EqualCallsSendEqualRequestsEachTime) {
    testing_world::TestWorld world;
    auto* net = GameNetManager::getInstance();
    net->requestClickFetchResource(5, 2);
    net->requestClickFetchResource(5, 2);
    ASSERT_EQ(world.sent().size(), 2u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]), testing_world::fieldsOf(world.sent()[1]));
}

// Makes no test world, as nothing is sent.
TEST(GameNetManager, MakesItselfOnFirstUseAndAnewAfterDestroy) {
    GameNetManager* first = GameNetManager::getInstance();
    EXPECT_EQ(GameNetManager::getInstance(), first);
    // Treat first as dangling from here on. The new pointer isn't compared with it, because a new
    // object may be given the old address; a non-null result is what can be relied on.
    GameNetManager::destroyInstance();
    EXPECT_NE(GameNetManager::getInstance(), nullptr);
}

}  // namespace
