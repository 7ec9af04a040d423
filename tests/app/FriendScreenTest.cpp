/*
 * Drives the friend screen as a player would, with taps, typing and server replies, and checks
 * what is drawn, sent, toasted and observed. A test starts the scene, queues list replies if it
 * needs them, opens the screen and chooses a tab before reading that page's rows. A page chosen
 * after a reply came in still shows the players of that reply. Sent messages, toasts and click
 * sounds pile up in the test world, which is why the tests clear the sent ones or compare counts
 * from before and after a press.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/Data/ChatManager.h"
#include "app/Data/FriendsManager.h"
#include "app/UI/Chat/ChatFriendLayer.h"
#include "app/UI/Chat/ChatLayer.h"
#include "app/UI/Friend/ApplyFriendLayer.h"
#include "app/UI/Friend/FindFriendLayer.h"
#include "app/UI/Friend/FriendListLayer.h"
#include "app/UI/Friend/FriendScene.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using namespace harbor::Menu_Type;
using testing_world::fieldsOf;
using Json = nlohmann::json;

// Pairs that each begin with a string become a JSON object, so this gives one player. Id, level
// and name vary between tests, while the remaining fields stay fixed.
Json player(int64_t id, int level, const std::string& name) {
    return {{"UID", id}, {"L", level}, {"UN", name}, {"UI", 1}, {"IF", 1}, {"VIP", 0}};
}

// The sample player with the main scene entered; the friend screen opens from its button, and
// the server answers its three requests with the lists set up before.
class FriendScreen : public testing_world::MainSceneFixture {
  protected:
    // The friend cap of the settings table; none leaves the row out.
    void startWithCap(std::optional<int> cap) {
        // The cap is the row with id 2. A cap of 50 gives the rows "0 5" and "2 50"; without a cap
        // the table still exists but holds only rows 0 and 1. The text has to be packaged before
        // start(), so that the scene is entered with it.
        files.packaged("C_var.t1",
                       cap ? "0 5\n2 " + std::to_string(*cap) + "\n" : std::string("0 5\n1 28800\n"));
        start();
    }
    // Call this before open(), because a request that finds no queued answer stays unanswered. It
    // queues one reply for each list, which is enough for one opening.
    void answerLists(const Json& friends, const Json& applicants, const Json& recommended) {
        world.server().answer(K_SOCKET_REQUEST_GET_FRIENDS_LIST,
                              list(K_SOCKET_REQUEST_GET_FRIENDS_LIST, friends).dump());
        world.server().answer(K_SOCKET_REQUEST_GET_APPLY_LIST,
                              list(K_SOCKET_REQUEST_GET_APPLY_LIST, applicants).dump());
        world.server().answer(K_SOCKET_GET_RECOMMENT_LIST,
                              list(K_SOCKET_GET_RECOMMENT_LIST, recommended).dump());
    }
    FriendScene& open() {
        world.tap("_friendBtn");
        // The tap sends its requests outside any message, so their answers arrive with the next
        // frame.
        world.frames(1);
        auto* screen = dynamic_cast<FriendScene*>(world.topLayer());
        if (!screen) throw std::logic_error("the friend button opened no friend screen");
        return *screen;
    }
    // Works only while the friend screen is the last presented layer.
    static FriendScene& friends() {
        return *dynamic_cast<FriendScene*>(host::UIManager::getInstance()->getPresentedLayers().back());
    }
    void chooseTab(int tag) { tapNode(*nodeAt(friends()._menuBtn, tag)); }
    template <class Page>
    static Page& page(int tag) {
        // The page must have been made already, so choose its tab first for the find and apply
        // pages. Page has to be the real type behind the tag, or the cast gives nothing to refer
        // to.
        return *dynamic_cast<Page*>(friends()._layerTable.at(tag));
    }
    // The rows a page's table shows, top to bottom.
    template <class Page, class Row>
    static std::vector<Row*> rows(int tag) {
        // Collects the cells in use at this moment. Call it again after a redraw instead of
        // keeping the pointers, as a redraw may change which cells are shown.
        std::vector<Row*> shown;
        for (host::TableViewCell* cell : page<Page>(tag)._tableView->view().getCellsInUse())
            shown.push_back(FriendTable<Row>::rowOf(*cell));
        return shown;
    }
    static std::vector<Cell_Friend*> friendRows() {
        return rows<FriendListLayer, Cell_Friend>(Menu_FriendList);
    }
    static std::vector<Cell_FindFriend*> findRows() {
        return rows<FindFriendLayer, Cell_FindFriend>(Menu_FriendFind);
    }
    static std::vector<Cell_ApplyFriend*> applyRows() {
        return rows<ApplyFriendLayer, Cell_ApplyFriend>(Menu_FriendApply);
    }
    static std::string countText() {
        return page<FriendListLayer>(Menu_FriendList)._friendNumText->getString();
    }

    // The message's own ActionId is also the action it is delivered under, so the body and the
    // route cannot differ.
    void deliver(const Json& message) { world.deliver(message.dump(), message["ActionId"].get<int>()); }
    static Json list(int actionId, const Json& players) {
        return {{"ActionId", actionId}, {"ret", 1}, {"FL", players}};
    }
    void find(const std::string& typed) {
        world.type("_idEditBox", typed);
        world.tap("_findBtn");
    }
    // A search reply carries a single player under INFO, whereas the list replies carry an array
    // under FL.
    static Json found(int64_t id, const std::string& name) {
        return {{"ActionId", K_SOCKET_EXACT_FIND_FRIEND}, {"ret", 1}, {"INFO", player(id, 4, name)}};
    }
    static std::vector<std::string> names(const std::vector<Cell_FindFriend*>& shown) {
        std::vector<std::string> out;
        for (const Cell_FindFriend* row : shown) out.push_back(row->_nameText->getString());
        return out;
    }

    // Braces around three objects form a JSON array, since the elements are not pairs that start
    // with a string.
    static Json threeFriends() {
        return {player(20001, 12, "北风"), player(20002, 3, "南风"), player(20003, 7, "东风")};
    }
};

TEST_F(FriendScreen, EveryOpeningAsksForTheThreeListsAndTheListShowsTheFriends) {
    startWithCap(50);
    // Two rounds show that a second opening asks again although the first one already did. Without
    // clearing the sent messages, the second comparison would also see the three ids of the first
    // round.
    for (int round = 0; round < 2; ++round) {
        FriendScene& screen = open();
        EXPECT_EQ(world.sentActions(),
                  (std::vector<int>{K_SOCKET_REQUEST_GET_FRIENDS_LIST, K_SOCKET_REQUEST_GET_APPLY_LIST,
                                    K_SOCKET_GET_RECOMMENT_LIST}));
        EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(&screen));
        EXPECT_EQ(screen._menuType, Menu_FriendList);
        EXPECT_EQ(screen.observerCount(), 3u);
        world.clearSent();
        world.tap("_backBtn");
        EXPECT_EQ(world.topLayer(), nullptr);
    }

    open();
    // No list replies were queued for this opening, so the page starts empty and the count reads 0
    // of 50.
    EXPECT_TRUE(page<FriendListLayer>(Menu_FriendList)._emptyNode->isVisible());
    EXPECT_EQ(countText(), "0/50");

    deliver(list(K_SOCKET_REQUEST_GET_FRIENDS_LIST, threeFriends()));
    EXPECT_FALSE(page<FriendListLayer>(Menu_FriendList)._emptyNode->isVisible());
    EXPECT_EQ(countText(), "3/50");
    ASSERT_EQ(friendRows().size(), 3u);
    Cell_Friend& first = *friendRows()[0];
    EXPECT_EQ(first._friendId, 20001);
    EXPECT_EQ(first._nameText->getString(), "北风");
    EXPECT_EQ(first._levelText->getString(), "Lv.12");
    // The sprite follows the name: its x is the name's x plus the drawn width of the name plus 5,
    // so a longer name pushes it further right.
    EXPECT_EQ(first._sexSpr->getPositionX(),
              first._nameText->getPositionX() + first._nameText->getAutoRenderSize().width + 5);
    EXPECT_EQ(first._iconNode->getChildrenCount(), 1u);

    // A reply while the applications show redraws the hidden list.
    chooseTab(Menu_FriendApply);
    Json four = threeFriends();
    four.push_back(player(20004, 1, "西风"));
    deliver(list(K_SOCKET_REQUEST_GET_FRIENDS_LIST, four));
    chooseTab(Menu_FriendList);
    EXPECT_EQ(countText(), "4/50");
    EXPECT_EQ(friendRows().size(), 4u);
}

TEST_F(FriendScreen, TheTabsStandAroundTheChosenOneAndPagesAreMadeOnce) {
    start();
    FriendScene& screen = open();
    auto xs = [&] {
        std::vector<double> out;
        for (int tag : {1, 2, 3}) out.push_back(nodeAt(screen._menuBtn, tag)->getPositionX());
        return out;
    };
    // The gap beside the chosen tab is 191 and the other gap is 171. With tab 1 chosen, 143 to 334
    // is 191 and 334 to 505 is 171; with tab 2 chosen both gaps are 191; with tab 3 chosen, 123 to
    // 294 is 171 and 294 to 485 is 191.
    EXPECT_EQ(xs(), (std::vector<double>{143, 334, 505}));
    chooseTab(Menu_FriendFind);
    EXPECT_EQ(xs(), (std::vector<double>{123, 314, 505}));
    // The frame ending in 0_0 marks the chosen tab, and the one ending in 0_1 a tab that is not
    // chosen.
    EXPECT_EQ(nodeAt(screen._menuSpr, 2)->getSpriteFrameName(), "ui_yeqian_0_0.png");
    EXPECT_EQ(nodeAt(screen._menuSpr, 1)->getSpriteFrameName(), "ui_yeqian_0_1.png");
    EXPECT_EQ(nodeAt(screen._menuText, 2)->getPositionY(), 49);
    EXPECT_EQ(nodeAt(screen._menuText, 1)->getTextColor(), (host::Color4B{0, 93, 125, 255}));
    chooseTab(Menu_FriendApply);
    EXPECT_EQ(xs(), (std::vector<double>{123, 294, 485}));

    // Back to a page made before: the same page, the others hidden; the chosen tab only clicks.
    baseLayer* findPage = screen._layerTable.at(Menu_FriendFind);
    chooseTab(Menu_FriendFind);
    EXPECT_EQ(screen._layerTable.at(Menu_FriendFind), findPage);
    // The find page was chosen twice by now, yet there are three children, one for each tab, so
    // coming back adds none.
    EXPECT_EQ(screen._pageNode->getChildrenCount(), 3u);
    EXPECT_TRUE(findPage->isVisible());
    EXPECT_FALSE(screen._layerTable.at(Menu_FriendApply)->isVisible());
    const size_t clicks = world.clickSounds();
    chooseTab(Menu_FriendFind);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(xs(), (std::vector<double>{123, 314, 505}));
}

TEST_F(FriendScreen, TheChatButtonClosesTheScreenAndOpensThatConversationOnce) {
    start();
    answerLists(threeFriends(), Json::array(), Json::array());
    // This conversation exists before the button is pressed. The single id expected further down
    // shows that the press reuses it and does not add a second entry.
    ChatManager::getInstance()->openNewChatWithFriend(20002);
    open();
    world.clearSent();
    const size_t clicks = world.clickSounds();
    // Row 1 is the second of the three friends, 20002.
    tapNode(*friendRows()[1]->_chatBtn);

    // The chat button itself makes no click sound, unlike the tabs and the refuse button.
    EXPECT_EQ(world.clickSounds(), clicks);
    ASSERT_EQ(world.presented(), std::vector<std::string>{"ChatLayer"});
    ChatLayer* chat = ChatLayer::getInstance();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->_chooseTag, EChatChannel::EChatChannelFriend);
    EXPECT_EQ(chat->_chatFriendLayer->_talkingFriendId, 20002);
    EXPECT_EQ(ChatManager::getInstance()->getAllChattingFriendsId(), std::vector<int64_t>{20002});
    EXPECT_EQ(FriendsManager::getInstance()->getMyFriendsNum(), 3);  // nothing asked for again
    EXPECT_THAT(world.sentActions(), testing::Not(testing::Contains(K_SOCKET_REQUEST_GET_FRIENDS_LIST)));
}

TEST_F(FriendScreen, FindTakesExactlyEightDigits) {
    struct Case {
        const char* typed;
        std::optional<int> sentId;
    };
    // Having eight characters is not enough: "+1234567" and "1234 567" do, but contain a sign or a
    // space. Leading zeros count as digits, so "00012345" is accepted and goes out as the number
    // 12345.
    const Case cases[] = {{"12345678", 12345678},      {"00012345", 12345},        {"1234567", std::nullopt},
                          {"123456789", std::nullopt}, {"+1234567", std::nullopt}, {"1234 567", std::nullopt},
                          {"abcdefgh", std::nullopt}};
    start();
    open();
    chooseTab(Menu_FriendFind);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        world.clearSent();
        // Toasts from earlier cases remain in the list, so a refusal is recognised by exactly one
        // more than before.
        const size_t toasts = world.toasts().size();
        find(c.typed);
        if (c.sentId) {
            ASSERT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_EXACT_FIND_FRIEND});
            EXPECT_EQ(fieldsOf(world.sent()[0]),
                      (std::vector<std::string>{"FUID=" + std::to_string(*c.sentId), "ActionId=1211"}));
        } else {
            EXPECT_TRUE(world.sent().empty());
            ASSERT_EQ(world.toasts().size(), toasts + 1);
            EXPECT_EQ(world.toasts().back(), "请出入八位ID");
        }
    }
    // Texts the phone keypad cannot type are read as strictly.
    for (const char* text : {"1234 567", "abcdefgh", "-1234567", "+1234567", "1234567８"})
        EXPECT_EQ(FindFriendLayer::readPlayerId(text), std::nullopt) << text;
    // This is the largest id that eight digits can hold. The last text in the loop above ends in a
    // full-width 8, which looks like a digit but is not an ASCII one.
    EXPECT_EQ(FindFriendLayer::readPlayerId("99999999"), 99999999);

    // Typing that reaches 50 bytes is undone.
    auto& field = *page<FindFriendLayer>(Menu_FriendFind)._editBox;
    EXPECT_EQ(field.getPlaceHolder(), "请输入玩家编号");
    EXPECT_EQ(field.getInputMode(), host::EditBox::InputMode::PhoneNumber);
    EXPECT_EQ(field.getInputFlag(), host::EditBox::InputFlag::Sensitive);
    // Of the sixty characters 49 stay, because the fiftieth would bring the text to 50 bytes and
    // is taken back, as is each one after it. The page's _word has to end up equal to the field.
    world.type("_idEditBox", std::string(60, '7'));
    EXPECT_EQ(field.getText(), std::string(49, '7'));
    EXPECT_EQ(page<FindFriendLayer>(Menu_FriendFind)._word, std::string(49, '7'));
}

TEST_F(FriendScreen, ASearchShowsOnePlayerAndTheRefreshBringsTheRecommendationsBack) {
    start();
    answerLists(Json::array(), Json::array(), {player(20021, 8, "东海渔夫"), player(20022, 9, "北岛")});
    open();
    chooseTab(Menu_FriendFind);
    EXPECT_EQ(names(findRows()), (std::vector<std::string>{"东海渔夫", "北岛"}));
    EXPECT_EQ(findRows()[0]->_levelText->getString(), "Lv. 8");

    // A ret of 0 means the search failed: it brings a toast and leaves both recommended players on
    // the page.
    world.server().answer(K_SOCKET_EXACT_FIND_FRIEND, Json{{"ActionId", 1211}, {"ret", 0}}.dump());
    find("12345678");
    world.frames(1);
    EXPECT_EQ(world.toasts().back(), "查找失败");
    EXPECT_EQ(findRows().size(), 2u);

    world.server().answer(K_SOCKET_EXACT_FIND_FRIEND, found(345, "零零三四五").dump());
    // The eight typed characters stand for the id 345, and the box shows that plain number once
    // the reply is in.
    find("00000345");
    world.frames(1);
    EXPECT_EQ(names(findRows()), std::vector<std::string>{"零零三四五"});
    EXPECT_EQ(page<FindFriendLayer>(Menu_FriendFind)._editBox->getText(), "345");

    // A reply of another code, or one without the player, changes nothing.
    deliver({{"ActionId", 1211}, {"ret", 14}});
    deliver({{"ActionId", 1211}, {"ret", 1}, {"INFO", "nobody"}});
    EXPECT_EQ(names(findRows()), std::vector<std::string>{"零零三四五"});

    // The refresh locks for two seconds.
    world.clearSent();
    // Counts only the refresh requests since the last clear, so other messages cannot disturb the
    // result.
    auto refreshes = [&] { return std::ranges::count(world.sentActions(), K_SOCKET_GET_RECOMMENT_LIST); };
    world.tap("_changeBtn");
    EXPECT_EQ(refreshes(), 1);
    // After 1.9 seconds the lock still holds and the press sends nothing. The 0.2 seconds added
    // later make 2.1, which is past the two seconds, so the next press sends the second request.
    world.advance(1.9);
    tapNode(*page<FindFriendLayer>(Menu_FriendFind)._changeBtn);
    EXPECT_EQ(refreshes(), 1);
    // The lock holds back requests, not replies, so this list still replaces the searched player.
    // Json::array keeps a list of one player an array; plain braces around a single value may
    // merely copy that value.
    deliver(list(K_SOCKET_GET_RECOMMENT_LIST, Json::array({player(20023, 2, "南湾")})));
    EXPECT_EQ(names(findRows()), std::vector<std::string>{"南湾"});
    world.advance(0.2);
    tapNode(*page<FindFriendLayer>(Menu_FriendFind)._changeBtn);
    EXPECT_EQ(refreshes(), 2);
}

TEST_F(FriendScreen, ApplyingMarksThePlayerForTheRunAndAsksOnce) {
    start();
    answerLists(Json::array(), Json::array(), Json::array({player(20021, 8, "东海渔夫")}));
    open();
    chooseTab(Menu_FriendFind);
    Cell_FindFriend& row = *findRows()[0];
    EXPECT_EQ(row._btnText->getString(), "申请");
    EXPECT_EQ(row._addBtn->getNormalImage(), "ui_anniu_2_0.png");
    world.clearSent();
    const size_t clicks = world.clickSounds();
    tapNode(*row._addBtn);
    EXPECT_EQ(world.clickSounds(), clicks);
    // The button changes at the press itself, without waiting for the server: no answer to the add
    // request is queued in this test.
    EXPECT_EQ(row._btnText->getString(), "已申请");
    EXPECT_EQ(row._addBtn->getNormalImage(), "ui_anniu_2_1.png");
    EXPECT_EQ(row._btnText->getOutlineColor(), (host::Color4B{175, 57, 16, 255}));
    EXPECT_EQ(world.toasts().back(), "请求成功，请耐心等待");
    ASSERT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_REQUEST_ADD_FRIEND});
    EXPECT_EQ(fieldsOf(world.sent()[0]), (std::vector<std::string>{"FUID=20021", "ActionId=1201"}));

    // In a new friend screen a search finds the player applied to; a press does nothing.
    world.tap("_backBtn");
    open();
    chooseTab(Menu_FriendFind);
    world.server().answer(K_SOCKET_EXACT_FIND_FRIEND, found(20021, "东海渔夫").dump());
    find("00020021");
    world.frames(1);
    Cell_FindFriend& again = *findRows().at(0);
    // This row belongs to a new screen and was drawn from a search reply, yet it starts out as
    // applied. The mark therefore goes with the player's id and outlives the row that was pressed.
    EXPECT_EQ(again._btnText->getString(), "已申请");
    world.clearSent();
    const size_t toasts = world.toasts().size();
    tapNode(*again._addBtn);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts().size(), toasts);
}

TEST_F(FriendScreen, AtTheCapApplyAndAgreeToastAndSendNothing) {
    // Three friends against a cap of 3: reaching the cap already counts as full.
    startWithCap(3);
    answerLists(threeFriends(), Json::array({player(20011, 5, "西风")}),
                Json::array({player(20021, 8, "东海渔夫")}));
    open();
    chooseTab(Menu_FriendFind);
    world.clearSent();
    tapNode(*findRows()[0]->_addBtn);
    EXPECT_EQ(world.toasts().back(), "好友数量已满");
    // The turned-down press leaves the row unmarked, since no application was made.
    EXPECT_EQ(findRows()[0]->_btnText->getString(), "申请");
    chooseTab(Menu_FriendApply);
    tapNode(*applyRows()[0]->_agreeBtn);
    EXPECT_EQ(world.toasts().back(), "好友数量已满");
    // The sent messages were cleared before the first of the two presses, so this one check covers
    // both apply and agree.
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(FriendScreen, WithoutACapTheCountStandsAloneAndNothingIsChecked) {
    startWithCap(std::nullopt);
    answerLists(threeFriends(), Json::array({player(20011, 5, "西风")}), Json::array());
    open();
    // With a cap of 50 the same three friends would read "3/50"; without one the slash and the
    // second number are dropped.
    EXPECT_EQ(countText(), "3");
    chooseTab(Menu_FriendApply);
    world.clearSent();
    tapNode(*applyRows()[0]->_agreeBtn);
    ASSERT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_REQUEST_AGREE_ADD_FRIEND});
    EXPECT_EQ(fieldsOf(world.sent()[0]), (std::vector<std::string>{"FUID=20011", "ActionId=1204"}));
    // The missing cap is noted in the log, and the request goes out all the same.
    EXPECT_TRUE(world.log().contains("Cell_ApplyFriend: no friend cap in the settings table, none checked"));
}

TEST_F(FriendScreen, TheAgreeReplyToastsByItsCode) {
    struct Case {
        int ret;
        const char* toast;  // nullptr: the page redraws
    };
    const Case cases[] = {{0, "失败，稍后再试"}, {1, nullptr}, {8, "好友数量已满"}, {10, "对方好友数量已满"}};
    start();
    open();
    chooseTab(Menu_FriendApply);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // Puts the applicant back in each round, because the case with ret 1 empties the page. It
        // comes before the toast count and the clear, so that what follows measures the agree
        // reply alone.
        deliver(list(K_SOCKET_REQUEST_GET_APPLY_LIST, Json::array({player(20011, 5, "西风")})));
        ASSERT_EQ(applyRows().size(), 1u);
        EXPECT_EQ(applyRows()[0]->_levelText->getString(), "Lv. 5");
        const size_t toasts = world.toasts().size();
        world.clearSent();
        // The reply is delivered without pressing the button first; its FUID names the applicant
        // it is about.
        deliver({{"ActionId", K_SOCKET_REQUEST_AGREE_ADD_FRIEND}, {"ret", c.ret}, {"FUID", 20011}});
        // The friends list is asked for again after each of the four codes, including those that
        // bring a toast.
        EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_REQUEST_GET_FRIENDS_LIST});
        if (c.toast) {
            ASSERT_EQ(world.toasts().size(), toasts + 1);
            EXPECT_EQ(world.toasts().back(), c.toast);
            EXPECT_EQ(applyRows().size(), 1u);  // until the next redraw
        } else {
            EXPECT_EQ(world.toasts().size(), toasts);
            EXPECT_TRUE(applyRows().empty());
        }
    }
}

TEST_F(FriendScreen, ARefusedApplicantStaysUntilTheReplyThenTheDotHides) {
    start();
    answerLists(Json::array(), Json::array({player(20011, 5, "西风")}), Json::array());
    FriendScene& screen = open();
    EXPECT_TRUE(screen._noticeSpr->isVisible());
    chooseTab(Menu_FriendApply);
    ASSERT_EQ(applyRows().size(), 1u);
    world.clearSent();
    const size_t clicks = world.clickSounds();
    tapNode(*applyRows()[0]->_refuseBtn);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    ASSERT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_REQUEST_REFUSE_ADD_FRIEND});
    EXPECT_EQ(fieldsOf(world.sent()[0]), (std::vector<std::string>{"FUID=20011", "ActionId=1205"}));
    // The press takes the applicant out of the manager at once, while the row and the notice dot
    // keep showing the old state until the server's reply causes a redraw.
    EXPECT_TRUE(FriendsManager::getInstance()->getApplyFriendList().empty());
    EXPECT_EQ(applyRows().size(), 1u);
    EXPECT_FALSE(page<ApplyFriendLayer>(Menu_FriendApply)._emptyNode->isVisible());
    EXPECT_TRUE(screen._noticeSpr->isVisible());

    // Even a reply with ret 0 clears the row, because the redraw finds the manager's list already
    // emptied by the press.
    deliver({{"ActionId", K_SOCKET_REQUEST_REFUSE_ADD_FRIEND}, {"ret", 0}});
    EXPECT_TRUE(applyRows().empty());
    EXPECT_TRUE(page<ApplyFriendLayer>(Menu_FriendApply)._emptyNode->isVisible());
    EXPECT_FALSE(screen._noticeSpr->isVisible());

    // The mass buttons act on nobody.
    world.clearSent();
    const size_t before = world.clickSounds();
    world.tap("_refuseAllBtn");
    world.tap("_agreeAllBtn");
    // The two presses add one click sound between them, not two.
    EXPECT_EQ(world.clickSounds(), before + 1);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(FriendScreen, ClosedItsPagesHearNothing) {
    start();
    // The order of this list gives the indexes below their meaning: 0 is 1202, 1 to 3 are 1203 to
    // 1205, 4 is 1210 and 5 is 1211. Keep both in step when adding an action.
    const std::vector<int> actions = {1202, 1203, 1204, 1205, 1210, 1211};
    auto observers = [&] {
        std::vector<size_t> counts;
        for (int action : actions) counts.push_back(ObserverRegistry::observerCount(action));
        return counts;
    };
    // The counts from before the opening serve as the base, so observers that the running scene
    // already has for these actions do not matter.
    const std::vector<size_t> before = observers();
    open();
    // Both remaining tabs are chosen so that their pages exist and have registered; the list page
    // is there from the opening on.
    chooseTab(Menu_FriendFind);
    chooseTab(Menu_FriendApply);
    // The screen 1203-1205, the list 1202, the find page 1210 and 1211, the applications 1203-1205.
    const std::vector<size_t> expected = {before[0] + 1, before[1] + 2, before[2] + 2,
                                          before[3] + 2, before[4] + 1, before[5] + 1};
    EXPECT_EQ(observers(), expected);
    world.tap("_backBtn");
    // Closing has to give back all nine registrations: three of the screen, one of the list, two
    // of the find page and three of the applications. One left behind would keep a count above its
    // base.
    EXPECT_EQ(observers(), before);
}

}  // namespace
