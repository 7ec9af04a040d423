/*
 * Runs the page of the player's own union: its name, level, notice and members, the daily sign-in
 * and the buttons to further popups. UnionManager holds the data; refreshLayer takes its current
 * record into _myUnionConfig and repaints from it, after creation and after the replies that can
 * change the union. Without a record the table has no rows and the notice cannot be edited. The
 * page is also a single instance, given up either by closing it or when it is cleaned up.
 */
#include "app/UI/Union/MyGuildLayer.h"

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Union/GuildMemberCell.h"
#include "app/UI/Union/TypedTextLimit.h"
#include "app/UI/Union/UnionMemberInfoLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr const char* kRowName = "member_row";
// onEnter subscribes to these, so a case in onSocketReceived is reached only if its action stands
// here.
constexpr int kReplies[] = {K_SOCKET_UNION_GET_INFO, K_SOCKET_BE_AGREED_JOIN_UNION, K_SOCKET_UNION_SIGNIN,
                            K_SOCKET_UNION_CHANGE_INFO};

// The page's buttons that open the union's popups, built by their own family.
struct PopupButton {
    // Name of the button's node in the page's layout; bindRequiredNode looks it up.
    const char* node;
    // Name under which ScreenRegistry builds the popup.
    const char* screen;
};
// One more popup button needs just a pair here, as bindButtons connects them in a loop. If the
// registry yields no layer for a name, the press does nothing.
constexpr PopupButton kPopupButtons[] = {{"_applyListBtn", "UnionApplyListLayer"},
                                         {"_logBtn", "UnionLogLayer"},
                                         {"_donateBtn", "UnionDonateLayer"},
                                         {"_signInBtn_1", "UnionInvestLayer"},
                                         {"_redPacketBtn", "UnionRedPackeLayer"}};

void toast(const char* text) { host::UIManager::getInstance()->showToast(text); }

// A reply without a result code counts as a general error, so the callers always have a code to
// show.
int retOf(const MessageEvent& event) { return event.msg().ret().value_or(ServerReturn::Error); }

}  // namespace

void MyGuildLayer::onModuleLoad() {
    // The name given here is the key by which the registry knows the page, as with the popup names
    // above.
    ScreenRegistry::addSingleton<MyGuildLayer>("MyGuildLayer");
}

// Gives up the single instance but leaves the node where it is in the scene; destroy7 does both.
void MyGuildLayer::destroyInstance() {
    MyGuildLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "MyGuildLayer:destroyInstance() - no union page is open");
    open->leaveInstance();
}

void MyGuildLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "MyGuildLayer:destroy7() - this is not the open union page");
    // The instance goes before the node. Removal can lead to onCleanup, which gives the instance
    // up as well, and destroyInstance would then find no open page to assert on. Removal also
    // comes last because the page may not outlive it.
    destroyInstance();
    removeFromParent();
}

void MyGuildLayer::onCreate() {
    baseLayer::onCreate();
    // Needed before the table's first reloadData below, which asks numberOfCellsInTableView for
    // the size of this record's member list.
    _myUnionConfig = UnionManager::getInstance()->getMyUnionConfig();
    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _unionNameText = bindRequiredNode<host::Text>("_unionNameText");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _noticeText = bindRequiredNode<host::Text>("_noticeText");
    _editPosNode = bindRequiredNode("_editPosNode");
    _editSpr = bindRequiredNode<host::Sprite>("_editSpr");
    _applyNoticeSpr = bindRequiredNode<host::Sprite>("_applyNoticeSpr");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    _bgSpr->setTexture("ui_bg_1_1.jpg");
    // Both marks start hidden: refreshLayer shows the edit mark if the player's rank allows it,
    // and the union info reply shows the other if there are applicants.
    _applyNoticeSpr->setVisible(false);
    _editSpr->setVisible(false);
    bindButtons();

    auto box = host::EditBox::create({660, 76}, "empty.png", host::TextureResType::Plist);
    box->setName("_noticeEditBox");
    box->setFontSize(28);
    box->setFontColor(host::Color3B{0, 0, 0});
    box->setPlaceHolder("");
    box->setInputMode(host::EditBox::InputMode::SingleLine);
    box->setMaxLength(60);
    box->setDelegate(this);
    _noticeEditBox = box.get();
    _editPosNode->addChild(box);

    auto table = host::TableView::create(this, {kListWidth, kListHeight});
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    // The data source passed to create supplies the rows; the delegate is what brings touches on
    // them to tableCellTouched.
    table->setDelegate(this);
    _tableView = table.get();
    _tableViewNode->addChild(table);
    _tableView->reloadData();

    // Without union data the layout's texts stand until the 1306 reply.
    if (_myUnionConfig)
        refreshLayer();
    else
        _editPosNode->setVisible(false);
}

