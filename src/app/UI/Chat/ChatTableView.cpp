/*
 * Shows one chat channel as a vertical table of fixed-height rows. setType picks the message list
 * and reloads; the table then asks for its row count, row size and cells through the data source
 * methods. The list is held by pointer and no message is copied here, so the chat manager's vector
 * has to outlive its use by the table.
 */
#include "app/UI/Chat/ChatTableView.h"

#include "app/CommonEnum.h"
#include "app/Data/ChatManager.h"
#include "app/UI/Chat/Cell_Chat.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

constexpr const char* kRowName = "cell_chat";

Cell_Chat* rowOf(host::TableViewCell& cell) {
    return dynamic_cast<Cell_Chat*>(cell.getChildByName(kRowName));
}

}  // namespace

void ChatTableView::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _tableViewNode = bindRequiredNode("_tableViewNode");
    auto table = host::TableView::create(this, {kTableWidth, kTableHeight});
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    table->setName("_chatTableView");
    _tableView = table.get();
    _tableViewNode->addChild(table);
}

void ChatTableView::setType(int tag) {
    const ChatManager& chat = *ChatManager::getInstance();
    if (tag == EChatChannel::EChatChannelPublic)
        _allSheetVec = &chat.getPublicChatMessage();
    else if (tag == EChatChannel::EChatChannelUnion)
        _allSheetVec = &chat.getUnionChatMessage();
    // Set before the reload, because tableCellAtIndex hands it to the rows it fills.
    _layerType = tag;
    refreshUI();
}

void ChatTableView::refreshUI() {
    _tableView->reloadData();
    // The newest messages stand at the bottom; a list that fits stays at the top.
    if (_tableView->getContainer()->getContentSize().height > kTableHeight)
        _tableView->setContentOffset(_tableView->maxContainerOffset());
}

ptrdiff_t ChatTableView::numberOfCellsInTableView(host::TableView*) {
    // The table exists from onCreate on, before setType gives it a list; zero rows keep
    // tableCellAtIndex away from the null pointer.
    return _allSheetVec ? static_cast<ptrdiff_t>(_allSheetVec->size()) : 0;
}

host::Size ChatTableView::cellSizeForTable(host::TableView*) {
    return {kTableWidth, kRowHeight};
}

std::shared_ptr<host::TableViewCell> ChatTableView::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = Cell_Chat::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    // A dequeued cell still shows an earlier message, so new and reused cells are both filled
    // here.
    rowOf(*cell)->refreshUI(_allSheetVec->at(static_cast<size_t>(idx)), _layerType);
    return cell;
}

}  // namespace harbor
