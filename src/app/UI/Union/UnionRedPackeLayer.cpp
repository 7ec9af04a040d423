/*
 * Lists the red packets held in UnionManager's _redPackageArray, keeping no copy of its own.
 * Entering the screen registers for two replies and requests the list; a successful reply reloads
 * the table, which reads the array again. Tapping a row that can be opened presents
 * OpenRedPackageLayer with that row's id.
 */
#include "app/UI/Union/UnionRedPackeLayer.h"

#include "app/CommonDef.h"
#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Union/Cell_RedPacke.h"
#include "app/UI/Union/OpenRedPackageLayer.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {
constexpr const char* kRowName = "red_packet_row";
}

void UnionRedPackeLayer::onModuleLoad() {
    ScreenRegistry::add<UnionRedPackeLayer>("UnionRedPackeLayer");
}

void UnionRedPackeLayer::onCreate() {
    baseLayer::onCreate();
    _rootNode = bindRequiredNode("_rootNode");
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    PopupFrame::addBackground(*_blueBgImg);
    // This close plays no click.
    _closeButton->addTouchEventListener([](host::Widget*, host::Widget::TouchEventType type) {
        // A touch reports several phases; only its end closes the screen.
        if (type == host::Widget::TouchEventType::Ended) host::UIManager::getInstance()->dismissLayer();
    });

    auto table = host::TableView::create(this, {kListWidth, kListHeight});
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    // Taps reach tableCellTouched() through the delegate; the data source given to create()
    // supplies just the rows.
    table->setDelegate(this);
    table->setPosition({kListX, kListY});
    _tableView = table.get();
    _rootNode->addChild(table);
    // Shows what the manager already holds, before onEnter() asks for a newer list.
    _tableView->reloadData();
}

void UnionRedPackeLayer::onEnter() {
    baseLayer::onEnter();
    // Both observers are in place before the request goes out, so its reply cannot be missed.
    // onExit() removes them, which keeps a second entry from registering them twice.
    Net_Add_Observer(this, &UnionRedPackeLayer::onSocketReceived, K_SOCKET_REQ_RED_PACKAGE_LIST);
    Net_Add_Observer(this, &UnionRedPackeLayer::onSocketReceived, K_SOCKET_OPEN_RED_PACKAGE);
    GameNetManager::getInstance()->requestGetRedPackageList();
}

void UnionRedPackeLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void UnionRedPackeLayer::onSocketReceived(const MessageEvent& event) {
    // Only the success flag is used here; the rows come from the manager. A failed reply leaves
    // the table as it was.
    if (event.msg().succeeded()) _tableView->reloadData();
}

ptrdiff_t UnionRedPackeLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(UnionManager::getInstance()->_redPackageArray.size());
}

host::Size UnionRedPackeLayer::cellSizeForTable(host::TableView*) {
    return {kListWidth, kRowHeight};
}

std::shared_ptr<host::TableViewCell> UnionRedPackeLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = Cell_RedPacke::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    // The unchecked cast holds because each cell made above carries a Cell_RedPacke under this
    // name.
    auto* row = static_cast<Cell_RedPacke*>(cell->getChildByName(kRowName));
    row->_redPackageData = UnionManager::getInstance()->_redPackageArray.at(static_cast<size_t>(idx));
    // Runs for recycled rows too, which would otherwise go on showing their previous packet.
    row->setupUI();
    return cell;
}

void UnionRedPackeLayer::tableCellTouched(host::TableView*, host::TableViewCell* cell) {
    auto* row = dynamic_cast<Cell_RedPacke*>(cell->getChildByName(kRowName));
    if (!row || !row->canOpen()) return;
    auto popup = OpenRedPackageLayer::create();
    host::UIManager::getInstance()->presentLayer(popup, true);
    // The id and the flag are set before setupUI(), so it runs with this packet's values.
    popup->_ruid = row->getRUID();
    popup->_isOpen = false;
    popup->setupUI();
}

}  // namespace harbor
