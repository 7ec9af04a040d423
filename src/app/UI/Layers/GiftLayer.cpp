/*
 * Keeps a flat list of item ids and shows it as a table whose rows hold up to four cells each.
 * initData rebuilds the list from the bag, and the table callbacks turn a row index into positions
 * in that list. A successful compose or sale reply leads through reload, which refreshes the list
 * before the table reads it again. Observers are held just between onEnter and onExit.
 */
#include "app/UI/Layers/GiftLayer.h"

#include <map>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/GameItemManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/GiftListCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

const host::Size kListSize{750, 1230};
const host::Size kRowSize{750, 230};
// Puts the four cells of a row at x 0, 182, 364 and 546 within the 750 wide row.
constexpr double kCellSpacing = 182;

}  // namespace

void GiftLayer::onModuleLoad() {
    ScreenRegistry::add("GiftLayer", [] { return create(); });
}

void GiftLayer::onCreate() {
    baseLayer::onCreate();
    // The list is filled before the table is added, so the table's first questions about rows
    // already have an answer.
    initData();
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    onButtonRelease(*_closeButton, [] { host::UIManager::getInstance()->dismissLayer(); });
    _tableView = addTopDownTableView(this, *_tableViewNode, kListSize);
    _bgSprite2->setTexture("ui_bg_1_1.jpg");
}

void GiftLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &GiftLayer::onSocketReceived, K_SOCKET_COMPOSE_EQUIPMENT);
    Net_Add_Observer(this, &GiftLayer::onSocketReceived, K_SOCKET_SELL_ITEM);
}

void GiftLayer::onExit() {
    baseLayer::onExit();
    // Removes both observers at once, so no reply is delivered to a screen that has left.
    Net_Remove_Observer(this);
}

// Pieces whose count fell to 0 stay in the bag's map; the map has no order of its own.
void GiftLayer::initData() {
    _allItemTab.clear();
    const std::optional<std::map<int, double>> items =
        GameItemManager::getInstance()->getItemMapByType(EItemType::EItem_Equipment);
    // Without an equipment map the list stays empty and the table has no rows.
    if (!items) return;
    for (const auto& [itemId, count] : *items)
        if (itemId > 0 && count > 0) _allItemTab.push_back(itemId);
}

void GiftLayer::reload() {
    // The list must be rebuilt first, since reloadData asks for the row count and cells from it.
    initData();
    _tableView->reloadData();
}

// The bag counts and the reward list already hold the change: its bag push comes first.
void GiftLayer::onSocketReceived(const MessageEvent& event) {
    switch (event.actionId) {
        case K_SOCKET_COMPOSE_EQUIPMENT:
            // A failed compose changes nothing here and shows no message from this screen.
            if (event.msg().succeeded()) reload();
            break;
        case K_SOCKET_SELL_ITEM:
            if (event.msg().succeeded()) {
                reload();
                CommonRewardLayer::presentDropItemsOf(K_SOCKET_SELL_ITEM);
            } else {
                // A reply without a return code is shown as a plain failure.
                G_ShowToastByReturnType(event.msg().ret().value_or(ServerReturn::Fail));
            }
            break;
        default:
            break;
    }
}

ptrdiff_t GiftLayer::numberOfCellsInTableView(host::TableView*) {
    const auto n = static_cast<ptrdiff_t>(_allItemTab.size());
    // Rounds up so that a part-filled last row counts: 9 pieces give (9 + 3) / 4 = 3 rows, 8 give
    // 2 and 0 give 0.
    return (n + Max_Count_In_line - 1) / Max_Count_In_line;
}

host::Size GiftLayer::cellSizeForTable(host::TableView*) {
    return kRowSize;
}

std::shared_ptr<host::TableViewCell> GiftLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> row = table->dequeueCell();
    // Cells are built just for a new row; a reused one already has its four, found again by tags 1
    // to 4.
    if (!row) {
        row = host::TableViewCell::create();
        for (int i = 1; i <= Max_Count_In_line; ++i) {
            auto cell = GiftListCell::create();
            cell->setTag(i);
            cell->setPosition(kCellSpacing * (i - 1), 0);
            row->addChild(cell);
        }
    }
    for (int i = 1; i <= Max_Count_In_line; ++i) {
        auto* cell = dynamic_cast<GiftListCell*>(row->getChildByTag(i));
        cell->stopAllActions();
        // Row 2 starts at position 8. With 9 pieces its first cell gets the last id, and the other
        // three get 0, which hides them; without that, a reused row would keep showing old pieces.
        const size_t n = static_cast<size_t>(idx) * Max_Count_In_line + (i - 1);
        cell->setItemId(n < _allItemTab.size() ? _allItemTab[n] : 0);
    }
    return row;
}

}  // namespace harbor
