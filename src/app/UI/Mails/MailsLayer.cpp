/*
 * Lists the stored mails in a table with recycled cells and turns server replies into redraws.
 * _mailIdTab is a copy of the mail manager's ids taken by refreshLayer(); the table callbacks read
 * the row count and the row ids from it, so every refresh also reloads the table. Replies reach
 * onSocketReceived() between onEnter() and onExit(); it handles the mail list itself and hands
 * other actions to onReply(). The two bulk actions ask the server for a new list, while the single
 * ones redraw from what the manager holds.
 */
#include "app/UI/Mails/MailsLayer.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/Data/MailManager.h"
#include "app/GameNetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Mails/Cell_Mail.h"
#include "app/UI/Mails/MailContentLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The name a table cell keeps its row under, so that rowOf() finds the row again when the cell is
// recycled.
constexpr const char* kRowName = "cell_node";
// The actions onEnter() subscribes to; a new case in onReply() also needs its action here to be
// reached.
constexpr int kReplies[] = {K_SOCKET_GET_MAIL_LIST,       K_SOCKET_OPEN_MAIL,
                            K_SOCKET_GET_MAIL_REWARD,     K_SOCKET_DELETE_MAIL,
                            K_SOCKET_DELETE_ALL_OPEN_MAIL, K_SOCKET_GET_ALL_MAIL_REWARD};

Cell_Mail* rowOf(host::TableViewCell& cell) { return dynamic_cast<Cell_Mail*>(cell.getChildByName(kRowName)); }

void toast(const char* text) { host::UIManager::getInstance()->showToast(text); }

}  // namespace

void MailsLayer::onModuleLoad() {
    ScreenRegistry::add("MailsLayer", [] { return create(); });
}

void MailsLayer::onCreate() {
    baseLayer::onCreate();
    // The mailbox's observers must come before the list's, which subscribes when it enters.
    MailManager::getInstance();
    _mailIdTab.clear();

    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _sumText = bindRequiredNode<host::Text>("_sumText");
    _emptyNode = bindRequiredNode("_emptyNode");
    _getAllBtn = bindRequiredNode<host::Button>("_getAllBtn");
    _deleteAllBtn = bindRequiredNode<host::Button>("_deleteAllBtn");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    m_pSpriteSliderBg = bindRequiredNode<host::Sprite>("m_pSpriteSliderBg");
    m_pSpriteSlider = bindRequiredNode<host::Sprite>("m_pSpriteSlider");
    _emptyNode->setVisible(false);

    onButtonRelease(*_closeButton, [] { host::UIManager::getInstance()->dismissLayer(); });
    onButtonRelease(*_getAllBtn, [] { GameNetManager::getInstance()->requestGetAllMailReward(); });
    onButtonRelease(*_deleteAllBtn, [] { GameNetManager::getInstance()->requestDeleteAllOpenMail(); });

    _mailTableView = addTopDownTableView(this, *_tableViewNode, {kListWidth, kListHeight});
    _mailTableView->setDelegate(this);

    // Comes last because it uses the table and the nodes bound above. It draws what the manager
    // already holds, without a request.
    refreshLayer(false);
}

void MailsLayer::onEnter() {
    baseLayer::onEnter();
    for (int action : kReplies) Net_Add_Observer(this, &MailsLayer::onSocketReceived, action);
    doEnterAction();
}

void MailsLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void MailsLayer::refreshLayer(bool bDelete) {
    _mailIdTab = MailManager::getInstance()->getMailIdVec();
    _sumText->setString(std::to_string(_mailIdTab.size()));
    if (_mailIdTab.empty()) {
        _mailTableView->setVisible(false);
        _emptyNode->setVisible(true);
        // Reloaded although hidden, so that the table takes in the empty _mailIdTab and keeps no
        // rows of mails that are gone.
        _mailTableView->reloadData();
        scrollViewDidScroll(_mailTableView);
        return;
    }
    _mailTableView->setVisible(true);
    _emptyNode->setVisible(false);
    // How far the rows reach below the bottom of the view: kept across the reload.
    double below = -_mailTableView->getContentOffset().y;
    // Ten mails are 900 high in a view of 480, so at the top the offset is -420 and `below` is
    // 420. After one delete nine mails are 810 high, and 420 - 90 = 330 is the top again.
    if (bDelete && below >= kRowHeight) below -= kRowHeight;
    _mailTableView->reloadData();
    // A negative value means that the rows are shorter than the view, as with three mails: 270 -
    // 480 = -210. The place chosen by the reload then stands.
    if (below >= 0) _mailTableView->setContentOffset({0, -below});
    // Called directly so that the slider matches the new number of rows.
    scrollViewDidScroll(_mailTableView);
}

void MailsLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    std::optional<int> action = msg.actionId();
    if (!action) return;
    if (*action == K_SOCKET_GET_MAIL_LIST) {
        // Sorted before refreshLayer() copies the ids, so that the rows follow the sorted order.
        MailManager::getInstance()->sortMailIdVec();
        refreshLayer(false);
        return;
    }
    onReply(*action, msg.succeeded());
}

void MailsLayer::onReply(int actionId, bool success) {
    switch (actionId) {
        case K_SOCKET_OPEN_MAIL:
            if (!success) return toast("打开失败，稍后再试");
            return refreshLayer(false);
        case K_SOCKET_GET_MAIL_REWARD:
            if (!success) return toast("领取失败，稍后再试");
            refreshLayer(false);
            CommonRewardLayer::presentDropItemsOf(K_SOCKET_GET_MAIL_REWARD);
            return;
        case K_SOCKET_DELETE_MAIL:
            if (!success) return toast("删除失败，稍后再试");
            // One row has gone, so the kept place moves by one row height.
            return refreshLayer(true);
        case K_SOCKET_DELETE_ALL_OPEN_MAIL:
            if (!success) return toast("删除失败，稍后再试");
            return GameNetManager::getInstance()->requestGetMailList();
        case K_SOCKET_GET_ALL_MAIL_REWARD:
            if (!success) return toast("领取失败，稍后再试");
            // The rows wait for the requested list and are redrawn by its reply; the rewards are
            // presented without waiting for it.
            GameNetManager::getInstance()->requestGetMailList();
            CommonRewardLayer::presentDropItemsOf(K_SOCKET_GET_ALL_MAIL_REWARD);
            return;
        default:
            return;
    }
}

ptrdiff_t MailsLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(_mailIdTab.size());
}

host::Size MailsLayer::cellSizeForTable(host::TableView*) {
    return {kListWidth, kRowHeight};
}

std::shared_ptr<host::TableViewCell> MailsLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = Cell_Mail::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    // Runs for new and recycled cells alike, since a recycled one still shows an earlier mail.
    // at() throws on an index beyond _mailIdTab instead of reading past its end.
    rowOf(*cell)->setMailId(_mailIdTab.at(static_cast<size_t>(idx)));
    return cell;
}

void MailsLayer::tableCellTouched(host::TableView*, host::TableViewCell* cell) {
    Cell_Mail* row = rowOf(*cell);
    // The mail may have left the manager since the row was drawn; the touch then opens nothing.
    if (!row || !MailManager::getInstance()->getMailConfigByMailId(row->_mailId)) return;
    auto view = MailContentLayer::create();
    view->setMailId(row->_mailId);
    host::UIManager::getInstance()->presentLayer(view);
}

// The slider runs down its track as the list scrolls from its first rows to its last.
void MailsLayer::scrollViewDidScroll(host::TableView* table) {
    if (!m_pSpriteSliderBg || !m_pSpriteSlider) return;  // a scroll while the nodes are bound
    const double track = m_pSpriteSliderBg->getContentSize().height * m_pSpriteSliderBg->getScaleY();
    const double slider = m_pSpriteSlider->getContentSize().height * m_pSpriteSlider->getScaleY();
    const double top = m_pSpriteSliderBg->getPositionY() + track / 2;
    const double lowest = table->minContainerOffset().y;
    // With a lowest offset of -420, an offset of -420 gives 0 (first rows), -210 gives 0.5 and 0
    // gives 1 (last rows). When everything fits, `lowest` is not negative: the slider stays at the
    // top and nothing is divided by zero.
    double p = lowest < 0 ? 1 - table->getContentOffset().y / lowest : 0;
    double y = top - (track - slider) * p;
    // Holds the slider on its track when the list is pulled past an end. With top 200, track 400
    // and slider 100, y stays between -99 and 200. The inner min keeps the lower bound from
    // exceeding `top`, which std::clamp requires, when the slider is as long as the track.
    y = std::clamp(y, std::min(top, top - (track - slider) + 1), top);
    m_pSpriteSlider->setPositionY(y);
}

}  // namespace harbor
