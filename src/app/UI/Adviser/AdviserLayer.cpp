/*
 * Shows adviser cards in a table, three to a row, from one of two id lists chosen by a toggle.
 * Creation sorts both lists before the table exists, since the table's callbacks read whichever
 * list is current. From then on the toggle, entering the scene and successful server replies lead
 * to a reload, which asks for the row count and fills new or reused cells by index. The owned list
 * is reached through a pointer into the adviser manager, so its size and entries are read live
 * rather than from a copy.
 */
#include "app/UI/Adviser/AdviserLayer.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

const host::Size kListSize{730, 1060};
const host::Size kRowSize{730, 380};
constexpr double kCardX[] = {0, 245, 490};
constexpr const char* kRowName = "adviser_row";

int starOf(int adviserId) {
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(adviserId);
    HARBOR_ASSERT(row != nullptr, "AdviserLayer: no adviser row " + std::to_string(adviserId));
    return row->_star;
}

// Returns a reference to the manager's own record; a guid without one fails the assertion, in the
// middle of a sort too.
const MyAdviserData& ownedAdviser(int guid) {
    const MyAdviserData* record = AdviserManager::getInstance()->getMyAdviserData(guid);
    HARBOR_ASSERT(record != nullptr, "AdviserLayer: the player owns no adviser " + std::to_string(guid));
    return *record;
}

}  // namespace

void AdviserLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<AdviserLayer>("AdviserLayer");
}

void AdviserLayer::destroyInstance() {
    AdviserLayer* page = getInstance();
    HARBOR_ASSERT(page != nullptr, "AdviserLayer:destroyInstance() - no adviser page is open");
    page->leaveInstance();
}

// Gives up the instance slot first and leaves the parent last, because the removal may release the
// page and no member may be touched after it.
void AdviserLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "AdviserLayer:destroy7() - the page is not open");
    destroyInstance();
    removeFromParent();
}

void AdviserLayer::onCreate() {
    baseLayer::onCreate();
    _isShowAll = false;
    // Must come before the table is made: until it runs, _myAdviserGuidTab is null and
    // getCurrentData() would dereference it.
    initData();

    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _countText = bindRequiredNode<host::Text>("_countText");
    _allHookSprite = bindRequiredNode<host::Sprite>("_allHookSprite");
    _allButton = bindRequiredNode<host::Button>("_allButton");
    _giftButton = bindRequiredNode<host::Button>("_giftButton");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    _bgSpr->setTexture("ui_bg_1_1.jpg");
    _allButton->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        _isShowAll = !_isShowAll;
        // Comes before the scroll below: reloadRows() puts the old offset back, and the top offset
        // depends on the height of the new list.
        refreshUI();
        // The other list starts at its top.
        _tableView->setContentOffset(_tableView->minContainerOffset());
    });
    _giftButton->addClickEventListener([](host::Widget*) {
        playButtonSound();
        if (std::shared_ptr<baseLayer> bag = ScreenRegistry::create("GiftLayer"))
            host::UIManager::getInstance()->presentLayer(bag);
    });

    _tableView = addTopDownTableView(this, *_tableViewNode, kListSize);
}

// Both orders descend, key by key; the owned list is the adviser state's own and is sorted in
// place, so the station chooser and later pages find it in this order.
void AdviserLayer::initData() {
    // A copy, so this sort leaves the sheet manager's table as it was.
    _allAdviserIdTab = AdviserSheetManager::getInstance()->getAllAdviserIdTab();
    std::sort(_allAdviserIdTab.begin(), _allAdviserIdTab.end(),
              [](int a, int b) { return std::make_tuple(starOf(a), a) > std::make_tuple(starOf(b), b); });
    _myAdviserGuidTab = &AdviserManager::getInstance()->getMyAdviserGuidTab();
    // Compares star, then level, then guid: (4, 10, 7) comes before (4, 9, 20), and the guid
    // settles equal levels. It runs only at creation, so a level gained while the page is open
    // does not move its card.
    std::sort(_myAdviserGuidTab->begin(), _myAdviserGuidTab->end(), [](int a, int b) {
        const MyAdviserData& x = ownedAdviser(a);
        const MyAdviserData& y = ownedAdviser(b);
        return std::make_tuple(starOf(x._adviserId), x._level, a) >
               std::make_tuple(starOf(y._adviserId), y._level, b);
    });
}

