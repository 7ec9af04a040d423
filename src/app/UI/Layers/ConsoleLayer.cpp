/*
 * Lists the item records in a scrolling grid and sends a typed id and count to the server.
 * onCreate fills _allItemTab before it builds the table, whose callbacks read that vector whenever
 * cells are needed. A tapped cell reaches the panel through getInstance and chooseItem, which
 * writes the same two fields that onAddPressed later reads. _instance is a plain pointer to the
 * panel created last.
 */
#include "app/UI/Layers/ConsoleLayer.h"

#include <charconv>
#include <limits>
#include <string>

#include "app/GameNetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/ConsoleItemCell.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TextField.h"

namespace harbor {

namespace {

const host::Size kListSize{750, 900};
constexpr double kRowHeight = 120;
// Seven cells at this step take 735 of the list's 750 points.
constexpr double kCellStep = 105;
constexpr const char* kBackground = "ui_bg_2_0.jpg";

}  // namespace

void ConsoleLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<ConsoleLayer>("ConsoleLayer");
}

void ConsoleLayer::destroyInstance() {
    _instance = nullptr;
}

void ConsoleLayer::destroy7() {
    // The comparison stops an older panel from clearing the pointer to a newer one. The removal
    // comes last, as it may release this object.
    if (_instance == this) destroyInstance();
    removeFromParent();
}

ConsoleLayer::~ConsoleLayer() {
    // Covers a panel that was taken away without destroy7, so getInstance does not hand out a dead
    // pointer.
    if (_instance == this) destroyInstance();
}

std::optional<int> ConsoleLayer::readFieldNumber(std::string_view text) {
    // Refuses "-5", "+5" and " 5" before any parsing.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test stops a different input: 2147483648 overflows and sets the error, "12a" leaves the
    // end short of the text, and "0" fails the last one. Leading zeros pass, so "007" gives 7.
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

void ConsoleLayer::onCreate() {
    baseLayer::onCreate();
    _instance = this;
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _itemIdEditBox = bindRequiredNode<host::TextField>("_itemIdEditBox");
    _itemCountEditBox = bindRequiredNode<host::TextField>("_itemCountEditBox");
    _addItemButton = bindRequiredNode<host::Button>("_addItemButton");
    _tableViewNode = bindRequiredNode("_tableViewNode");

    _bgSprite2->setTexture(kBackground);
    _closeButton->setSwallowTouches(false);
    onButtonRelease(*_closeButton, [this] { destroy7(); });
    _addItemButton->setSwallowTouches(false);
    onButtonRelease(*_addItemButton, [this] { onAddPressed(); });

    for (const auto& [line, sheet] : ItemConfigManager::getInstance()->getAllItem())
        _allItemTab.push_back(sheet);
    _tableView = std::make_unique<GridTable<ConsoleItemCell>>(
        *_tableViewNode,
        GridTable<ConsoleItemCell>::Shape{kListSize, kRowHeight, Max_Count_In_line, kCellStep},
        [this] { return _allItemTab.size(); }, [] { return ConsoleItemCell::create(); },
        [this](ConsoleItemCell& cell, size_t entry) {
            // An entry past the last record gets nullptr, which hides its cell: with 10 records,
            // the second row has three items and four blanks.
            cell.setItemSheet(entry < _allItemTab.size() ? _allItemTab[entry] : nullptr);
        });
    _tableView->reloadData();
}

void ConsoleLayer::chooseItem(int itemId) {
    _itemIdEditBox->setString(std::to_string(itemId));
    _itemCountEditBox->setString(std::to_string(kTapCount));
}

// The server decides what it grants; an id no record has is sent as typed.
void ConsoleLayer::onAddPressed() {
    std::optional<int> itemId = readFieldNumber(_itemIdEditBox->getString());
    std::optional<int> count = readFieldNumber(_itemCountEditBox->getString());
    // One unreadable field is enough to send nothing; both fields keep their text.
    if (!itemId || !count) return;
    GameNetManager::getInstance()->requestGetItem_GM(*itemId, *count);
}

}  // namespace harbor
