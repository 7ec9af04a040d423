/*
 * Sorts the player's held items into one list per tab and draws the chosen list in a grid.
 * initData fills _allItemTab and _allItemMap; focusTab picks the list, and the grid then asks for
 * its size and has fillCell draw the entries. A tap comes back through itemCellClicked, which
 * opens the compose screen or the detail. A successful sell reply rebuilds the lists before the
 * grid is reloaded, because the cells read them directly.
 */
#include "app/UI/Layers/BagLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/GameItemManager.h"
#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/Adviser/AdviserComposeLayer.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/BagItemDetailLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The item cell's art is 165 wide; four fill a row.
constexpr double kCellArtWidth = 165;
// 656 / 4 = 164 points a cell, so the 165-point art is scaled by 164 / 165, and each row of 180
// has 16 points to spare.
constexpr double kCellStep = BagLayer::ScrollView_Width / BagLayer::Max_Count_In_line;
const host::Size kListSize{BagLayer::ScrollView_Width, 810};

// How a tab looks, chosen or not: its size (the picture's 201 or 161 points at 0.8), its picture
// and the height of its label.
struct TabLook {
    double width;
    double height;
    const char* picture;
    double labelY;
};
constexpr TabLook kChosenTab{160.8, 66, "ui_yeqian_0_0.png", 52};
constexpr TabLook kOtherTab{128.8, 55, "ui_yeqian_0_1.png", 44};
// 160.8 + 4 * 128.8 = 676. Exactly one tab is chosen at a time, so the strip keeps this width
// whichever it is.
constexpr double kStripWidth = kChosenTab.width + (BagLayer::kTabCount - 1) * kOtherTab.width;

}  // namespace

void BagLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<BagLayer>("BagLayer");
}

void BagLayer::destroyInstance() {
    _instance = nullptr;
}

// The instance is forgotten only if it is this one, so a bag created since stays registered. The
// removal comes last because it may drop the last reference to this object.
void BagLayer::destroy7() {
    if (_instance == this) destroyInstance();
    removeFromParent();
}

BagLayer::~BagLayer() {
    if (_instance == this) destroyInstance();
}

void BagLayer::onCreate() {
    baseLayer::onCreate();
    _instance = this;
    // No tab yet: focusTab(1) below would return early if this already held 1.
    _currentTab = 0;

    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _bgSprite7 = bindRequiredNode<host::ImageView>("_bgSprite7");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _helpButton = bindRequiredNode<host::Button>("_helpButton");
    _tableViewNode = bindRequiredNode("_tableViewNode");
    bindNodeArrayByName("_tabButton", _tabButton);
    bindNodeArrayByName("_tabText", _tabText);
    // Tabs count from 1. Both nodes are checked here because layoutTabs uses them unchecked, and
    // each handler captures its own tab number by value.
    for (int tab = 1; tab <= kTabCount; ++tab) {
        host::Button* button = nodeAt(_tabButton, tab);
        HARBOR_ASSERT(button && nodeAt(_tabText, tab),
                      "BagLayer: the layout lacks tab button or label " + std::to_string(tab));
        onButtonRelease(*button, [this, tab] { focusTab(tab); });
    }

    PopupFrame::addBackground(*_bgSprite7);
    onButtonRelease(*_closeButton, [this] { destroy7(); });
    // The help has nothing to show yet.
    _helpButton->addClickEventListener([](host::Widget*) {});

    // While _currentTab is 0 the count has to be 0 without a look at the lists: itemsOfTab(0)
    // would ask the array for index -1 and throw.
    _tableView = std::make_unique<GridTable<ItemCell>>(
        *_tableViewNode,
        GridTable<ItemCell>::Shape{kListSize, ScrollView_Cell_Height, Max_Count_In_line, kCellStep,
                                   (ScrollView_Cell_Height - kCellStep) / 2},
        [this] { return _currentTab > 0 ? itemsOfTab(_currentTab).size() : size_t{0}; },
        [] {
            auto cell = ItemCell::create();
            cell->setItemScale(kCellStep / kCellArtWidth);
            return cell;
        },
        [this](ItemCell& cell, size_t entry) { fillCell(cell, entry); });

    initData();
    focusTab(1);
}

void BagLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &BagLayer::onSocketReceived, K_SOCKET_SELL_ITEM);
    doEnterAction();
}

void BagLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void BagLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId != K_SOCKET_SELL_ITEM || !event.msg().succeeded()) return;
    initData();
    // The player stays where the sale was made.
    const host::Vec2 offset = _tableView->view().getContentOffset();
    _tableView->reloadData();
    _tableView->view().setContentOffset(offset);
}

// Ascending item id, the same on the first tab and on the item's own.
void BagLayer::initData() {
    const GameItemManager::KindItemMap items = GameItemManager::getInstance()->getAllMyItem();
    for (std::vector<int>& list : _allItemTab) list.clear();
    _allItemMap.clear();
    // Gathers the counts of every kind in one sorted map, which is what puts the lists in
    // ascending id order. Zero counts are dropped, and an id met under two kinds keeps the later
    // count.
    std::map<int, double> held;
    for (const auto& [kind, counts] : items)
        for (const auto& [id, count] : counts)
            if (count > 0) held[id] = count;
    ItemConfigManager* table = ItemConfigManager::getInstance();
    for (const auto& [id, count] : held) {
        const ItemSheet* sheet = table->getItemSheetByIdx(id);
        if (!sheet) {
            // The server's count of an item this client's tables lack.
            host::log("BagLayer: no item " + std::to_string(id) + " in the item table, not listed");
            continue;
        }
        const int bagType = sheet->_itemBagType;
        // Bag type b goes to index b, which is tab b + 1: type 2 lands in _allItemTab[2], shown by
        // focusTab(3). The upper bound keeps the index inside the array. An item skipped here is
        // missing from the first tab too.
        if (bagType <= ItemBagType::Invalid || bagType >= kTabCount) continue;
        _allItemTab[0].push_back(id);
        _allItemTab[bagType].push_back(id);
        _allItemMap[id] = count;
    }
}

void BagLayer::focusTab(int tag) {
    HARBOR_ASSERT(tag >= 1 && tag <= kTabCount, "BagLayer: no tab " + std::to_string(tag));
    if (tag == _currentTab) return;
    _currentTab = tag;
    layoutTabs();
    _tableView->reloadData();
}

void BagLayer::layoutTabs() {
    // x is where the next tab starts. With tab 2 chosen, the tabs start 0, 128.8, 289.6, 418.4 and
    // 547.2 points from the strip's left end.
    double x = (getScreenWidth() - kStripWidth) / 2;
    for (int tab = 1; tab <= kTabCount; ++tab) {
        const TabLook& look = tab == _currentTab ? kChosenTab : kOtherTab;
        host::Button* button = nodeAt(_tabButton, tab);
        button->loadTextureNormal(look.picture, host::TextureResType::Plist);
        button->setContentSize({look.width, look.height});
        button->setPositionX(x);
        nodeAt(_tabText, tab)->setPosition(look.width / 2, look.labelY);
        x += look.width;
    }
}

void BagLayer::fillCell(ItemCell& cell, size_t entry) {
    const std::vector<int>& items = itemsOfTab(_currentTab);
    // The last row can be part empty: six items take two rows of four and leave entries 6 and 7.
    // Such a cell is cleared and loses its touch parent, since itemCellClicked asserts that a
    // tapped cell shows an item.
    if (entry >= items.size()) {
        cell.setItemIdAndCount(0, 0);
        cell._touchParentNode = nullptr;
        return;
    }
    const int id = items[entry];
    cell.setItemIdAndCount(id, _allItemMap[id]);
    cell._touchParentNode = this;
    cell._moveCheckParent = _tableView->view().getContainer();
}

void BagLayer::itemCellClicked(ItemCell* itemCell) {
    const ItemSheet* sheet = itemCell->_itemSheet;
    HARBOR_ASSERT(sheet != nullptr, "BagLayer: a tapped cell shows no item");
    if (sheet->_itemType == EItemType::EItem_Fragment)
        openFragment(sheet->_idx);
    else
        openDetail(itemCell->_itemId);
}

void BagLayer::openFragment(int itemId) {
    auto compose = AdviserComposeLayer::create();
    compose->setItemId(itemId);
    host::UIManager::getInstance()->presentLayer(compose, true);
}

void BagLayer::openDetail(int itemId) {
    auto detail = BagItemDetailLayer::create();
    detail->setPosition(0, 0);
    addChild(detail);
    // The id has to be in place before setupUI, which draws from it.
    detail->_itemId = itemId;
    detail->setupUI();
}

}  // namespace harbor
