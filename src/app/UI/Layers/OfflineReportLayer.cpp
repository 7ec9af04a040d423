/*
 * Turns two durations and a map of item amounts into a popup with two lines of text and a
 * scrolling grid. onCreate() clears the data and binds the nodes, so the opener has to write its
 * values after that and before setupUI(), which reads them just once. Nodes that were not bound
 * are skipped. The static _isShown outlives the popup: loading the module clears it and creating a
 * report sets it.
 */
#include "app/UI/Layers/OfflineReportLayer.h"

#include <charconv>
#include <cmath>

#include "app/CommonDef.h"
#include "app/NumberText.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The item id of a "PD" key; none for a key that is not a whole number.
std::optional<int> itemIdOf(const std::string& key) {
    int id = 0;
    // The whole key must be consumed: "12" gives 12, while "12a" stops early and gives none, as do
    // an empty key and a number too large for an int.
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return id;
}

}  // namespace

void OfflineReportLayer::onModuleLoad() {
    _isShown = false;
    ScreenRegistry::add("OfflineReportLayer", [] { return create(); });
}

void OfflineReportLayer::onCreate() {
    ScenePanelPopup::onCreate();
    _isShown = true;
    _offlineDuration = 0;
    _workDuration = 0;
    _resources.clear();

    const host::Node* root = getResourceNode();
    _offlineTimeText = host::bindNodeByName<host::Text>(root, "_offlineTimeText");
    _workTimeText = host::bindNodeByName<host::Text>(root, "_workTimeText");
    _harvestScrollView = host::bindNodeByName<host::ScrollView>(root, "_harvestScrollView");
}

void OfflineReportLayer::setupUI() {
    if (_offlineTimeText)
        _offlineTimeText->setString("距离您上次离开已经过去了" + formatTimeToShort(_offlineDuration));
    if (_workTimeText) _workTimeText->setString("您的城市已经离线运作" + formatTimeToShort(_workDuration));
    if (_harvestScrollView) fillHarvestGrid();
}

void OfflineReportLayer::fillHarvestGrid() {
    // Ten entries need 4 rows and a height of 320; seven need 3 rows, 240, which is raised to the
    // minimum of 260. Keys skipped below still count here.
    const double rows = std::ceil(static_cast<double>(_resources.size()) / 3);
    const double height = std::max(rows * kRowHeight, kMinGridHeight);
    auto grid = host::Node::create();
    grid->setContentSize({kGridWidth, height});

    int k = 0;
    // The keys are text, so the cells follow text order: "10" comes before "9".
    for (const auto& [key, amount] : _resources) {
        std::optional<int> id = itemIdOf(key);
        if (!id) {
            host::log("OfflineReportLayer: \"PD\" names no item id: " + key);
            continue;
        }
        auto cell = ResourceSimpleCell::create();
        grid->addChild(cell);
        cell->_itemType = *id;
        cell->setValue1(shortenNumberToKM(amount));
        cell->refreshResourceUI();
        cell->_iconSprite->setScale(0.6);
        cell->_valueText1->setPosition({90, 55});
        cell->_valueText1->setFontSize(36);
        cell->_valueText1->setTextColor({255, 255, 255, 255});
        cell->_valueText1->enableOutline({0, 161, 0, 255}, 3);
        // Rows are placed downwards from the grid's top edge. With height 260, k = 4 falls in
        // column 1 of the second row: x = 220 + 30 = 250, y = 260 - 160 = 100.
        cell->setPosition(
            {(k % 3) * kColumnWidth + kFirstColumnX, height - std::ceil((k + 1) / 3.0) * kRowHeight});
        // Advances only for a cell that was placed, so a skipped key leaves no hole in the grid.
        ++k;
    }

    _harvestScrollView->setScrollBarEnabled(false);
    _harvestScrollView->getInnerContainer()->addChild(grid);
    _harvestScrollView->setInnerContainerSize({kGridWidth, height});
}

}  // namespace harbor
