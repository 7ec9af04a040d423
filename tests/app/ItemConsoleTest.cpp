/*
 * Opens the item console over the main scene and checks its grid of items, the two input fields
 * and the request that grants an item. The constructor prepares an item table and a picture
 * manifest before open starts the client, so the console lists known records. A tap on a cell
 * fills the fields, and the add button turns their text into a request, provided both hold
 * acceptable numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/UI/BaseComponent/GridTable.h"
#include "app/UI/Layers/ConsoleItemCell.h"
#include "app/UI/Layers/ConsoleLayer.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"

namespace {

using namespace harbor;
using Json = nlohmann::ordered_json;

// One C_item row of kind 4 and bag type `bagType`, drawn with `icon`.
std::string itemRow(int id, const std::string& icon, int bagType = 0) {
    return std::to_string(id) + " item_name_" + std::to_string(id) + " item_desc " + icon + " 4 1 0 0 0 " +
           std::to_string(bagType) + "\n";
}

// Fifteen item records, the sample player's among them, with an icon 160 high (9001) and one
// 60 high (9002); bag types 0 and -1 included.
class ItemConsole : public testing_world::MainSceneFixture {
  protected:
    ItemConsole() {
        std::string table;
        // The ids leave numeric order towards the end, so a list sorted by id would not pass for
        // one in table order. Item 401 gets bag type -1, 9001 and 9002 below get 0, the rest 1.
        for (int id : {0, 1, 2, 100, 101, 102, 201, 301, 411, 6101, 8001, 401, 7001})
            table += itemRow(id, "item_" + std::to_string(id) + ".png", id == 401 ? -1 : 1);
        table += itemRow(9001, "tall.png") + itemRow(9002, "short.png");
        files.packaged("C_item.t1", table);

        std::ifstream in(std::string(HARBOR_RES_DIR) + "/manifest.json");
        std::stringstream text;
        text << in.rdbuf();
        // Two entries are added to the full packaged manifest, so the other pictures are still in
        // the text that is loaded.
        Json manifest = Json::parse(text.str());
        manifest["atlases"]["gift.plist"]["tall.png"] = {100, 160};
        manifest["atlases"]["gift.plist"]["short.png"] = {60, 60};
        host::ResourceManifest::getInstance()->loadFromText(manifest.dump(), "test");
    }

    void open() {
        // Starts the client only when no main scene stands, so a test can open the console again
        // after closing it. The function has to return void, because ASSERT_NE leaves it with a
        // bare return.
        if (!harbor::MainScene::getInstance()) start();
        world.tap("_consoleButton");
        ASSERT_NE(ConsoleLayer::getInstance(), nullptr);
        world.clearSent();
    }
    static ConsoleLayer& console() { return *ConsoleLayer::getInstance(); }

    // The shown cells of each row, top row first.
    static std::vector<std::vector<ConsoleItemCell*>> rows() {
        std::vector<std::vector<ConsoleItemCell*>> out;
        for (host::TableViewCell* row : console()._tableView->view().getCellsInUse()) {
            out.emplace_back();
            // Slots count from 1. A row that is not full, such as the third with its single item,
            // yields just the cells that are visible.
            for (int slot = 1; slot <= ConsoleLayer::Max_Count_In_line; ++slot)
                if (auto* cell = GridTable<ConsoleItemCell>::cellOf(*row, slot); cell && cell->isVisible())
                    out.back().push_back(cell);
        }
        return out;
    }
    static ConsoleItemCell& cellOf(int itemId) {
        for (const auto& row : rows())
            for (ConsoleItemCell* cell : row)
                if (cell->_itemSheet->_idx == itemId) return *cell;
        // Reached for an item that is in no visible cell, when there is nothing to refer to.
        throw std::runtime_error("item " + std::to_string(itemId) + " is not shown");
    }
    static host::Vec2 middleOf(const ConsoleItemCell& cell) {
        return cell._infoBtn->convertToWorldSpace(
            {cell._infoBtn->getContentSize().width / 2, cell._infoBtn->getContentSize().height / 2});
    }
    static std::vector<std::string> fields() {
        return {console()._itemIdEditBox->getString(), console()._itemCountEditBox->getString()};
    }
};

TEST_F(ItemConsole, ListsEveryRecordInTableOrderSevenToARow) {
    open();
    EXPECT_EQ(console().getParent(), &scene());
    EXPECT_EQ(console()._bgSprite2->getTextureFile(), "ui_bg_2_0.jpg");
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].size(), 7u);
    EXPECT_EQ(shown[1].size(), 7u);
    EXPECT_EQ(shown[2].size(), 1u);
    std::vector<int> ids;
    for (const auto& row : shown)
        for (ConsoleItemCell* cell : row) ids.push_back(cell->_itemSheet->_idx);
    EXPECT_EQ(ids,
              (std::vector<int>{0, 1, 2, 100, 101, 102, 201, 301, 411, 6101, 8001, 401, 7001, 9001, 9002}));
    // Columns are 105 apart, from 0 for the first cell to 630 for the seventh.
    for (size_t i = 0; i < shown[1].size(); ++i) EXPECT_EQ(shown[1][i]->getPositionX(), 105.0 * i);

    ConsoleItemCell& tall = cellOf(9001);
    EXPECT_EQ(tall._idText->getString(), "id = 9001");
    EXPECT_EQ(tall._nameText->getString(), "item_name_9001");
    // Icons are brought down to a height of 80, here 80/160 = 0.5 and 80/100 = 0.8 below, but a
    // lower one is not enlarged: 60 high stays at 1.0.
    EXPECT_DOUBLE_EQ(tall._iconSpr->getScale(), 0.5);
    EXPECT_DOUBLE_EQ(cellOf(9002)._iconSpr->getScale(), 1.0);
    EXPECT_DOUBLE_EQ(cellOf(201)._iconSpr->getScale(), 0.8);  // the packaged icons are 100 high
}

TEST_F(ItemConsole, ATapFillsTheFieldsAndTheAddButtonGrantsThatItem) {
    open();
    const host::Vec2 middle = middleOf(cellOf(6101));
    // Eleven points along either axis cancel the tap; ten do not, as the third drag shows.
    world.dragFrom(middle.x, middle.y, 11, 0);
    world.dragFrom(middle.x, middle.y, 0, -11);
    EXPECT_EQ(fields(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(world.sent().empty());

    const size_t clicks = world.clickSounds();
    world.dragFrom(middle.x, middle.y, 10, 0);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_EQ(fields(), (std::vector<std::string>{"6101", "9999"}));
    // The tap just fills the fields; the request waits for the add button.
    EXPECT_TRUE(world.sent().empty());

    world.tap("_addItemButton");
    EXPECT_EQ(world.clickSounds(), clicks + 2);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"IID=6101", "NUM=9999", "ActionId=6666"}));

    world.tap("_closeButton");
    EXPECT_EQ(ConsoleLayer::getInstance(), nullptr);
    EXPECT_EQ(world.find("_addItemButton"), nullptr);
}

TEST_F(ItemConsole, OnlyWholePositiveNumbersWithinThirtyTwoBitsAreSent) {
    struct Case {
        const char* id;
        const char* count;
        std::vector<std::string> sent;  // the fields of the request; empty for none
    };
    // The text must be plain digits. std::stoi would accept +7 and a leading blank and read 1.5 as
    // 1, yet these send nothing. 2147483647 is the largest signed 32-bit number and passes; one
    // more does not.
    const std::vector<Case> cases = {
        {"12", "9999", {"IID=12", "NUM=9999", "ActionId=6666"}},
        {"99999", "1", {"IID=99999", "NUM=1", "ActionId=6666"}},  // no such item: the server decides
        {"2147483647", "5", {"IID=2147483647", "NUM=5", "ActionId=6666"}},
        {"", "5", {}},
        {"abc", "5", {}},
        {"0", "5", {}},
        {"-5", "5", {}},
        {"+7", "5", {}},
        {" 12", "5", {}},
        {"1.5", "5", {}},
        {"1e3", "5", {}},
        {"2147483648", "5", {}},
        {"12", "0", {}},
        {"12", "x", {}},
        {"12", "", {}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " / " + c.count);
        open();  // a new console starts with empty fields
        world.type("_itemIdEditBox", c.id);
        world.type("_itemCountEditBox", c.count);
        world.tap("_addItemButton");
        if (c.sent.empty()) {
            EXPECT_TRUE(world.sent().empty());
        } else {
            ASSERT_EQ(world.sent().size(), 1u);
            EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]), c.sent);
        }
        // Refused input brings no message either, so this holds for both branches.
        EXPECT_TRUE(world.toasts().empty());
        // Closes the console but leaves the main scene up, so the next open has a button to tap
        // and makes a new console.
        console().destroy7();
    }
}

}  // namespace
