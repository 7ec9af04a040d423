/*
 * Builds what the list popups share and leaves sizes, rows and the back action to subclass
 * overrides. onCreate() binds the layout nodes, then creates a table with this object as its data
 * source. When the table asks for a cell, a subclass answers through rowOf(), which relies on
 * dequeueOrMake() to recycle one.
 */
#include "app/UI/Union/UnionListPopup.h"

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Union/MyGuildLayer.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

void UnionListPopup::onCreate() {
    baseLayer::onCreate();
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _backBtn = bindRequiredNode<host::Button>("_backBtn");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    PopupFrame::addBackground(*_blueBgImg);
    onButtonRelease(*_backBtn, [this] { onBack(); });

    auto table = host::TableView::create(this, listSize());
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    _tableView = table.get();
    _tableViewNode->addChild(table);
    // The reload already asks the subclass for its row count, so a subclass must have its data
    // ready before it calls this onCreate().
    _tableView->reloadData();
}

void UnionListPopup::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void UnionListPopup::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void UnionListPopup::closeAndRefreshDots() {
    host::UIManager::getInstance()->dismissLayer();
    // Either screen may be absent, in which case its refresh is skipped.
    if (MainScene* scene = MainScene::getInstance()) scene->refreshUnionNotice();
    if (MyGuildLayer* page = MyGuildLayer::getInstance()) page->refreshApplyNotice();
}

void UnionListPopup::reloadInPlace() {
    // Read before the reload, so that the position can be put back afterwards.
    const host::Vec2 offset = _tableView->getContentOffset();
    _tableView->reloadData();
    _tableView->setContentOffset(offset);
}

std::shared_ptr<host::TableViewCell> UnionListPopup::dequeueOrMake(
    const char* rowName, const std::function<std::shared_ptr<host::Node>()>& makeRow) {
    std::shared_ptr<host::TableViewCell> cell = _tableView->dequeueCell();
    // A recycled cell still holds its old row and contents, so the caller must fill it again.
    if (cell) return cell;
    cell = host::TableViewCell::create();
    std::shared_ptr<host::Node> row = makeRow();
    row->setName(rowName);
    cell->addChild(row);
    return cell;
}

}  // namespace harbor
