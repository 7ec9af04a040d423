/*
 * Checks the free helper functions for items: reading an icon, changing a count, redrawing the
 * screens that show counts and finding the first cost the bag cannot pay. The count and cost tests
 * work on the GameItemManager singleton. The redraw test swaps the real screens for probes that
 * append a word to one shared list, so a single comparison covers both which screens were redrawn
 * and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Data/GameItemManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/Layers/MainSceneUI.h"
#include "app/UI/Layers/ResourceDetailUI.h"
#include "support/AssertionMessage.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::assertionMessageOf;

class ItemHelpers : public testing_world::ClientFixture {};

struct MainSceneProbe : MainSceneUI {
    // Constructing a probe is enough for refreshItemUI to find it, and destroying it ends that.
    // The list is held by reference, so it has to outlive the probe.
    explicit MainSceneProbe(std::vector<std::string>& calls) : calls(calls) {}
    void refreshMoneyUI() override { calls.push_back("money"); }
    void refreshResourceUI() override { calls.push_back("resources"); }
    std::vector<std::string>& calls;
};

struct ResourcePanelProbe : ResourceDetailUI {
    explicit ResourcePanelProbe(std::vector<std::string>& calls) : calls(calls) {}
    void refreshAll() override { calls.push_back("panel"); }
    std::vector<std::string>& calls;
};

TEST_F(ItemHelpers, IconAndChangeGoThroughTheItemTable) {
    EXPECT_EQ(getItemPic(101), "icon_food.png");
    EXPECT_EQ(assertionMessageOf([] { getItemPic(888); }),
              "assert:getItemPic: no item 888 in the item table");

    // Five additions of 2.4 may miss 12 by a rounding error, hence the tolerant EXPECT_DOUBLE_EQ
    // below.
    for (int second = 0; second < 5; ++second) changeItem(101, 12.0 / 5);  // a production of 12 per 5 s
    EXPECT_DOUBLE_EQ(GameItemManager::getInstance()->getItemCount(101), 12);
    changeItem(201, -3);
    // A change is not clamped at zero: taking 3 from an item not held stores -3.
    EXPECT_EQ(GameItemManager::getInstance()->getItemMapByType(EItemType::EItem_Special)->at(201), -3);
    EXPECT_EQ(assertionMessageOf([] { changeItem(0, 1); }), "assert:item id 不能为0");
    EXPECT_EQ(assertionMessageOf([] { changeItem(9, 1); }), "assert:itemType不能为0");
}

TEST_F(ItemHelpers, RefreshItemUIRedrawsWhatExists) {
    std::vector<std::string> calls;
    refreshItemUI();  // no main scene yet: nothing to redraw
    {
        MainSceneProbe mainScene(calls);
        refreshItemUI();
        EXPECT_EQ(calls, (std::vector<std::string>{"money", "resources"}));
        calls.clear();
        {
            ResourcePanelProbe panel(calls);
            refreshItemUI();
            EXPECT_EQ(calls, (std::vector<std::string>{"money", "resources", "panel"}));
        }
        calls.clear();
        refreshItemUI();
        EXPECT_EQ(calls, (std::vector<std::string>{"money", "resources"}))
            << "the closed panel is left alone";
    }
    EXPECT_EQ(MainSceneUI::getInstance(), nullptr);
}

TEST_F(ItemHelpers, CheckMyItemEnoughNamesTheFirstShortEntryInListOrder) {
    GameItemManager& bag = *GameItemManager::getInstance();
    bag.setItem(2, 100);
    bag.setItem(101, 9.5);
    bag.setItem(201, 0);
    struct Case {
        std::vector<ItemPair> costs;
        std::optional<int> shortItem;
    };
    // Holding exactly the cost is enough. In the third case 100 covers 50, but 9.5 is below 10, so
    // 101 is returned before 201 is looked at. A cost of 0 is met even by an item the table lacks.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{{2, 100}, {101, 9.5}}, std::nullopt},
        {{{2, 50}, {101, 10}, {201, 500}}, 101},  // the first short one, not the shortest
        {{{201, 1}, {101, 10}}, 201},
        {{{888, 1}}, 888},  // an item the table lacks counts as none held
        {{{2, 0}, {888, 0}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(G_CheckMyItemEnough(c.costs), c.shortItem);
}

}  // namespace