void MyGuildLayer::bindButtons() {
    _signInBtn = bindRequiredNode<host::Button>("_signInBtn");
    _applyListBtn = bindRequiredNode<host::Button>("_applyListBtn");
    _logBtn = bindRequiredNode<host::Button>("_logBtn");
    _donateBtn = bindRequiredNode<host::Button>("_donateBtn");
    _signInBtn_1 = bindRequiredNode<host::Button>("_signInBtn_1");
    _redPacketBtn = bindRequiredNode<host::Button>("_redPacketBtn");
    _mangerBtn = bindRequiredNode<host::Button>("_mangerBtn");
    onButtonRelease(*_signInBtn, [this] { onSignInPressed(); });
    for (const PopupButton& entry : kPopupButtons) {
        // The handler copies just the pointer to the screen name. That is enough, because it
        // points to a string literal, which lives as long as the program.
        onButtonRelease(*bindRequiredNode<host::Button>(entry.node), [screen = entry.screen] {
            if (std::shared_ptr<baseLayer> popup = ScreenRegistry::create(screen))
                host::UIManager::getInstance()->presentLayer(popup, true);
        });
    }
    onButtonRelease(*_mangerBtn, [] {});
}

void MyGuildLayer::onEnter() {
    baseLayer::onEnter();
    for (int action : kReplies) Net_Add_Observer(this, &MyGuildLayer::onSocketReceived, action);
}

void MyGuildLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void MyGuildLayer::onCleanup() {
    baseLayer::onCleanup();
    // Removed by its holder rather than closed: a page that is gone is not open.
    leaveInstance();
}

void MyGuildLayer::onSocketReceived(const MessageEvent& event) {
    const bool success = event.msg().succeeded();
    switch (event.actionId) {
        case K_SOCKET_UNION_GET_INFO:
            // The result is not looked at: the page is painted from whatever UnionManager holds at
            // this moment.
            refreshLayer();
            refreshApplyNotice();
            return;
        case K_SOCKET_BE_AGREED_JOIN_UNION:
            // An accepted applicant changes the member list, hence the full refresh. Two refusals
            // have texts of their own, a full union and an application that is gone; the rest use
            // the common toast.
            if (success) return refreshLayer();
            if (retOf(event) == ServerReturn::MaxValue) return toast("成员已满");
            if (retOf(event) == ServerReturn::NoExist) return toast("申请已不存在");
            return G_ShowToastByReturnType(retOf(event));
        case K_SOCKET_UNION_SIGNIN:
            if (!success) return G_ShowToastByReturnType(retOf(event));
            // Disabled at once to stop a second press; later refreshes set the button from the
            // manager's sign-in state.
            _signInBtn->setEnabled(false);
            CommonRewardLayer::presentDropItemsOf(K_SOCKET_UNION_SIGNIN);
            return;
        case K_SOCKET_UNION_CHANGE_INFO:
            if (!success) return G_ShowToastByReturnType(retOf(event));
            return refreshLayer();
        default:
            return;
    }
}

void MyGuildLayer::refreshLayer() {
    const UnionManager& unions = *UnionManager::getInstance();
    // Fetched again before reloadData, since the row count and the rows both come from this
    // record. The other order would build the table from the former members.
    _myUnionConfig = unions.getMyUnionConfig();
    _tableView->reloadData();
    // Without a record the three labels keep the texts they have, while the table above has
    // already dropped to no rows.
    if (_myUnionConfig) {
        _unionNameText->setString(_myUnionConfig->_unionName);
        _levelText->setString("Lv." + std::to_string(_myUnionConfig->_unionLevel));
        _noticeText->setString(_myUnionConfig->_unionNotice);
    }
    const bool editable = canEditNotice();
    _editSpr->setVisible(editable);
    _editPosNode->setVisible(editable);
    _signInBtn->setEnabled(!unions.getUnionSignInState());
}

