/*
 * Shows reward popups in a running client and checks where the item cells lie, what a tap closes
 * and how the hint fades. Each popup brings a second layer with the grid, which is presented above
 * it. A tap beside the cells removes the popup at once, while the grid stays about a second longer
 * as its cells fly off. Positions are checked both in the grid's own coordinates and on the
 * screen, whose centre is (375, 667).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/RewardActionLayer.h"
#include "host/UIManager.h"
#include "host/ui/BindNode.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

// Items of the packaged item table, in ascending id as the reward list comes.
std::vector<ItemPair> rewards(int n) {
    // Ten ids, so n may be at most 10. The counts are 10, 20, 30 and so on, which makes each entry
    // distinct.
    const int ids[] = {1, 2, 100, 101, 102, 201, 301, 401, 411, 412};
    std::vector<ItemPair> list;
    for (int i = 0; i < n; ++i) list.push_back({ids[i], 10.0 * (i + 1)});
    return list;
}

// The place on the screen where a cell's art is centred.
host::Vec2 artCentre(const ItemCell& cell) {
    // Taken through the cell's parents, so the grid's shift and raise are included.
    return cell.convertToWorldSpace({82.5, 82.5});
}

class RewardPopup : public ::testing::Test {
  protected:
    RewardPopup() {
        world.startClient();
        world.runEmptyScene();
    }

    // The calling sequence of every screen that shows a reward.
    CommonRewardLayer& show(const std::vector<ItemPair>* list) {
        // The list is handed over only after the popup is presented, and may be null. It is passed
        // by address, so the tests keep the vector in their own scope while the popup is up.
        auto popup = CommonRewardLayer::create();
        host::UIManager::getInstance()->presentLayer(popup, true);
        popup->setDropItemTab(list);
        world.advance(0.5);  // past the enter animation
        // The local pointer ends here, so use the reference only while the popup is presented.
        return *popup;
    }
    // Empties the stack between cases, since each case expects exactly one popup with its grid.
    static void closeAll() {
        auto* ui = host::UIManager::getInstance();
        while (!ui->getPresentedLayers().empty()) ui->dismissLayer();
    }

    testing_world::TestWorld world;
};

TEST_F(RewardPopup, TheGridRunsFourARowAndIsCentredAcrossAndRaisedPerFullRow) {
    // The grid's layout point lies so that a single cell is centred on the screen.
    const host::Vec2 layoutPoint(-82.5, -82.5);
    struct Case {
        int n;
        double shiftX, raise;
    };
    // Cells are 140 apart, so each further column in the first row shifts the grid left by half of
    // that: three cells give -140, four or more -210. Each full row raises it by 70: 4 and 5 cells
    // by 70, 9 by 140.
    for (Case c :
         {Case{1, 0, 0}, Case{3, -140, 0}, Case{4, -210, 70}, Case{5, -210, 70}, Case{9, -210, 140}}) {
        SCOPED_TRACE(c.n);
        auto list = rewards(c.n);
        CommonRewardLayer& popup = show(&list);

        auto* ui = host::UIManager::getInstance();
        ASSERT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
        RewardActionLayer& grid = *popup._actionLayer;
        EXPECT_EQ(world.topLayer(), &grid);
        EXPECT_EQ(grid.getName(), "TOP_REWARD_NODE");
        EXPECT_TRUE(ui->getPresentedFlag(&grid));
        EXPECT_EQ(grid._itemPosNode->getPosition(), layoutPoint + host::Vec2(c.shiftX, c.raise));

        ASSERT_EQ(grid._itemObjTab.size(), static_cast<size_t>(c.n));
        for (int i = 0; i < c.n; ++i) {
            const ItemCell& cell = *grid._itemObjTab[i];
            EXPECT_EQ(cell.getParent(), grid._itemPosNode);
            // Columns run right and rows run down, four to a row: index 5 lies at (140, -140).
            EXPECT_EQ(cell.getPosition(), host::Vec2(140.0 * (i % 4), -140.0 * (i / 4))) << i;
            EXPECT_EQ(cell._itemId, list[i]._itemId);
            EXPECT_DOUBLE_EQ(cell._scaleNode->getScale(), 0.8);
        }
        // One cell sits on the centre; three have the middle one there; the first row of four
        // spans the centre evenly.
        if (c.n == 1) {
            EXPECT_EQ(artCentre(*grid._itemObjTab[0]), host::Vec2(375, 667));
        }
        if (c.n == 3) {
            EXPECT_EQ(artCentre(*grid._itemObjTab[1]).x, 375);
        }
        if (c.n >= 4) {
            // Two points evenly spaced around x = 375 add up to 750.
            EXPECT_EQ(artCentre(*grid._itemObjTab[0]).x + artCentre(*grid._itemObjTab[3]).x, 750);
        }
        // The background keeps its art and tap button; the grid layer shows only the grid.
        EXPECT_TRUE(popup._swallowBtn->isVisible());
        // Both layers carry these nodes, so they are hidden in the grid layer, where they would
        // otherwise appear a second time.
        for (const char* name : {"_bgSpr", "_actText", "_swallowBtn"})
            EXPECT_FALSE(host::bindNodeByName(grid.getResourceNode(), name)->isVisible()) << name;
        closeAll();
    }
}

TEST_F(RewardPopup, ATapOnACellDoesNotCollectATapBesideClosesAtOnceAndTheGridAfterASecond) {
    auto list = rewards(5);
    CommonRewardLayer& popup = show(&list);
    RewardActionLayer* grid = popup._actionLayer.get();

    size_t clicks = world.clickSounds();
    // Cell 4 is alone in the second row and cell 0 is in the first; both taps click but must leave
    // the two layers standing.
    world.tapAt(artCentre(*grid->_itemObjTab[4]).x, artCentre(*grid->_itemObjTab[4]).y);
    world.tapAt(artCentre(*grid->_itemObjTab[0]).x, artCentre(*grid->_itemObjTab[0]).y);
    EXPECT_EQ(world.clickSounds(), clicks + 2);
    EXPECT_EQ(world.presented().size(), 2u);

    // Well below the grid, so the tap reaches the popup rather than a cell.
    world.tapAt(375, 150);
    EXPECT_EQ(world.clickSounds(), clicks + 3);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"RewardActionLayer"});
    EXPECT_EQ(grid->_itemPosNode->getChildrenCount(), 5u);  // flying
    // Still there after 0.9 seconds and gone by 1.05, so the flight takes about one second.
    world.advance(0.9);
    EXPECT_EQ(world.presented(), std::vector<std::string>{"RewardActionLayer"});
    world.advance(0.15);
    EXPECT_TRUE(world.presented().empty());
}

TEST_F(RewardPopup, WithoutItemsOneTapClosesThePopupAndTheEmptyGridFollows) {
    // A null list and an empty one must behave alike.
    for (bool none : {true, false}) {
        SCOPED_TRACE(none);
        std::vector<ItemPair> empty;
        CommonRewardLayer& popup = show(none ? nullptr : &empty);
        EXPECT_TRUE(popup._actionLayer->_itemObjTab.empty());
        // Without cells even the centre of the screen counts as beside them.
        world.tapAt(375, 667);
        EXPECT_EQ(world.presented(), std::vector<std::string>{"RewardActionLayer"});
        world.advance(1.05);
        EXPECT_TRUE(world.presented().empty());
    }
}

TEST_F(RewardPopup, TwoPopupsStackAndTheUpperIsCollectedFirst) {
    auto first = rewards(2), second = rewards(3);
    CommonRewardLayer& lower = show(&first);
    CommonRewardLayer& upper = show(&second);
    host::Node* lowerGrid = lower._actionLayer.get();
    host::Node* upperGrid = upper._actionLayer.get();
    // Bottom to top: each popup is followed directly by its own grid.
    ASSERT_EQ(world.presentedLayers(), (std::vector<host::Node*>{&lower, lowerGrid, &upper, upperGrid}));

    world.tapAt(375, 150);  // the upper popup is gone after this
    EXPECT_EQ(world.presentedLayers(), (std::vector<host::Node*>{&lower, lowerGrid, upperGrid}));
    // The upper grid is still flying above the lower popup and must not catch this tap. No time
    // has passed between the taps, so a single wait of 1.05 seconds outlasts both flights.
    world.tapAt(375, 150);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"RewardActionLayer", "RewardActionLayer"}));
    world.advance(1.05);
    EXPECT_TRUE(world.presented().empty());
}

TEST_F(RewardPopup, TheHintBlinksBetween200And70EverySecond) {
    CommonRewardLayer& popup = show(nullptr);
    // show() ran half a second of the first fade already.
    EXPECT_EQ(popup._actText->getOpacity(), 135);
    world.advance(0.5);
    EXPECT_EQ(popup._actText->getOpacity(), 70);
    // From the low point the next full second leads up to 200 and the one after it down to 70
    // again.
    world.advance(1.0);
    EXPECT_EQ(popup._actText->getOpacity(), 200);
    world.advance(1.0);
    EXPECT_EQ(popup._actText->getOpacity(), 70);
}

}  // namespace
