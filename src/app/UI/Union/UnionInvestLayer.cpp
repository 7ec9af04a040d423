/*
 * Lists the investment projects in a vertical table and hands each row its sheet record. Project
 * ids start at 1 and table indexes at 0, so counting and filling rows both shift by one. After
 * onCreate the screen follows no replies; UnionInvestCell does that for itself.
 */
#include "app/UI/Union/UnionInvestLayer.h"

#include "app/SheetManager/GuildSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Union/UnionInvestCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {
constexpr const char* kRowName = "invest_row";
}

void UnionInvestLayer::onModuleLoad() {
    ScreenRegistry::add<UnionInvestLayer>("UnionInvestLayer");
}

void UnionInvestLayer::onCreate() {
    baseLayer::onCreate();
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _bgSprite2->setTexture("ui_bg_1_1.jpg");
    onButtonRelease(*_closeButton, [] { host::UIManager::getInstance()->dismissLayer(); });

    auto table = host::TableView::create(this, {kListWidth, kListHeight});
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    table->setPosition({kListX, kListY});
    // The raw pointer owns nothing; adding the table as a child keeps it alive after this function
    // ends.
    _tableView = table.get();
    addChild(table);
    _tableView->reloadData();
}

ptrdiff_t UnionInvestLayer::numberOfCellsInTableView(host::TableView*) {
    const auto& projects = GuildSheetManager::getInstance()->_guildInvestSheetMap;
    // Counting stops at the first gap: ids 1, 2 and 4 give two rows, and project 4 is not listed.
    ptrdiff_t count = 0;
    while (projects.contains(static_cast<int>(count + 1))) ++count;
    return count;
}

host::Size UnionInvestLayer::cellSizeForTable(host::TableView*) {
    return {kListWidth, kRowHeight};
}

std::shared_ptr<host::TableViewCell> UnionInvestLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = UnionInvestCell::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    // The name given at creation is how a reused cell finds its row, and the cast relies on
    // nothing else bearing it.
    auto* row = static_cast<UnionInvestCell*>(cell->getChildByName(kRowName));
    // Index 0 is project 1. The record must be set before the two calls below, which do nothing
    // without one; both are needed, as a reused row still shows its previous project.
    row->_investSheet = GuildSheetManager::getInstance()->getGuildInvestSheet(static_cast<int>(idx + 1));
    row->setupUI();
    row->refreshUI();
    return cell;
}

}  // namespace harbor
