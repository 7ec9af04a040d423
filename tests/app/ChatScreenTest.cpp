/*
 * Plays through the chat screen as the player meets it: opening, switching tabs, typing, sending,
 * receiving and going back. Each test starts the client, opens the screen and then alternates an
 * input or a delivered server message with checks on the nodes, the sent requests and the toasts.
 * Screen and ChatManager are checked together, because the manager holds messages and unread
 * counts while the screen's chosen tab decides what is shown and what counts as read. Steps within
 * a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatScreenFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/ChatManager.h"
#include "app/Data/UnionManager.h"
#include "app/UI/Chat/Cell_Chat.h"
#include "app/UI/Chat/ChatTableView.h"
#include "host/UIManager.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using namespace harbor::EChatChannel;
using testing_world::fieldsOf;

class ChatScreen : public testing_world::ChatScreenFixture {
  protected:
    // Reaches through the chat's own table wrapper to the host table inside it, which knows the
    // cells and the offset.
    static host::TableView& table() { return *chat()._tableView->_tableView; }
    // The rows the table shows, top to bottom.
    static std::vector<Cell_Chat*> shownRows() {
        std::vector<Cell_Chat*> rows;
        for (host::TableViewCell* cell : table().getCellsInUse())
            rows.push_back(dynamic_cast<Cell_Chat*>(cell->getChildByName("cell_chat")));
        return rows;
    }
    // Needs at least one row in use, since back() on an empty vector is undefined.
    static std::string lastShownText() { return shownRows().back()->_messageLabel->getString(); }
    // The table stands at its end when its offset has reached the maximum, which is where the
    // newest message is in view.
    static bool showsItsEnd() { return table().getContentOffset().y == table().maxContainerOffset().y; }
    static bool dotShown(int channel) { return nodeAt(chat()._noticeSpr, channel)->isVisible(); }
    static std::vector<double> tabXs() {
        std::vector<double> xs;
        for (int tag : {1, 2, 3}) xs.push_back(nodeAt(chat()._checkBtn, tag)->getPositionX());
        return xs;
    }
    void typeAndSend(const std::string& text) {
        world.type("_editMassage", text);
        world.tap("_sendBtn");
    }
    static std::string boxText() { return chat()._editMassage->getText(); }
};

TEST_F(ChatScreen, OpenedFromTheMainSceneItAsksForTheListsAndShowsTheNewestAtTheBottom) {
    startIn(kUnionId);
    ChatLayer& screen = openChat();
    // The order counts as well as the content: public list, union list, then friends. The union
    // request is there because the player has a union.
    EXPECT_EQ(world.sentActions(),
              (std::vector<int>{K_SOCKET_GET_PUBLIC_CHAT_LIST, K_SOCKET_GET_UNION_CHAT_LIST,
                                K_SOCKET_REQUEST_GET_FRIENDS_LIST}));
    EXPECT_EQ(world.topLayer(), &screen);
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(&screen));
    EXPECT_EQ(screen._chooseTag, EChatChannelPublic);
    EXPECT_EQ(screen.observerCount(), 12u);
    EXPECT_EQ(table().getNumberOfCells(), 0);

    // Four rows fit and stand from the top; eight overflow and show the last ones.
    deliverList(K_SOCKET_GET_PUBLIC_CHAT_LIST, messages(4));
    EXPECT_EQ(table().getNumberOfCells(), 4);
    EXPECT_EQ(shownRows().front()->_messageLabel->getString(), "m1");
    // Four rows of 150 take 600 of the 835 points, so the content is lifted by 235 to sit against
    // the top edge.
    EXPECT_EQ(table().getContentOffset().y, 835 - 4 * 150);
    // Asking again empties the stored public list, so the next reply gives 8 rows; without this
    // call the 4 old ones would still be in front.
    ChatManager::getInstance()->getPublicMessageList();
    deliverList(K_SOCKET_GET_PUBLIC_CHAT_LIST, messages(8));
    EXPECT_EQ(table().getNumberOfCells(), 8);
    EXPECT_TRUE(showsItsEnd());
    EXPECT_EQ(lastShownText(), "m8");

    // A push on any channel, also one not shown, brings a reader of older rows back to the end.
    for (int push : {K_SOCKET_RECEIVED_UNION_MESSAGE, K_SOCKET_RECEIVED_PUBLIC_MESSAGE,
                     K_SOCKET_RECEIVED_FRIEND_MESSAGE, K_SOCKET_RECEIVED_RECRUIT_MESSAGE}) {
        SCOPED_TRACE(push);
        // Moves the reader away from the end first, and the assertion after it proves that;
        // otherwise the check after the push would pass without the push having done anything.
        world.drag("_chatTableView", 0, -400);
        ASSERT_FALSE(showsItsEnd());
        if (push == K_SOCKET_RECEIVED_FRIEND_MESSAGE)
            pushFriendMessage(40001, message(40001, "f", "hi"));
        else
            pushMessage(push, message(30001, "n", "new"));
        EXPECT_TRUE(showsItsEnd());
    }
    EXPECT_EQ(lastShownText(), "new") << "the public push, kept; the recruiting one added nothing";
    // 8 listed messages and the one public push make 9; the union and private pushes went to their
    // own channels.
    EXPECT_EQ(table().getNumberOfCells(), 9);
}

TEST_F(ChatScreen, ARowShowsTheCutNameTheLevelAndTheMessageInABubbleOfItsSize) {
    startIn(kUnionId);
    openChat();
    // Twenty characters, of which the row keeps the first 14. The cut counts characters and not
    // bytes, as each of these takes 3 bytes in UTF-8.
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    const std::string long_text(80, 'x');  // 40 points a character pair: two lines of 510 at 24
    // The third message carries format marks in name and text, which would come out changed if
    // either were used as a format string.
    deliverList(K_SOCKET_GET_PUBLIC_CHAT_LIST, {message(1, twenty, "短", 12), message(2, "Mia", long_text, 3),
                                                message(3, "%s {0} 名字", "%d")});
    // A name whose last character is cut off (our own list, since JSON cannot carry it).
    ChatMessageData cut;
    // Two of the three bytes of a UTF-8 character. Serialising such a string with nlohmann::json
    // throws by default, so the message is handed straight to the manager.
    cut._userName = "ab\xE4\xB8";
    cut._userMessage = "cut";
    ChatManager::getInstance()->getNewPublicMessage(cut);
    // The cut message was stored without any push reaching the screen. This one adds no row of its
    // own, but gives the screen a push to react to before the four rows are read.
    pushMessage(K_SOCKET_RECEIVED_RECRUIT_MESSAGE, message(0, "", ""));

    std::vector<Cell_Chat*> rows = shownRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->_nickNameText->getString(), "一二三四五六七八九十一二三四");
    EXPECT_EQ(rows[0]->_levelText->getString(), "LV. 12");
    EXPECT_EQ(rows[1]->_nickNameText->getString(), "Mia");
    EXPECT_EQ(rows[2]->_nickNameText->getString(), "%s {0} 名字") << "drawn as it came";
    EXPECT_EQ(rows[2]->_messageLabel->getString(), "%d");
    EXPECT_EQ(rows[3]->_nickNameText->getString(), "ab\xE4\xB8");

    struct Bubble {
        size_t row;
        double width, height;
    };
    // The bubble is the text plus 30 across and 20 down. One Chinese character at size 24 gives 24
    // + 30 by 30 + 20. The 80 letters are 12 wide each, so 42 fit into 510 and take 504, the other
    // 38 go on a second line, and the bubble is 534 by 80.
    for (Bubble b : {Bubble{0, 24 + 30, 30 + 20}, Bubble{1, 504 + 30, 60 + 20}}) {
        SCOPED_TRACE(b.row);
        const Cell_Chat& row = *rows[b.row];
        EXPECT_EQ(row._chatBgImg->getContentSize(), (host::Size{b.width, b.height}));
        // The drawn label takes the place of _chatText, which stays hidden and only lends its
        // position. The anchor at the top left lets longer text grow down and to the right.
        EXPECT_EQ(row._messageLabel->getPosition(), row._chatText->getPosition());
        EXPECT_EQ(row._messageLabel->getAnchorPoint(), (host::Vec2{0, 1}));
        EXPECT_FALSE(row._chatText->isVisible());
    }
    EXPECT_EQ(rows[1]->_messageLabel->getLineHeight(), 30);
    EXPECT_EQ(rows[1]->_messageLabel->getMaxLineWidth(), 510);

    // The head picture is a child of a clipping node, so it is cut to the shape of the stencil
    // sprite. at(0) throws if the icon node was left empty.
    auto* clip = dynamic_cast<host::ClippingNode*>(rows[0]->_iconNode->getChildren().at(0).get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(dynamic_cast<host::Sprite*>(clip->getStencil())->getSpriteFrameName(), "anniu_di_1_2.png");
    EXPECT_EQ(clip->getAlphaThreshold(), 0.05);
    auto* head = dynamic_cast<host::Sprite*>(clip->getChildren().at(0).get());
    EXPECT_EQ(head->getSpriteFrameName(), "touxiang_0.jpg");
    EXPECT_EQ(head->getScale(), 0.6);
}

// The positions follow from resting places 126, 294 and 462: tabs before the chosen one stay, the
// chosen one moves by 20 and those after it by 40. With tab 2 chosen that gives 126, 294 + 20 =
// 314 and 462 + 40 = 502.
TEST_F(ChatScreen, TheChosenTabStandsForwardAndTheOnesAfterItFurther) {
    startIn(kUnionId);
    openChat();
    struct Case {
        int tag;
        std::vector<double> xs;
    };
    // The screen opens on tab 1, so the order 2, 3, 1 makes each tap a real change, and the last
    // one also proves that the shifts are undone and do not add up.
    for (Case c : {Case{2, {126, 314, 502}}, Case{3, {126, 294, 482}}, Case{1, {146, 334, 502}}}) {
        SCOPED_TRACE(c.tag);
        tapChatTab(c.tag);
        EXPECT_EQ(chat()._chooseTag, c.tag);
        EXPECT_EQ(ChatManager::getInstance()->getChatChannel(), c.tag);
        EXPECT_EQ(tabXs(), c.xs);
        for (int tag : {1, 2, 3}) {
            const bool chosen = tag == c.tag;
            const host::Text& title = *nodeAt(chat()._menuText, tag);
            const host::Color4B colour =
                chosen ? host::Color4B{255, 255, 255, 255} : host::Color4B{0, 93, 125, 255};
            EXPECT_EQ(title.getTextColor(), colour);
            EXPECT_EQ(title.getOutlineSize(), chosen ? 2 : 0);
            // The outline colour is checked for the chosen title alone; the others have an outline
            // of size 0.
            if (chosen) {
                EXPECT_EQ(title.getOutlineColor(), (host::Color4B{74, 129, 0, 255}));
            }
            EXPECT_EQ(title.getPositionY(), chosen ? 49 : 42);
            EXPECT_EQ(nodeAt(chat()._menuSpr, tag)->getSpriteFrameName(),
                      chosen ? "ui_yeqian_0_0.png" : "ui_yeqian_0_1.png");
        }
    }
    // The shown tab again: the click sound, nothing else.
    world.clearSent();
    // The loop ended on tab 1, so the tap below hits the tab already shown.
    const size_t clicks = world.clickSounds();
    tapChatTab(1);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(ChatScreen, SendingGoesByTheShownTabAndAlwaysEmptiesTheBox) {
    startIn(kUnionId);
    openChat();
    world.clearSent();

    // Nothing has been typed yet, so the tap must end in the toast and not in a request.
    world.tap("_sendBtn");
    EXPECT_EQ(world.toasts().back(), "内容不能空");
    EXPECT_TRUE(world.sent().empty());

    struct Case {
        int tab;
        std::vector<std::string> fields;  // none: nothing goes out
    };
    const std::vector<Case> cases = {
        {EChatChannelPublic, {"W=\"hello 你好\"", "ActionId=2001"}},
        {EChatChannelUnion, {"W=\"hello 你好\"", "UNID=501", "ActionId=2003"}},
        {EChatChannelFriend, {}},  // the private page's own line, with no conversation chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tapChatTab(c.tab);
        // Cleared after the tab tap, so that anything the switch itself sends is not taken for the
        // message.
        world.clearSent();
        typeAndSend("hello 你好");
        if (c.fields.empty())
            EXPECT_TRUE(world.sent().empty());
        else
            EXPECT_EQ(fieldsOf(world.sent().at(0)), c.fields);
        // Found by name, as the typing does it, because boxText() reads the screen's own box and
        // the friend tab has its own line.
        auto* box = dynamic_cast<host::EditBox*>(world.find("_editMassage"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getText(), "");
        // A second tap finds nothing pending.
        const size_t sent = world.sent().size();
        // Shows that the pending text was cleared along with the visible box; a leftover would go
        // out a second time.
        world.tap("_sendBtn");
        EXPECT_EQ(world.sent().size(), sent);
        EXPECT_EQ(world.toasts().back(), "内容不能空");
    }

    // Left the union while its tab shows: the tab stays, and a send goes nowhere.
    tapChatTab(EChatChannelUnion);
    // Changed behind the screen's back, with no message delivered, so the chosen tab is still the
    // union one when the send is tried.
    UnionManager::getInstance()->_myUnionId = 0;
    world.clearSent();
    typeAndSend("anyone?");
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(boxText(), "");
    EXPECT_EQ(chat()._messageStr, "");
}

// The limit includes 1000 itself. 71 Latin characters are 994 wide and fit, a 72nd makes 1008 and
// is undone. 35 Chinese ones are 980, so one Latin character more gives 994 and stays, while a
// second gives 1008.
TEST_F(ChatScreen, ATypedTextWiderThanAThousandPointsIsUndoneWithoutAMessage) {
    EXPECT_TRUE(ChatInputBox::fitsWidth(1000));
    EXPECT_FALSE(ChatInputBox::fitsWidth(1001));

    startIn(kUnionId);
    openChat();
    // At 28 points a Latin character is 14 wide and a Chinese one 28.
    struct Case {
        std::string typed;
        std::string kept;
    };
    const std::string latin71(71, 'a'), cjk35 = [] {
        std::string s;
        for (int i = 0; i < 35; ++i) s += "港";
        return s;
    }();
    // In the last case the "a" stays and the "b" goes: only the character that passes the limit is
    // taken back, not the whole input.
    for (const Case& c : {Case{latin71, latin71}, Case{latin71 + "b", latin71}, Case{cjk35, cjk35},
                          Case{cjk35 + "港", cjk35}, Case{cjk35 + "ab", cjk35 + "a"}}) {
        SCOPED_TRACE(c.typed.size());
        const size_t toasts = world.toasts().size();
        world.type("_editMassage", c.typed);
        EXPECT_EQ(boxText(), c.kept);
        // The pending text must match the box after an undo, since it is what gets sent.
        EXPECT_EQ(chat()._messageStr, c.kept);
        EXPECT_EQ(world.toasts().size(), toasts);
    }
    // What the screen itself puts into the box is not typing.
    chat()._editMassage->setText(latin71 + latin71);
    // Still the text of the last typed case, although the box now holds 142 characters.
    EXPECT_EQ(chat()._messageStr, cjk35 + "a");
}

TEST_F(ChatScreen, EachSendAndJoinResultHasItsToast) {
    startIn(kUnionId);
    openChat();
    struct Case {
        int actionId;
        int ret;
        const char* toast;  // nullptr: none
    };
    // Result 1 is silent for a send but toasts for a join. Codes without a text of their own, such
    // as 0, -1 and 3 for sends, fall to the general failure toast.
    const std::vector<Case> cases = {
        {K_SOCKET_SEND_PUBLIC_CHAT, 1, nullptr},           {K_SOCKET_SEND_PUBLIC_CHAT, 12, "非法字符"},
        {K_SOCKET_SEND_PUBLIC_CHAT, 17, "使用命令成功"},   {K_SOCKET_SEND_PUBLIC_CHAT, 0, "发送失败"},
        {K_SOCKET_SEND_UNION_CHAT, 12, "非法字符"},        {K_SOCKET_SEND_UNION_CHAT, -1, "发送失败"},
        {K_SOCKET_SEND_FRIEND_CHAT, 17, "使用命令成功"},   {K_SOCKET_SEND_FRIEND_CHAT, 3, "发送失败"},
        {K_SOCKET_UNION_JOIN_IN, 1, "申请成功"},           {K_SOCKET_UNION_JOIN_IN, 4, "等级不足"},
        {K_SOCKET_UNION_JOIN_IN, 6, "不能频繁加入"},       {K_SOCKET_UNION_JOIN_IN, 10, "人数已满"},
        {K_SOCKET_UNION_JOIN_IN, 0, "请求失败，稍后再试"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.actionId) + " ret " + std::to_string(c.ret));
        // Emptied before each reply, so the whole toast list can be compared and a second toast
        // would be noticed.
        host::UIManager::getInstance()->clearToasts();
        reply(c.actionId, c.ret);
        if (c.toast)
            EXPECT_EQ(world.toasts(), std::vector<std::string>{c.toast});
        else
            EXPECT_TRUE(world.toasts().empty());
    }
    // A reply without "ret" is a failure like any other.
    host::UIManager::getInstance()->clearToasts();
    // Written out by hand because reply() puts a "ret" into each message.
    world.deliver(R"({"ActionId":2001})", K_SOCKET_SEND_PUBLIC_CHAT);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"发送失败"});
}

TEST_F(ChatScreen, WithoutAUnionTheUnionTabOnlyToasts) {
    startIn(0);
    openChat();
    EXPECT_EQ(world.sentActions(),
              (std::vector<int>{K_SOCKET_GET_PUBLIC_CHAT_LIST, K_SOCKET_REQUEST_GET_FRIENDS_LIST}));
    tapChatTab(EChatChannelUnion);
    EXPECT_EQ(world.toasts().back(), "暂无商会");
    EXPECT_EQ(chat()._chooseTag, EChatChannelPublic);
    // The positions of the public tab being chosen, so the refused tap moved nothing.
    EXPECT_EQ(tabXs(), (std::vector<double>{146, 334, 502}));
}

TEST_F(ChatScreen, TheDotsShowWhatTheShownTabDoesNotAndBackCountsAgain) {
    startIn(kUnionId);
    ChatManager& state = *ChatManager::getInstance();
    // Counted while no chat screen exists, so the dot must come from the manager's stored count
    // when the screen is built.
    state.addUnreadNum(EChatChannelFriend);  // from before the screen opened
    openChat();
    EXPECT_FALSE(dotShown(EChatChannelUnion));
    EXPECT_TRUE(dotShown(EChatChannelFriend));

    pushMessage(K_SOCKET_RECEIVED_UNION_MESSAGE, message(30001, "n", "u1"));
    EXPECT_TRUE(dotShown(EChatChannelUnion));
    // Public messages bring no dot, whether their tab is shown, as here, or the union one, as
    // further down.
    pushMessage(K_SOCKET_RECEIVED_PUBLIC_MESSAGE, message(30001, "n", "p1"));
    EXPECT_FALSE(dotShown(EChatChannelPublic));

    // The union tab shown: its dot goes, and its pushes do not bring it back.
    tapChatTab(EChatChannelUnion);
    EXPECT_FALSE(dotShown(EChatChannelUnion));
    EXPECT_EQ(state.getUnreadNumByChannel(EChatChannelUnion), 0);
    pushMessage(K_SOCKET_RECEIVED_UNION_MESSAGE, message(30001, "n", "u2"));
    EXPECT_FALSE(dotShown(EChatChannelUnion));
    EXPECT_EQ(state.getUnreadNumByChannel(EChatChannelUnion), 0);
    EXPECT_EQ(lastShownText(), "u2");
    pushMessage(K_SOCKET_RECEIVED_PUBLIC_MESSAGE, message(30001, "n", "p2"));
    EXPECT_FALSE(dotShown(EChatChannelPublic));

    // Back: the notice once, the screen closed; a union push then counts.
    const int noticesBefore = notices;
    // Holds the layer past its closing, so its parent can still be read. It also means
    // getInstance() must return null because the screen was closed, not because the object was
    // destroyed.
    std::shared_ptr<host::Node> keep = chat().shared_from_this();
    world.tap("_backBtn");
    EXPECT_EQ(notices, noticesBefore + 1);
    EXPECT_EQ(ChatLayer::getInstance(), nullptr);
    EXPECT_EQ(world.topLayer(), nullptr);
    EXPECT_EQ(keep->getParent(), nullptr);
    pushMessage(K_SOCKET_RECEIVED_UNION_MESSAGE, message(30001, "n", "u3"));
    // The count was 0 with the union tab shown, so 1 proves that a closed screen no longer marks
    // its last tab as read.
    EXPECT_EQ(state.getUnreadNumByChannel(EChatChannelUnion), 1);
}

}  // namespace
