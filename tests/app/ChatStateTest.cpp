/*
 * Checks the chat data without building the real screen: server messages are delivered as raw JSON
 * and ChatManager is read back. It covers the stored lists, the requests sent, the unread counts,
 * the private conversations and the handling of input that does not parse. A push is stored in its
 * channel first, then counted unless an open chat screen shows that channel, and for union and
 * private messages a notice goes out, which the fixture counts. Public messages are stored without
 * count or notice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommonEnum.h"
#include "app/Data/ChatManager.h"
#include "app/Data/UnionManager.h"
#include "app/ObserverRegistry.h"
#include "app/UI/Chat/ChatLayerUI.h"
#include "host/EventDispatcher.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using namespace harbor::EChatChannel;
using testing_world::fieldsOf;

// A message object from sender `uid` with the text `text`.
std::string chatMessage(int64_t uid, const std::string& text) {
    // The text goes into the JSON unescaped, so it must not contain quotes or backslashes. The
    // name is derived from the id: sender 52 is "p52".
    return R"({"UID":)" + std::to_string(uid) + R"(,"UN":"p)" + std::to_string(uid) +
           R"(","L":7,"UI":3,"IF":2,"VIP":1,"MG":")" + text + R"(","TM":1767434400,"UL":2,"UNN":"Harbor"})";
}

// Holds the messages first to last, both included; each number serves as sender id and in the
// text, so 1 to 3 gives "m1", "m2", "m3".
std::string listReply(int actionId, int ret, int first, int last) {
    std::string list;
    for (int i = first; i <= last; ++i)
        list += (list.empty() ? "" : ",") + chatMessage(i, "m" + std::to_string(i));
    return R"({"ActionId":)" + std::to_string(actionId) + R"(,"ret":)" + std::to_string(ret) + R"(,"CL":[)" +
           list + "]}";
}

std::vector<std::string> texts(const std::vector<ChatMessageData>& messages) {
    std::vector<std::string> out;
    for (const ChatMessageData& m : messages) out.push_back(m._userMessage);
    return out;
}

// Adds nothing to its base. While one exists, the manager takes its _chooseTag as the shown tab.
// The unnamed namespace keeps it apart from the class of the same name in ChatScreenTest.cpp.
struct ChatScreen : ChatLayerUI {};

class ChatState : public testing_world::ClientFixture {
  protected:
    ChatState() {
        noticeListener = host::EventDispatcher::getInstance().addCustomEventListener(
            std::string(kChangeChatNoticeEvent), [this](const host::EventCustom&) {
                ++notices;
                // Taken inside the callback, so it records what a listener can already see at that
                // moment, not what is there once the delivery is over.
                seenAtNotice = chat.getFriendMessageVec(40001).size();
            });
    }
    // The callback captures this and must not be called after the fixture is gone.
    ~ChatState() override { host::EventDispatcher::getInstance().removeEventListener(noticeListener); }

    ChatManager& chat = *ChatManager::getInstance();
    host::ListenerId noticeListener = 0;
    int notices = 0;
    size_t seenAtNotice = 0;
};

TEST_F(ChatState, PublicAndUnionListsKeepTheLatestFifty) {
    // 51 messages are one too many for the limit of 50, so the oldest, "m1", drops out.
    world.deliver(listReply(2000, 0, 1, 51), 2000);  // "ret" is not looked at
    ASSERT_EQ(chat.getPublicChatMessage().size(), 50u);
    EXPECT_EQ(chat.getPublicChatMessage().front()._userMessage, "m2");
    EXPECT_EQ(chat.getPublicChatMessage().back()._userMessage, "m51");

    world.deliver(R"({"ActionId":3355,"MG":)" + chatMessage(52, "m52") + "}", 3355);
    EXPECT_EQ(chat.getPublicChatMessage().size(), 50u);
    // The limit holds for single pushes too: message 52 pushes out "m2".
    EXPECT_EQ(chat.getPublicChatMessage().front()._userMessage, "m3");
    const ChatMessageData& last = chat.getPublicChatMessage().back();
    EXPECT_EQ(last._userId, 52);
    EXPECT_EQ(last._userName, "p52");
    EXPECT_EQ(last._userLevel, 7);
    EXPECT_EQ(last._userIcon, 3);
    EXPECT_EQ(last._userIconBg, 2);
    EXPECT_EQ(last._userVip, 1);
    EXPECT_EQ(last._userTime, 1767434400);
    EXPECT_EQ(last._unionLevel, 2);
    EXPECT_EQ(last._unionName, "Harbor");
    // Only private messages carry a friend's id, so a public one leaves this at 0.
    EXPECT_EQ(last._talkingFriendID, 0);

    world.deliver(listReply(2002, 0, 1, 3), 2002);
    EXPECT_TRUE(chat.getUnionChatMessage().empty()) << "a failed union list adds nothing";
    // The same action as above, now with ret 1. Of 55 messages the first 5 fall away and "m6"
    // leads.
    world.deliver(listReply(2002, 1, 1, 55), 2002);
    EXPECT_EQ(texts(chat.getUnionChatMessage()).front(), "m6");
    EXPECT_EQ(chat.getUnionChatMessage().size(), 50u);
    EXPECT_EQ(notices, 0);
}

TEST_F(ChatState, TheUnionChannelNeedsAUnion) {
    ChatMessageData kept;
    kept._userMessage = "kept";
    // Both lists get an entry directly, to show which of them a request empties.
    chat.getNewUnionMessage(kept);
    chat.getNewPublicMessage(kept);

    // In no union: only the public list is asked for, and the union list stays as it was.
    chat.getAllMesaageList();
    chat.sendUnionMessage("hello");
    // A single request went out: the union list was not asked for and the union message was
    // dropped.
    EXPECT_EQ(world.sentActions(), std::vector<int>{2000});
    EXPECT_TRUE(chat.getPublicChatMessage().empty()) << "emptied when asked for";
    EXPECT_EQ(texts(chat.getUnionChatMessage()), std::vector<std::string>{"kept"});

    // In union 501: the union id goes as text to 2002 and as a number to 2003.
    UnionManager::getInstance()->_myUnionId = 501;
    world.clearSent();
    chat.getAllMesaageList();
    chat.sendPublicMessage("hi all");
    chat.sendUnionMessage("hi union");
    // Two requests come from the list call and one from each send, in the order of the calls.
    ASSERT_EQ(world.sent().size(), 4u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), std::vector<std::string>{"ActionId=2000"});
    EXPECT_EQ(fieldsOf(world.sent()[1]), (std::vector<std::string>{"UNID=\"501\"", "ActionId=2002"}));
    EXPECT_EQ(fieldsOf(world.sent()[2]), (std::vector<std::string>{"W=\"hi all\"", "ActionId=2001"}));
    EXPECT_EQ(fieldsOf(world.sent()[3]),
              (std::vector<std::string>{"W=\"hi union\"", "UNID=501", "ActionId=2003"}));
    EXPECT_TRUE(chat.getUnionChatMessage().empty());

    // An id beyond 32 bits still fits the text field of 2002; 2003 refuses it.
    UnionManager::getInstance()->_myUnionId = 9007199254740993LL;
    world.clearSent();
    chat.getUnionMessageList();
    chat.sendUnionMessage("too big");
    // Only the list request left; the refused send shows up in the log alone.
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNID=\"9007199254740993\"", "ActionId=2002"}));
    EXPECT_TRUE(world.log().contains("requestChatUnion refused: UNID = 9007199254740993"));
}

TEST_F(ChatState, UnionAndPrivatePushesCountUnreadByTheChatScreensTab) {
    struct Case {
        std::optional<int> screenTab;  // none: no chat screen open
        int actionId;
        int unionUnread;  // afterwards
        int friendUnread;
        int notices;
    };
    // Read a row as shown tab, push, then expected union count, private count and notices.
    // {EChatChannelUnion, 3358, 0, 1, 1} is a private message arriving while the union tab shows:
    // it counts as unread. With the friend tab shown it would not count, yet the notice still goes
    // out.
    const std::vector<Case> cases = {
        {std::nullopt, 3356, 1, 0, 1},       {EChatChannelUnion, 3356, 0, 0, 1},
        {EChatChannelPublic, 3356, 1, 0, 1}, {EChatChannelFriend, 3356, 1, 0, 1},
        {std::nullopt, 3358, 0, 1, 1},       {EChatChannelFriend, 3358, 0, 0, 1},
        {EChatChannelUnion, 3358, 0, 1, 1},  {std::nullopt, 3355, 0, 0, 0},
        {EChatChannelUnion, 3355, 0, 0, 0},
    };
    for (const Case& c : cases) {
        chat.reset();
        // Set to 0 after reset(), so a notice sent during the reset could not be added to this
        // case.
        notices = 0;
        // Lives for one pass of the loop, so a case without a tab finds no screen left over from
        // the case before.
        std::optional<ChatScreen> screen;
        if (c.screenTab) {
            screen.emplace();
            screen->_chooseTag = *c.screenTab;
        }
        const std::string push = R"({"ActionId":)" + std::to_string(c.actionId) + R"(,"FID":40001,"MG":)" +
                                 chatMessage(40001, "hello") + "}";
        world.deliver(push, c.actionId);
        EXPECT_EQ(chat.getUnreadNumByChannel(EChatChannelUnion), c.unionUnread) << push;
        EXPECT_EQ(chat.getUnreadNumByChannel(EChatChannelFriend), c.friendUnread) << push;
        EXPECT_EQ(chat.getUnreadNumByChannel(EChatChannelPublic), 0) << push;
        EXPECT_EQ(notices, c.notices) << push;
        // The overall flag must agree with the counts: it is set as soon as either channel has
        // something unread.
        EXPECT_EQ(chat.getUnreadNumNotice(), c.unionUnread + c.friendUnread > 0);
    }

    // Counts add up per channel until the chat screen shows it.
    chat.reset();
    for (int i = 0; i < 3; ++i) world.deliver(R"({"ActionId":3356,"MG":)" + chatMessage(2, "u") + "}", 3356);
    EXPECT_EQ(chat.getUnreadNumByChannel(EChatChannelUnion), 3);
    chat.resetUnreadNum(EChatChannelUnion);
    EXPECT_FALSE(chat.getUnreadNumNotice());
}

TEST_F(ChatState, PrivateConversations) {
    // A message pushed is stored before the notice, so a listener redrawing sees it.
    const std::string push = R"({"ActionId":3358,"FID":"40001","MG":)" + chatMessage(40001, "hi") + "}";
    world.deliver(push, 3358);
    EXPECT_EQ(seenAtNotice, 1u);
    // The same push again is stored as a second message, since nothing filters repeats, but the
    // conversation is not opened twice.
    world.deliver(push, 3358);
    EXPECT_EQ(texts(chat.getFriendMessageVec(40001)), (std::vector<std::string>{"hi", "hi"}));
    EXPECT_EQ(chat.getFriendMessageVec(40001)[0]._talkingFriendID, 40001);
    EXPECT_EQ(chat.getAllChattingFriendsId(), std::vector<int64_t>{40001}) << "opened once";

    // A friend without messages: an empty list, nothing opened.
    EXPECT_TRUE(chat.getFriendMessageVec(50001).empty());
    EXPECT_EQ(chat.getAllChattingFriendsId().size(), 1u);
    chat.openNewChatWithFriend(50001);
    chat.openNewChatWithFriend(50001);
    EXPECT_EQ(chat.getAllChattingFriendsId(), (std::vector<int64_t>{40001, 50001}));

    // A failed 2004 keeps the conversations; a successful one replaces the messages and leaves
    // the open conversations open.
    world.deliver(R"({"ActionId":2004,"ret":0})", 2004);
    EXPECT_EQ(chat.getFriendMessageVec(40001).size(), 2u);
    // The keys of MSD are friend ids as text. Here two conversations are good, "x" is no id, and
    // "70001" holds a string where a list is expected, so neither of the last two gets opened.
    world.deliver(R"({"ActionId":2004,"ret":1,"MSD":{"9007199254740993":[)" + chatMessage(1, "a") + "," +
                      chatMessage(2, "b") + R"(],"60001":[)" + chatMessage(60001, "c") +
                      R"(],"x":[],"70001":"no"}})",
                  2004);
    EXPECT_TRUE(chat.getFriendMessageVec(40001).empty());
    EXPECT_EQ(texts(chat.getFriendMessageVec(9007199254740993LL)), (std::vector<std::string>{"a", "b"}));
    // The neighbouring id must stay empty. Had the key passed through a double, ...993 would have
    // been rounded to ...992 and the messages would be found here.
    EXPECT_TRUE(chat.getFriendMessageVec(9007199254740992LL).empty());
    EXPECT_EQ(chat.getFriendMessageVec(60001)[0]._talkingFriendID, 60001);
    // The conversations already open keep their places, and the new ones follow in ascending
    // order, not in the order in which they were sent.
    EXPECT_EQ(chat.getAllChattingFriendsId(),
              (std::vector<int64_t>{40001, 50001, 60001, 9007199254740993LL}));
    EXPECT_TRUE(world.log().contains("ChatManager 2004 MSD: \"x\" skipped, its key is not an id"));

    // Closing drops the messages and the open entry together; the others keep their order.
    chat.closeFriendMessage(60001);
    EXPECT_TRUE(chat.getFriendMessageVec(60001).empty());
    EXPECT_EQ(chat.getAllChattingFriendsId(), (std::vector<int64_t>{40001, 50001, 9007199254740993LL}));
}

TEST_F(ChatState, MessagesThatDoNotReadAreSkipped) {
    // In turn: no JSON at all, no message, a message that is not an object, one without a sender,
    // a private one without a friend id, and two lists that are not arrays.
    const std::vector<std::pair<std::string, int>> bad = {
        {"not json", 3355},
        {R"({"ActionId":3355})", 3355},
        {R"({"ActionId":3355,"MG":"hello"})", 3355},
        {R"({"ActionId":3356,"MG":{"MG":"no sender"}})", 3356},
        {R"({"ActionId":3358,"MG":)" + chatMessage(1, "no friend") + "}", 3358},
        {R"({"ActionId":2000,"CL":{"1":2}})", 2000},
        {R"({"ActionId":2000,"CL":null})", 2000},
    };
    for (const auto& [text, id] : bad) world.deliver(text, id);
    EXPECT_TRUE(chat.getPublicChatMessage().empty());
    EXPECT_TRUE(chat.getUnionChatMessage().empty());
    EXPECT_TRUE(chat.getAllChattingFriendsId().empty());
    // A skipped message must not reach the notice or the unread count either, or the player would
    // be told of a message that is not there.
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(chat.getUnreadNumByChannel(EChatChannelUnion), 0);
    EXPECT_TRUE(world.log().contains("ChatManager 3358: no friend \"FID\", skipped"));
    EXPECT_TRUE(world.log().contains("ChatManager 2000 CL: not a list, skipped"));

    // The good entries of a list still apply.
    world.deliver(R"({"ActionId":2000,"CL":[null,7,)" + chatMessage(3, "ok") + "]}", 2000);
    EXPECT_EQ(texts(chat.getPublicChatMessage()), std::vector<std::string>{"ok"});
    // Bad input has to be handled inside the manager; this log line would mean that it failed out
    // of the observer.
    EXPECT_FALSE(world.log().contains("Net observer failed"));
}

}  // namespace
