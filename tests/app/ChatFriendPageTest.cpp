/*
 * Drives the friend page of the chat screen through server messages, taps and drags, and reads
 * back what its nodes show. Conversations live in ChatManager, filled by the list reply, by pushes
 * or by opening a chat with a friend; the page rebuilds its column of heads and its column of
 * messages from there. The chosen friend id ties the two together, as it decides which messages
 * show, where the highlight stands and to whom a text is sent. Tests that count requests clear the
 * sent list first, because opening the screen may already have sent some.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatScreenFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/ChatManager.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Chat/Cell_ChatFriend.h"
#include "app/UI/Chat/Cell_ChatMessage.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using namespace harbor::EChatChannel;
using testing_world::fieldsOf;

constexpr int64_t kNorth = 20001;
constexpr int64_t kSouth = 20002;
constexpr int64_t kStranger = 20009;  // in no friend list

class ChatFriendPage : public testing_world::ChatScreenFixture {
  protected:
    // Both friends are in the friend list, and the second has a long name on purpose, so that a
    // shortened name would be noticed.
    void SetUp() override {
        startIn(kUnionId);
        friendList({{kNorth, "北风"}, {kSouth, "南方的一位名字很长很长的朋友"}});
    }
    // The conversations are an object keyed by the partner's id as text, each holding an array of
    // messages. A ret other than 1 makes the same reply a failure.
    void privateList(const nlohmann::json& conversations, int ret = 1) {
        world.deliver(nlohmann::json{{"ActionId", 2004}, {"ret", ret}, {"MSD", conversations}}.dump(), 2004);
    }
    // Keeps the order of the child nodes, so entry 0 is the head that tapHead and highlightOn call
    // position 1.
    static std::vector<Cell_ChatFriend*> heads() {
        std::vector<Cell_ChatFriend*> out;
        for (const auto& child : page()._headPosNode->getChildren())
            out.push_back(dynamic_cast<Cell_ChatFriend*>(child.get()));
        return out;
    }
    static std::vector<Cell_ChatMessage*> rows() {
        std::vector<Cell_ChatMessage*> out;
        for (const auto& child : page()._messagePosNode->getChildren())
            out.push_back(dynamic_cast<Cell_ChatMessage*>(child.get()));
        return out;
    }
    static std::vector<std::string> headNames() {
        std::vector<std::string> names;
        for (Cell_ChatFriend* head : heads()) names.push_back(head->_nickNameText->getString());
        return names;
    }
    static std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        for (Cell_ChatMessage* row : rows()) texts.push_back(row->_chatText->getString());
        return texts;
    }
    // The highlight stands on the row of head `position` (from 1).
    static bool highlightOn(int position) {
        // Heads are 130 high and hang down from the head node. With that node at 1040, head 1 has
        // its highlight at 910 and head 8 at 0.
        const ChatFriendLayer& p = page();
        return p._chooseImg->isVisible() &&
               p._chooseImg->getPositionY() == p._headPosNode->getPositionY() - 130.0 * position;
    }
    // Positions count from 1; at() throws when there is no such head, so a wrong position cannot
    // read past the list.
    void tapHead(int position) { tapNode(*heads().at(static_cast<size_t>(position) - 1)->_headBtn); }
};

TEST_F(ChatFriendPage, WithNoConversationTheTalkIsHiddenAndTheListReplyChoosesTheFirst) {
    openChat();
    // Drops whatever opening the screen sent, so that the list request below is known to come from
    // the first tap on the friend tab.
    world.clearSent();
    tapChatTab(EChatChannelFriend);
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_FRIEND_CHAT_LIST});
    EXPECT_EQ(page().getParent(), chat()._chatPosNode);
    EXPECT_EQ(page().observerCount(), 3u);
    EXPECT_FALSE(page()._talkIngNode->isVisible());
    EXPECT_FALSE(page()._chooseImg->isVisible());
    EXPECT_FALSE(page()._closeBtn->isVisible());
    EXPECT_TRUE(heads().empty());
    EXPECT_TRUE(rows().empty());

    // The stranger has a conversation but is in no friend list. The head is still made; just its
    // name cannot be filled in.
    privateList(
        {{std::to_string(kNorth), {message(kNorth, "北风", "在吗？"), message(kMyUserId, "海港船长", "在")}},
         {std::to_string(kStranger), {message(kStranger, "陌生人", "hi")}}});
    EXPECT_TRUE(page()._talkIngNode->isVisible());
    EXPECT_EQ(page()._talkingFriendId, kNorth);
    EXPECT_EQ(headNames(), (std::vector<std::string>{"北风", "好友"}))
        << "a stranger keeps the layout's name";
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"在吗？", "在"}));
    EXPECT_TRUE(highlightOn(1));

    // Other tabs hide the page; showing it again sends nothing and keeps the choice.
    tapChatTab(EChatChannelPublic);
    EXPECT_FALSE(page().isVisible());
    // Cleared again to show that the list is requested when the page is first made, not each time
    // its tab is shown.
    world.clearSent();
    tapChatTab(EChatChannelFriend);
    EXPECT_TRUE(page().isVisible());
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(page()._talkingFriendId, kNorth);

    // A failed list changes nothing: the state keeps the conversations of the last good one.
    privateList(nlohmann::json::object(), 0);
    EXPECT_EQ(heads().size(), 2u);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"在吗？", "在"}));
}

TEST_F(ChatFriendPage, OwnLinesStandMirroredUnderMeAndThePartnersUnderTheirWholeName) {
    openChat();
    tapChatTab(EChatChannelFriend);
    privateList({{std::to_string(kSouth),
                  {message(kSouth, "南方的一位名字很长很长的朋友", "你好"),
                   message(kMyUserId, "海港船长", "你好呀")}}});
    std::vector<Cell_ChatMessage*> shown = rows();
    // Ends the test here if a row is missing, since both are taken by index next.
    ASSERT_EQ(shown.size(), 2u);
    const Cell_ChatMessage& theirs = *shown[0];
    const Cell_ChatMessage& mine = *shown[1];
    EXPECT_EQ(theirs._bgNode->getScaleX(), 1);
    EXPECT_EQ(theirs._nickNameText->getString(), "南方的一位名字很长很长的朋友");
    EXPECT_EQ(theirs._nickNameText->getAnchorPoint(), (host::Vec2{0, 1}));
    EXPECT_EQ(theirs._nickNameText->getPositionX(), 40);
    // A scale of -1 flips the background of an own line. Its name is then anchored by its right
    // edge at 510, where the partner's is anchored by its left edge at 40.
    EXPECT_EQ(mine._bgNode->getScaleX(), -1);
    // The message carries the player's own nickname, but the row replaces it, having recognised
    // the sender by id.
    EXPECT_EQ(mine._nickNameText->getString(), "我");
    EXPECT_EQ(mine._nickNameText->getAnchorPoint(), (host::Vec2{1, 1}));
    EXPECT_EQ(mine._nickNameText->getPositionX(), 510);
    EXPECT_EQ(mine._chatText->getString(), "你好呀");
    // Rows are placed downwards from their node, row n at -130 * n, so the second one is at -260.
    EXPECT_EQ(theirs.getPositionY(), -130);
    EXPECT_EQ(mine.getPositionY(), -260);
}

TEST_F(ChatFriendPage, ColumnsGrowByARowAndTheMessagesJumpToTheNewest) {
    openChat();
    tapChatTab(EChatChannelFriend);
    nlohmann::json conversations = nlohmann::json::object();
    nlohmann::json lines = nlohmann::json::array();
    for (int i = 1; i <= 9; ++i) lines.push_back(message(kNorth, "北风", "line " + std::to_string(i)));
    conversations[std::to_string(kNorth)] = lines;
    // Seven more conversations make eight heads. The keys of a JSON object are kept sorted, so
    // 20001 stays first and 30007 comes last, at position 8.
    for (int64_t id = 30001; id <= 30007; ++id) conversations[std::to_string(id)] = {message(id, "x", "hi")};
    privateList(conversations);

    const host::ScrollView& friendsColumn = *page()._friendScrollView;
    const host::ScrollView& messageColumn = *page()._messageScrollView;
    EXPECT_EQ(friendsColumn.getInnerContainerSize().height, 8 * 130);
    // The node that holds the rows moves up to the full height, 1040 for eight heads. The last
    // head, at -1040 below it, thus ends at 0, the bottom of the column.
    EXPECT_EQ(page()._headPosNode->getPositionY(), 8 * 130);
    EXPECT_EQ(messageColumn.getInnerContainerSize().height, 9 * 130);
    EXPECT_EQ(page()._messagePosNode->getPositionY(), 9 * 130);
    EXPECT_EQ(messageColumn.getInnerContainerPosition().y, 0) << "the bottom, with the newest line";

    // A choice further down keeps its highlight through a rebuild; a short conversation keeps
    // the column at the view's height.
    world.drag("_friendScrollView", 0, 300);  // up to the last head
    tapHead(8);
    EXPECT_EQ(page()._talkingFriendId, 30007);
    EXPECT_TRUE(highlightOn(8));
    // One message needs 130, less than the view's 835, so the view's height is used; the nine
    // lines before needed 1170 and stretched the column. Without this minimum a short talk would
    // start at the bottom, not at the top.
    EXPECT_EQ(messageColumn.getInnerContainerSize().height, 835);
    EXPECT_EQ(page()._messagePosNode->getPositionY(), 835);
    pushFriendMessage(30007, message(30007, "x", "again"));
    EXPECT_TRUE(highlightOn(8));
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"hi", "again"}));
}

TEST_F(ChatFriendPage, ATapOnAHeadChoosesWithoutSoundAndADragDoesNot) {
    // Opening conversations in the manager before the screen exists is enough to get heads,
    // without a list reply. The page chooses the first one opened.
    ChatManager::getInstance()->openNewChatWithFriend(kNorth);
    ChatManager::getInstance()->openNewChatWithFriend(kSouth);
    openChat();
    tapChatTab(EChatChannelFriend);
    EXPECT_EQ(page()._talkingFriendId, kNorth);

    // Taken before the tap, because earlier taps on tabs may have made sounds of their own.
    const size_t clicks = world.clickSounds();
    tapHead(2);
    EXPECT_EQ(world.clickSounds(), clicks);
    EXPECT_EQ(page()._talkingFriendId, kSouth);
    EXPECT_TRUE(highlightOn(2));

    const host::Node& first = *heads().at(0)->_headBtn;
    // The drag starts on the first head's button while the second is chosen. If its release
    // counted as a tap, the choice would jump back to kNorth.
    const host::Vec2 middle = first.convertToWorldSpace({first.getContentSize().width / 2, 20});
    world.dragFrom(middle.x, middle.y, 0, 40);
    EXPECT_EQ(page()._talkingFriendId, kSouth);
}

TEST_F(ChatFriendPage, PushesFromNewFriendsAddAHeadAtTheEndAndKeepTheChoice) {
    ChatManager::getInstance()->openNewChatWithFriend(kNorth);
    openChat();
    tapChatTab(EChatChannelPublic);  // already shown
    // The page is made on its first showing, so the tab has to be visited once before the page can
    // be hidden and receive pushes.
    tapChatTab(EChatChannelFriend);
    tapChatTab(EChatChannelPublic);

    // While hidden the page goes on rebuilding, and the friend tab's dot shows.
    pushFriendMessage(kSouth, message(kSouth, "南", "有空吗"));
    // The new head takes the name from the friend list, not the "南" that the message carries, and
    // goes behind the existing one, so the highlight need not move.
    EXPECT_EQ(headNames(), (std::vector<std::string>{"北风", "南方的一位名字很长很长的朋友"}));
    EXPECT_EQ(page()._talkingFriendId, kNorth);
    EXPECT_TRUE(highlightOn(1));
    EXPECT_TRUE(nodeAt(chat()._noticeSpr, EChatChannelFriend)->isVisible());

    // Showing the tab counts its messages as read. While it stays in front, a further push must
    // not raise the dot or the unread number again.
    tapChatTab(EChatChannelFriend);
    EXPECT_FALSE(nodeAt(chat()._noticeSpr, EChatChannelFriend)->isVisible());
    pushFriendMessage(kNorth, message(kNorth, "北风", "在"));
    EXPECT_FALSE(nodeAt(chat()._noticeSpr, EChatChannelFriend)->isVisible());
    EXPECT_EQ(ChatManager::getInstance()->getUnreadNumByChannel(EChatChannelFriend), 0);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"在"});
}

TEST_F(ChatFriendPage, SendingGoesToTheChosenConversationOnlyAndTheReplyRebuilds) {
    openChat();
    tapChatTab(EChatChannelFriend);
    world.clearSent();

    // No conversation: nothing goes out, nothing shows, the box is emptied.
    const size_t toasts = world.toasts().size();
    world.type("_editMassage", "hello");
    world.tap("_sendBtn");
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts().size(), toasts);
    EXPECT_EQ(page()._editMassage->getText(), "");
    EXPECT_EQ(page()._messageStr, "");

    pushFriendMessage(kNorth, message(kNorth, "北风", "在吗"));
    world.type("_editMassage", "在，木材还有 200");
    world.tap("_sendBtn");
    ASSERT_EQ(world.sent().size(), 1u);
    // The partner's id goes first, then the text in quotes, which keeps its comma and space inside
    // one field.
    EXPECT_EQ(fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"FID=20001", "W=\"在，木材还有 200\"", "ActionId=2005"}));
    EXPECT_EQ(page()._editMassage->getText(), "");
    // The box was emptied by the first send, so this second tap has nothing to send: a toast
    // appears and the count of sent messages stays at 1.
    world.tap("_sendBtn");
    EXPECT_EQ(world.toasts().back(), "内容不能空");
    EXPECT_EQ(world.sent().size(), 1u);

    // The text shows only when the server brings it back; a refused send rebuilds the same way.
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"在吗"});
    // A refusal with code 12 shows its own toast. The rebuilt column still holds one line, because
    // the typed text was never added to the conversation.
    reply(K_SOCKET_SEND_FRIEND_CHAT, 12);
    EXPECT_EQ(world.toasts().back(), "非法字符");
    EXPECT_EQ(page()._editMassage->getText(), "");
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"在吗"});
}

// The road of the friend rows: the conversation opened, the screen made and sent to the friend,
// then presented.
TEST_F(ChatFriendPage, OpenedOnAFriendBeforePresentingItShowsThatConversation) {
    ChatManager::getInstance()->openNewChatWithFriend(kNorth);
    ChatManager::getInstance()->openNewChatWithFriend(kSouth);
    pushFriendMessage(kSouth, message(kSouth, "南", "来聊聊"));
    world.clearSent();

    // This conversation is already open from above. Opening it a second time must find it again
    // and not add another head.
    ChatManager::getInstance()->openNewChatWithFriend(kSouth);
    auto screen = std::dynamic_pointer_cast<ChatLayer>(ScreenRegistry::create("ChatLayer"));
    ASSERT_NE(screen, nullptr);
    // Choosing the friend before the screen is presented switches the tab at once, but the list
    // request waits until the page enters.
    screen->setChatWithFriendId(kSouth);
    EXPECT_TRUE(world.sent().empty()) << "the page asks when it enters";
    EXPECT_EQ(ChatLayer::getInstance(), screen.get());
    EXPECT_EQ(screen->_chooseTag, EChatChannelFriend);
    host::UIManager::getInstance()->presentLayer(screen, true);

    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_FRIEND_CHAT_LIST});
    EXPECT_EQ(headNames(), (std::vector<std::string>{"北风", "南方的一位名字很长很长的朋友"}))
        << "no second head";
    EXPECT_EQ(page()._talkingFriendId, kSouth);
    EXPECT_TRUE(highlightOn(2));
    EXPECT_EQ(shownTexts(), std::vector<std::string>{"来聊聊"});
    EXPECT_FALSE(nodeAt(chat()._noticeSpr, EChatChannelFriend)->isVisible());

    // A friend whose conversation was never opened has no head to stand on.
    screen->setChatWithFriendId(kStranger);
    // With no head for this friend there is no row to mark, so the highlight hides and the message
    // column empties; the page does not fall back to the first conversation.
    EXPECT_FALSE(page()._chooseImg->isVisible());
    EXPECT_TRUE(rows().empty());

    // Closing removes the page's observers with the screen's.
    world.tap("_backBtn");
    // The local shared pointer keeps the closed screen alive, so its counts can still be read.
    // Observers left registered would go on receiving notices for a page that is no longer shown.
    EXPECT_EQ(screen->_chatFriendLayer->observerCount(), 0u);
    EXPECT_EQ(screen->observerCount(), 0u);
}

}  // namespace
