/*
 * Drives FriendsManager through its own requests and through server messages fed to a test world,
 * then checks the records, lists and counters it keeps. The helpers build message texts,
 * world.deliver hands one over with its action id, and world.sent or sentActions shows what the
 * client sent in answer. Steps within a test build on the state left by earlier ones, so their
 * order matters. The last test starts a world of its own, because the settings table has to be in
 * place before the client starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/FriendsManager.h"
#include "host/UIManager.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::fieldsOf;

constexpr const char* kAskedToast = "请求成功，请耐心等待";

// The name goes into the JSON unescaped, so pass text without quotes or backslashes. The other
// fields are fixed, and the list test checks them on the parsed friend.
std::string player(int64_t uid, const std::string& name) {
    return R"({"UID":)" + std::to_string(uid) + R"(,"L":21,"UN":")" + name + R"(","UI":4,"IF":2,"VIP":3})";
}

std::string listReply(int actionId, const std::vector<std::string>& players) {
    std::string list;
    // A comma goes before a player once the list holds something; no players at all gives "FL":[].
    for (const std::string& p : players) list += (list.empty() ? "" : ",") + p;
    return R"({"ActionId":)" + std::to_string(actionId) + R"(,"FL":[)" + list + "]}";
}

// fuid is pasted in as it stands, so the caller picks the JSON type: 40001 becomes a number, and
// the same digits with quotes around them a string. The tests send both forms, and the manager
// must take either.
std::string withFriend(int actionId, const std::string& fuid, int ret = 1) {
    return R"({"ActionId":)" + std::to_string(actionId) + R"(,"ret":)" + std::to_string(ret) + R"(,"FUID":)" +
           fuid + "}";
}

std::vector<int64_t> idsOf(const std::vector<MyFriend>& list) {
    std::vector<int64_t> out;
    for (const MyFriend& f : list) out.push_back(f._friendUserId);
    return out;
}

class FriendsState : public testing_world::ClientFixture {
  protected:
    // Clears earlier traffic and toasts first, so what a test reads afterwards comes from these
    // two requests. Records and requests still waiting for a reply are left alone, which later
    // steps rely on.
    void askTwice(int64_t userId) {
        world.clearSent();
        host::UIManager::getInstance()->clearToasts();
        friends.requestAddFriend(userId);
        friends.requestAddFriend(userId);
    }

    // Bound after the base fixture is constructed. gtest makes a fresh fixture for each test, so
    // the instance is looked up anew each time.
    FriendsManager& friends = *FriendsManager::getInstance();
};

// Asking marks the player at once, before a reply. While the mark stands, a further ask still
// shows the toast but sends nothing.
TEST_F(FriendsState, AskingTwiceToastsTwiceAndSendsOnce) {
    askTwice(70001);
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{kAskedToast, kAskedToast}));
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (std::vector<std::string>{"FUID=70001", "ActionId=1201"}));
    EXPECT_TRUE(friends.checkApplyOtherRecord(70001));
    EXPECT_FALSE(friends.checkApplyOtherRecord(70002));

    // A successful reply keeps the record; the player's acceptance lifts it and asks for the
    // friend list.
    world.deliver(R"({"ActionId":1201,"ret":1})", 1201);
    askTwice(70001);
    EXPECT_TRUE(world.sent().empty());
    // The id arrives as a JSON string here and must still match the record made from the number
    // 70001.
    world.deliver(withFriend(K_SOCKET_RECEIVED_AGREE_ADD_FRIEND, "\"70001\""),
                  K_SOCKET_RECEIVED_AGREE_ADD_FRIEND);
    EXPECT_EQ(world.sentActions(), std::vector<int>{1202});
    EXPECT_FALSE(friends.checkApplyOtherRecord(70001));
    // at() throws for a missing key, so this also shows that the entry stays in the map as false
    // instead of being erased.
    EXPECT_EQ(friends.getApplyOtherRecordsMap().at(70001), false);
    // This request is left unanswered, so 70001 is at the head of the queue when the next replies
    // come.
    askTwice(70001);
    EXPECT_EQ(world.sentActions(), std::vector<int>{1201});

    // A refused request (each reply answers the oldest request still open) may be sent again.
    askTwice(70002);
    askTwice(70003);
    // The replies name no player. With 70001, 70002 and 70003 open in that order, ret 1 settles
    // the first, ret 6 refuses the second, and 70003 goes on waiting.
    world.deliver(R"({"ActionId":1201,"ret":1})", 1201);  // 70001's
    world.deliver(R"({"ActionId":1201,"ret":6})", 1201);  // 70002's
    EXPECT_FALSE(friends.checkApplyOtherRecord(70002));
    EXPECT_TRUE(friends.checkApplyOtherRecord(70003));
    // Joins the queue behind 70003, so the open requests are now 70003 and then 70002.
    askTwice(70002);
    EXPECT_EQ(world.sentActions(), std::vector<int>{1201});
    // The two open requests succeed; a reply with none open changes nothing.
    world.deliver(R"({"ActionId":1201,"ret":1})", 1201);
    world.deliver(R"({"ActionId":1201,"ret":1})", 1201);
    world.deliver(R"({"ActionId":1201,"ret":0})", 1201);
    EXPECT_TRUE(friends.checkApplyOtherRecord(70002));
    EXPECT_TRUE(friends.checkApplyOtherRecord(70003));
}

TEST_F(FriendsState, HeartsAndTheirCounts) {
    // One message to deliver, with the flags and the day's count expected after it. Records carry
    // over from step to step.
    struct Step {
        std::string message;
        int actionId;
        int64_t friendId;  // the record looked at afterwards
        bool sent, given, collected;
        int countToday;
    };
    const int heartPush = K_SOCKET_RECEIVED_FRIEND_HEART;
    const std::vector<Step> steps = {
        {withFriend(1207, "40001", 0), 1207, 40001, false, false, false, 0},
        {withFriend(1207, "40001"), 1207, 40001, true, false, false, 0},
        {withFriend(heartPush, "40002"), heartPush, 40002, false, true, false, 0},
        {withFriend(1209, "40002", 0), 1209, 40002, false, true, false, 0},
        {withFriend(1209, "\"40002\""), 1209, 40002, false, true, true, 1},
        {withFriend(heartPush, "40003"), heartPush, 40003, false, true, false, 1},
        {withFriend(heartPush, "40004"), heartPush, 40004, false, true, false, 1},
        // All at once: every heart record is sent a heart; 40003 and 40004 are collected, 40002
        // was already.
        {R"({"ActionId":1208,"ret":0})", 1208, 40003, false, true, false, 1},
        {R"({"ActionId":1208,"ret":1})", 1208, 40003, true, true, true, 3},
    };
    for (const Step& s : steps) {
        world.deliver(s.message, s.actionId);
        // Looking up a missing record creates it, so friendId has to be one that a message has
        // already named, or the size check after the loop would no longer hold.
        const MyFriend& heart = friends.getMyFriendHeartDataByFriendId(s.friendId);
        EXPECT_EQ(heart._friendUserId, s.friendId);
        EXPECT_EQ(heart._bSendHimHeart, s.sent) << s.message;
        EXPECT_EQ(heart._bGiveMeheart, s.given) << s.message;
        EXPECT_EQ(heart._bGetHisHeart, s.collected) << s.message;
        // The count follows hearts collected, not hearts sent or received: 40002 makes it 1, then
        // 40003 and 40004 together make it 3.
        EXPECT_EQ(friends._getHeartCountToday, s.countToday) << s.message;
    }
    EXPECT_TRUE(friends.getMyFriendHeartDataByFriendId(40001)._bSendHimHeart);
    EXPECT_TRUE(friends.getMyFriendHeartDataByFriendId(40002)._bSendHimHeart);
    EXPECT_EQ(friends._myFriendsHeartDataMap.size(), 4u) << "friends without a record stay untouched";

    // A record asked for is made, all false, and kept; also for an id written as text.
    EXPECT_FALSE(friends.getMyFriendHeartDataByFriendId(90001)._bGiveMeheart);
    EXPECT_EQ(friends.getMyFriendHeartDataByFriendId("90002")->_friendUserId, 90002);
    EXPECT_EQ(friends.getMyFriendHeartDataByFriendId("ninety"), nullptr);
    // Six is the four records from the steps plus 90001 and 90002. The text "ninety" is no number
    // and adds none.
    EXPECT_EQ(friends._myFriendsHeartDataMap.size(), 6u);

    // A new day keeps the hearts.
    world.deliver(R"({"ActionId":3330})", 3330);
    EXPECT_EQ(friends._getHeartCountToday, 3);
    EXPECT_TRUE(friends.getMyFriendHeartDataByFriendId(40003)._bGetHisHeart);

    // Without "FUID" there is no record to mark, so the reply is logged and dropped even though
    // ret is 1.
    world.deliver(R"({"ActionId":1207,"ret":1})", 1207);
    EXPECT_TRUE(world.log().contains("FriendsManager 1207: no friend \"FUID\", skipped"));
}

TEST_F(FriendsState, ListsAreReplacedByTheirReplies) {
    world.deliver(listReply(1202, {player(40001, "ann"), player(40002, "bob")}), 1202);
    EXPECT_EQ(friends.getMyFriendsIdList(), (std::vector<int64_t>{40001, 40002}));
    ASSERT_NE(friends.getMyFriendUIDataByFriendId(40002), nullptr);
    // A reference, not a copy, so its fields are read before the next friend list replaces the
    // data.
    const MyFriend& bob = *friends.getMyFriendUIDataByFriendId("40002");
    EXPECT_EQ(bob._name, "bob");
    EXPECT_EQ(bob._level, 21);
    EXPECT_EQ(bob._headIcon, 4);
    EXPECT_EQ(bob._iconFrame, 2);
    EXPECT_EQ(bob._vipLevel, 3);
    EXPECT_EQ(friends.getMyFriendUIDataByFriendId(40003), nullptr);
    // The whole text must be a number; leading digits, as in 4000x, are not enough.
    EXPECT_EQ(friends.getMyFriendUIDataByFriendId("4000x"), nullptr);

    // Without "FL", or with one of another type, the list stays; an empty one leaves no friends.
    world.deliver(R"({"ActionId":1202,"ret":1})", 1202);
    world.deliver(R"({"ActionId":1202,"FL":{"a":1}})", 1202);
    EXPECT_EQ(friends.getMyFriendsNum(), 2);
    world.deliver(listReply(1202, {}), 1202);
    EXPECT_EQ(friends.getMyFriendsNum(), 0);
    EXPECT_TRUE(friends.getMyFriendsIdList().empty());
    EXPECT_EQ(friends.getMyFriendUIDataByFriendId(40001), nullptr);

    world.deliver(listReply(1210, {player(50001, "rec")}), 1210);
    EXPECT_EQ(idsOf(friends.getRecommondList()), std::vector<int64_t>{50001});

    // Applications: the agreement reply takes its applicant out and asks for the friends
    // whatever "ret" says; a refusal is taken out by the row.
    world.deliver(
        listReply(1203, {player(60001, "a"), player(60002, "b"), R"({"UN":"no id"})", player(60003, "c")}),
        1203);
    EXPECT_EQ(idsOf(friends.getApplyFriendList()), (std::vector<int64_t>{60001, 60002, 60003}));
    // Starts the tally read by the sentActions check below: 1202 from the agreement, 1202 from the
    // deletion and 1203 from the new application. deleteFromApplyList sends nothing.
    world.clearSent();
    world.deliver(withFriend(1204, "60002", 0), 1204);
    EXPECT_EQ(idsOf(friends.getApplyFriendList()), (std::vector<int64_t>{60001, 60003}));
    friends.deleteFromApplyList(60003);
    EXPECT_EQ(idsOf(friends.getApplyFriendList()), std::vector<int64_t>{60001});

    // Deleting a friend and a new application ask for their lists again.
    world.deliver(R"({"ActionId":1206,"ret":1})", 1206);
    world.deliver(R"({"ActionId":3339,"FUID":60004})", K_SOCKET_RECEIVED_APPLY_ADD_FRIEND);
    EXPECT_EQ(world.sentActions(), (std::vector<int>{1202, 1202, 1203}));
    EXPECT_TRUE(world.log().contains("FriendsManager 1203 FL: a player without a user id \"UID\", skipped"));
}

TEST(FriendsCap, FromTheSettingsTableOrNone) {
    for (bool withRow : {true, false}) {
        // Made anew in each pass, so the client started with one table is gone before the other is
        // tried.
        testing_world::TestWorld world;
        testing_world::SheetFiles files{world};
        // The limit is read from row 2. When that row is absent the answer is nullopt, not the
        // 28800 of row 1.
        files.packaged("C_var.t1", withRow ? "0 5\n2 80\n" : "0 5\n1 28800\n");
        world.startClient();
        EXPECT_EQ(FriendsManager::getInstance()->getFriendsLimitNum(),
                  withRow ? std::optional<double>(80) : std::nullopt);
    }
}

}  // namespace
