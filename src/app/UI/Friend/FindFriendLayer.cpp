/*
 * Feeds one table from _recommendFriendTab, which holds either the manager's recommendations or a
 * single search result. Code that replaces that vector calls reloadData afterwards, because the
 * table reads it by index through callbacks. The id field reports its text through the edit box
 * delegate into _word, and the find button parses _word, not the field. Both kinds of reply arrive
 * in onSocketReceived, which is registered from onEnter to onExit and relies on the table and
 * field that onCreate made.
 */
#include "app/UI/Friend/FindFriendLayer.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/Data/FriendsManager.h"
#include "app/GameNetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/Sequence.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"

namespace harbor {

namespace {

constexpr size_t kIdDigits = 8;
constexpr int kMaxCharacters = 100;
const host::Size kFieldSize{360, 60};
constexpr const char* kFieldBackground = "tanchuang_di_1_2.png";
constexpr double kFieldFontSize = 26;
constexpr host::Color3B kTypedColor{70, 40, 20};
constexpr host::Color3B kPlaceholderColor{150, 130, 110};

void toast(const char* text) {
    host::UIManager::getInstance()->showToast(text);
}

}  // namespace

std::optional<int64_t> FindFriendLayer::readPlayerId(std::string_view text) {
    // The size is counted in bytes, and full-width digits fail the range test just as spaces,
    // signs and letters do.
    if (text.size() != kIdDigits || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Eight digits reach 99999999 at most, so the sum cannot overflow; "00012345" gives 12345.
    int64_t id = 0;
    for (char c : text) id = id * 10 + (c - '0');
    return id;
}

void FindFriendLayer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _findBtn = bindRequiredNode<host::Button>("_findBtn");
    _changeBtn = bindRequiredNode<host::Button>("_changeBtn");
    _editTextNode = bindRequiredNode("_editTextNode");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    onButtonRelease(*_findBtn, [this] { onFindPressed(); });
    onButtonRelease(*_changeBtn, [this] { onChangePressed(); });

    // The vector is this page's own, so a search result can replace it without touching the
    // manager's list.
    _recommendFriendTab = FriendsManager::getInstance()->getRecommondList();
    _word.clear();
    makeIdField();
    _tableView = std::make_unique<FriendTable<Cell_FindFriend>>(
        *_tableViewNode, host::Size{kListWidth, kListHeight}, kRowHeight,
        [this] { return _recommendFriendTab.size(); },
        [this](Cell_FindFriend& row, size_t index) { row.setFriendData(_recommendFriendTab[index]); });
    _tableView->reloadData();
}

void FindFriendLayer::makeIdField() {
    auto box = host::EditBox::create(kFieldSize, kFieldBackground, host::TextureResType::Plist);
    box->setName("_idEditBox");
    box->setFontSize(kFieldFontSize);
    box->setFontColor(kTypedColor);
    box->setPlaceHolder("请输入玩家编号");
    box->setPlaceholderFontSize(kFieldFontSize);
    box->setPlaceholderFontColor(kPlaceholderColor);
    box->setInputMode(host::EditBox::InputMode::PhoneNumber);
    box->setInputFlag(host::EditBox::InputFlag::Sensitive);
    box->setMaxLength(kMaxCharacters);
    box->setReturnType(host::EditBox::KeyboardReturnType::Default);
    box->setDelegate(this);
    _editBox = box.get();
    _editTextNode->addChild(box);
}

void FindFriendLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &FindFriendLayer::onSocketReceived, K_SOCKET_EXACT_FIND_FRIEND);
    Net_Add_Observer(this, &FindFriendLayer::onSocketReceived, K_SOCKET_GET_RECOMMENT_LIST);
}

void FindFriendLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// Compares bytes, not characters: 49 bytes become the new _word, while 50 put the last accepted
// text back into the field. The 100 given to setMaxLength is looser, so this rule is the one that
// binds while typing.
void FindFriendLayer::editBoxTextChanged(host::EditBox* box, const std::string& text) {
    // Setting the text back is not reported as a change, so this does not hear itself.
    if (text.size() < kMaxWordBytes)
        _word = text;
    else
        box->setText(_word);
}

// Takes the field's final text when input ends, so that a find press works on what was entered.
void FindFriendLayer::editBoxReturn(host::EditBox* box) {
    _word = box->getText();
}

void FindFriendLayer::onFindPressed() {
    // Anything but eight digits ends here with a message, and no request is sent.
    const std::optional<int64_t> id = readPlayerId(_word);
    if (!id) return toast("请出入八位ID");
    GameNetManager::getInstance()->requestExtraFindFriend(*id);
}

void FindFriendLayer::onChangePressed() {
    // Locked before the request leaves. The timer below unlocks it, not the reply, so a lost reply
    // cannot keep the button off.
    _changeBtn->setEnabled(false);
    GameNetManager::getInstance()->requestRecommondFriendsList();
    // The page's own wait: it ends with the page.
    runAction(host::Sequence::create(host::DelayTime::create(kRefreshLockSeconds),
                                     host::CallFunc::create([this] { _changeBtn->setEnabled(true); })));
}

void FindFriendLayer::onSocketReceived(const MessageEvent& event) {
    // Only two actions are registered, so whatever is not a search reply is a recommendation
    // reply.
    if (event.actionId == K_SOCKET_EXACT_FIND_FRIEND) return onFound(event.msg());
    // A recommendation reply, whatever its "ret", drops a search result.
    _recommendFriendTab = FriendsManager::getInstance()->getRecommondList();
    _tableView->reloadData();
}

void FindFriendLayer::onFound(const ServerMessage& reply) {
    // A missing code equals neither value: it passes the Fail test and then leaves quietly at the
    // Success test, with the list unchanged.
    const std::optional<int> ret = reply.ret();
    if (ret == ServerReturn::Fail) return toast("查找失败");
    if (ret != ServerReturn::Success) return;
    std::optional<MyFriend> found = MyFriend::read(reply["INFO"], "FindFriendLayer 1211 INFO");
    if (!found) return;
    // One row replaces the whole list, and the field then shows the id as the reply gave it.
    _recommendFriendTab = {*found};
    _editBox->setText(std::to_string(found->_friendUserId));
    _tableView->reloadData();
}

}  // namespace harbor