void AdviserLayer::onEnter() {
    baseLayer::onEnter();
    refreshUI();
    for (int action :
         {K_SOCKET_UPGRADE_ADVISER, K_SOCKET_DECOMPOSE_ADVISER, K_SOCKET_PUT_ON_EQUIPMENT,
          K_SOCKET_TAKE_OFF_EQUIPMENT, K_SOCKET_TAKE_OFF_ALL_EQUIPMENT, K_SOCKET_PUT_ON_ALL_EQUIPMENT,
          K_SOCKET_EMPLOY_ADVISER, K_SOCKET_UPGRADE_ADVISER_TITLE})
        Net_Add_Observer(this, &AdviserLayer::onSocketReceived, action);
}

void AdviserLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void AdviserLayer::onCleanup() {
    baseLayer::onCleanup();
    // Removed by its holder rather than closed: a page that is gone is not open.
    leaveInstance();
}

// The detail shows the failures; the page follows the successes only, after the adviser state.
void AdviserLayer::onSocketReceived(const MessageEvent& event) {
    if (!event.msg().succeeded()) return;
    switch (event.actionId) {
        // A level-up changes what the cards show but not how many advisers are owned, so the count
        // stays.
        case K_SOCKET_UPGRADE_ADVISER:
            reloadRows();
            break;
        case K_SOCKET_UPGRADE_ADVISER_TITLE:
        case K_SOCKET_DECOMPOSE_ADVISER:
            reloadRows();
            refreshCount();
            break;
        // Equipment and employment replies land here. While the catalogue is shown refreshUI()
        // skips the count; switching back to the owned list writes it.
        default:
            refreshUI();
            break;
    }
}

const std::vector<int>& AdviserLayer::getCurrentData() const {
    return _isShowAll ? _allAdviserIdTab : *_myAdviserGuidTab;
}

void AdviserLayer::refreshUI() {
    _allHookSprite->setVisible(_isShowAll);
    if (!_isShowAll) refreshCount();
    reloadRows();
}

void AdviserLayer::refreshCount() {
    _countText->setString(std::to_string(_myAdviserGuidTab->size()));
}

void AdviserLayer::reloadRows() {
    // A reply redraws the cards where the player left them.
    const host::Vec2 offset = _tableView->getContentOffset();
    // The offset is read before this call and set after it, as reloading may move the list.
    _tableView->reloadData();
    _tableView->setContentOffset(offset);
}

ptrdiff_t AdviserLayer::numberOfCellsInTableView(host::TableView*) {
    const auto n = static_cast<ptrdiff_t>(getCurrentData().size());
    // Rounds up so that a partly filled last row counts: 7 cards give (7 + 2) / 3 = 3 rows, 6 give
    // 2 and an empty list gives 0.
    return (n + kCardsPerRow - 1) / kCardsPerRow;
}

host::Size AdviserLayer::cellSizeForTable(host::TableView*) {
    return kRowSize;
}

std::shared_ptr<host::TableViewCell> AdviserLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = host::Node::create();
        row->setName(kRowName);
        for (int i = 1; i <= kCardsPerRow; ++i) {
            auto card = AdviserCell::create();
            // fillRow() finds the cards by these tags, which run from 1 to kCardsPerRow.
            card->setTag(i);
            card->setPosition(kCardX[i - 1], 0);
            row->addChild(card);
        }
        cell->addChild(row);
    }
    // New and reused cells both pass through here, so a new row needs no content of its own when
    // built.
    fillRow(*cell->getChildByName(kRowName), idx);
    return cell;
}

void AdviserLayer::fillRow(host::Node& row, ptrdiff_t idx) {
    const std::vector<int>& shown = getCurrentData();
    for (int i = 1; i <= kCardsPerRow; ++i) {
        auto* card = dynamic_cast<AdviserCell*>(row.getChildByTag(i));
        card->stopAllActions();
        // With 8 entries, row 2 covers indices 6, 7 and 8; index 8 is past the end, so the third
        // card gets 0. Places without an entry are still written, because a reused row holds the
        // cards of its former index.
        const size_t n = static_cast<size_t>(idx) * kCardsPerRow + (i - 1);
        const int entry = n < shown.size() ? shown[n] : 0;
        if (_isShowAll)
            card->setAdviserCellSheetId(entry);
        else
            card->setAdviserCellGuid(entry);
        card->refreshAdviserUI();
        // In the owned list a place without an adviser skips the notice; in the catalogue the call
        // is made for entry 0 as well.
        if (_isShowAll || entry > 0) card->refreshNotice();
    }
}

}  // namespace harbor