void MyGuildLayer::refreshApplyNotice() {
    const auto* applicants = UnionManager::getInstance()->getMyUnionApplyerList();
    // No list and an empty list both hide the mark.
    _applyNoticeSpr->setVisible(applicants && !applicants->empty());
}

// Editing needs three things: a union, a row in the power table for the player's rank, and a value
// above 0 in that row's _editNotice. It is worked out anew on each call, so a change of rank
// counts at the next refresh or edit.
bool MyGuildLayer::canEditNotice() const {
    if (!_myUnionConfig) return false;
    const UnionPowerSheet* rights =
        UnionSheetManager::getInstance()->getUnionPowerSheet(UnionManager::getInstance()->getMyUnionProfessionLevel());
    return rights && rights->_editNotice > 0;
}

void MyGuildLayer::onSignInPressed() {
    // Asked again at the press, because the button's enabled state is only as fresh as the last
    // refresh. A player who has signed in gets the toast and no request is sent.
    if (UnionManager::getInstance()->getUnionSignInState()) return toast("今日已签到");
    GameNetManager::getInstance()->requestUnionSignIn();
}

void MyGuildLayer::editBoxEditingDidBegin(host::EditBox* box) {
    // The box opens with the current notice, so the player changes it rather than starting from
    // nothing. It has to be copied before the next line empties the label.
    box->setText(_noticeText->getString());
    _noticeText->setString("");
    _noticeText->setVisible(false);
}

void MyGuildLayer::editBoxTextChanged(host::EditBox* box, const std::string& text) {
    echoTypedText(*box, *_noticeText, text, kNoticeBytes);
}

void MyGuildLayer::editBoxReturn(host::EditBox* box) {
    // A copy, because the box is cleared on the next line and the text is still needed after that.
    const std::string notice = box->getText();
    box->setText("");
    _noticeText->setVisible(true);
    if (notice.empty()) {
        // An empty notice is not sent; the label goes back to the one in the union's record.
        _noticeText->setString(_myUnionConfig ? _myUnionConfig->_unionNotice : "");
        toast("公告不能为空");
        return;
    }
    // Shown at once, ahead of the server's answer. When the change succeeds, refreshLayer writes
    // the notice from the union's record over it.
    _noticeText->setString(notice);
    // Without union data there is no union to change, nor a right to change it.
    if (!canEditNotice()) return;
    // The dereference is covered by canEditNotice, which is false without a record. The minimum
    // period goes along unchanged, as this page edits the notice alone.
    GameNetManager::getInstance()->requesChangeUnionInfo(_myUnionConfig->_unionGuid, notice,
                                                         _myUnionConfig->_limitLevel);
}

ptrdiff_t MyGuildLayer::numberOfCellsInTableView(host::TableView*) {
    // Returning 0 without a record matters beyond the display: tableCellAtIndex uses the record
    // unchecked and relies on not being asked for a row then.
    return _myUnionConfig ? static_cast<ptrdiff_t>(_myUnionConfig->_memberTab.size()) : 0;
}

host::Size MyGuildLayer::cellSizeForTable(host::TableView*) {
    return {kListWidth, kRowHeight};
}

std::shared_ptr<host::TableViewCell> MyGuildLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    // Reuses a cell that scrolled away, with the GuildMemberCell inside it, and creates a pair
    // only if none is free. setData then replaces the former member's texts.
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = GuildMemberCell::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    if (auto* row = dynamic_cast<GuildMemberCell*>(cell->getChildByName(kRowName)))
        row->setData(_myUnionConfig->_memberTab.at(static_cast<size_t>(idx)));
    return cell;
}

void MyGuildLayer::tableCellTouched(host::TableView*, host::TableViewCell* cell) {
    if (!_myUnionConfig) return;
    const auto idx = static_cast<size_t>(cell->getIdx());
    // The touched cell may date from a longer list, so its index is tested against the present
    // one: with 8 members, index 8 is ignored. A negative index becomes a huge size_t and fails
    // the same test.
    if (idx >= _myUnionConfig->_memberTab.size()) return;
    auto popup = UnionMemberInfoLayer::create();
    host::UIManager::getInstance()->presentLayer(popup, true);
    popup->setData(_myUnionConfig->_memberTab[idx]);
}

}  // namespace harbor
