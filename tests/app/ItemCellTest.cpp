/*
 * Checks the cell that shows an item with its count, quality frame and stars, passes taps to a
 * parent, and flies into the bag as a reward. The tests fill a cell through setItemIdAndCount and
 * read its nodes, or act on it and advance the simulated clock. A filled cell can be filled again,
 * so several tests reuse one to see that the new item replaces the old display.
 */
#include <gtest/gtest.h>

#include "app/CommonEnum.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/Random.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "support/ClientFixture.h"

namespace {

using harbor::ItemCell;

// The test items and an equipment piece of quality 5.
const std::string kItems = testing_world::kTestItemTable + "6102 car d item_6102.png 6 5 1 2 5000 2\n";

// Keeps the ids of reported clicks in order, so a doubled report would show as well as a lost one.
class ListOwner : public harbor::ItemCellParent {
  public:
    void itemCellClicked(ItemCell* cell) override { clicked.push_back(cell->_itemId); }
    std::vector<int> clicked;
};

class ItemCells : public ::testing::Test {
  protected:
    ItemCells() {
        files.packaged("C_item.t1", kItems);
        world.startClient();
        scene = world.runEmptyScene();
    }

    // A cell added to the scene with its art centred at `place`.
    ItemCell& addCell(host::Node& parent, host::Vec2 place = {375, 667}) {
        auto cell = ItemCell::create();
        // The art's centre lies 82.5 points right of and above the cell's origin, so a place of
        // (375, 667) puts the cell at (292.5, 584.5).
        cell->setPosition(place - host::Vec2(82.5, 82.5));
        parent.addChild(cell);
        return *cell;
    }
    // A running total, which is why the tap test expects 1, 2 and 3 in turn.
    size_t clickSounds() const {
        size_t n = 0;
        for (const auto& sound : host::UIManager::getInstance()->sounds())
            if (sound.path == "sound/Punch_Flesh_02.mp3") ++n;
        return n;
    }

    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
    std::shared_ptr<host::Node> scene;
};

TEST_F(ItemCells, CountTextShortensFromTenThousandAndHidesAtZero) {
    ItemCell& cell = addCell(*scene);
    EXPECT_FALSE(cell._addSpr->isVisible());
    struct Case {
        double count;
        const char* text;
    };
    // 9999 is still written out, while 10000 becomes 10K. What lies below the unit is cut off:
    // 1250000 shows as 1M.
    for (const Case& c : {Case{5, "x5"}, Case{2.5, "x2.5"}, Case{9999, "x9999"}, Case{10000, "x10K"},
                          Case{150000, "x150K"}, Case{1000000, "x1M"}, Case{1250000, "x1M"}}) {
        cell.setItemIdAndCount(harbor::ItemType::COIN, c.count);
        EXPECT_EQ(cell._countText->getString(), c.text);
        EXPECT_TRUE(cell._countText->isVisible());
    }
    EXPECT_EQ(cell._iconSpr->getSpriteFrameName(), "icon_coin.png");
    EXPECT_EQ(cell._quaSpr->getSpriteFrameName(), "daojudi_0_2.png");

    cell.setItemIdAndCount(harbor::ItemType::DIAMOND, 0);
    // Visibility carries the meaning here; the hidden text still reads x0.
    EXPECT_FALSE(cell._countText->isVisible());
    EXPECT_EQ(cell._countText->getString(), "x0");
}

TEST_F(ItemCells, AnEmptyPlaceHidesTheCellAndKeepsItsItemUntilTheNextFill) {
    ItemCell& cell = addCell(*scene);
    cell.setItemIdAndCount(5, 3);
    cell.setItemIdAndCount(0, 0);
    EXPECT_FALSE(cell.isVisible());
    // The old id and sheet stay behind in a hidden cell, so whoever reads them has to check
    // visibility first.
    EXPECT_EQ(cell._itemId, 5);
    ASSERT_NE(cell._itemSheet, nullptr);
    EXPECT_EQ(cell._itemSheet->_idx, 5);

    // An id the tables lack, as a server list may carry, hides the cell too.
    cell.setItemIdAndCount(4242, 1);
    EXPECT_FALSE(cell.isVisible());
    EXPECT_EQ(cell._itemId, 5);

    cell.setItemIdAndCount(7, 2);
    EXPECT_TRUE(cell.isVisible());
    EXPECT_EQ(cell._itemSheet->_idx, 7);
    EXPECT_EQ(cell._iconSpr->getSpriteFrameName(), "icon_gift.png");
}

TEST_F(ItemCells, EquipmentShowsItsQualityInStarsCentredOnTheLayoutPlace) {
    ItemCell& cell = addCell(*scene);
    double layoutX = cell._starPosNode->getPositionX();
    cell.setItemIdAndCount(6102, 1);
    ASSERT_EQ(cell._starPosNode->getChildrenCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        auto* star = dynamic_cast<host::Sprite*>(cell._starPosNode->getChildren()[i].get());
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getSpriteFrameName(), "xing_0_0.png");
        EXPECT_DOUBLE_EQ(star->getScale(), 0.4);
        EXPECT_DOUBLE_EQ(star->getPositionX(), 25.0 * i);
    }
    // Five stars 25 apart reach from 0 to 100; moving the row left by half of that, 50, centres
    // it.
    EXPECT_DOUBLE_EQ(cell._starPosNode->getPositionX(), layoutX - 50);
    EXPECT_EQ(cell._quaSpr->getSpriteFrameName(), "daojudi_0_4.png");

    // A diamond of the same quality: the same frame, no stars, the row back in place.
    cell.setItemIdAndCount(harbor::ItemType::DIAMOND, 1);
    EXPECT_EQ(cell._quaSpr->getSpriteFrameName(), "daojudi_0_4.png");
    EXPECT_EQ(cell._starPosNode->getChildrenCount(), 0u);
}

TEST_F(ItemCells, ATapReachesTheParentUnlessTheListMovedMoreThanFifteenPoints) {
    auto list = host::ScrollView::create();
    list->setDirection(host::ScrollView::Direction::Vertical);
    list->setContentSize({750, 1334});
    list->setInnerContainerSize({750, 4000});
    scene->addChild(list);
    host::Node* container = list->getInnerContainer();
    // The place is a screen point turned into the container's coordinates, so that the drag at
    // (375, 667) hits the cell.
    ItemCell& cell = addCell(*container, container->convertToNodeSpace({375, 667}));
    cell.setItemIdAndCount(5, 3);
    ListOwner owner;
    // The cell gets a bare pointer to a local, which the test clears again before owner goes out
    // of scope.
    cell._touchParentNode = &owner;
    cell._moveCheckParent = container;

    world.dragFrom(375, 667, 0, 16);
    // A movement of 16 is over the limit of 15, so the owner hears nothing, yet the button still
    // clicks.
    EXPECT_TRUE(owner.clicked.empty());
    EXPECT_EQ(clickSounds(), 1u);

    host::Vec2 centre = cell._infoBtn->convertToWorldSpace({75, 75});
    world.dragFrom(centre.x, centre.y, 0, 15);
    EXPECT_EQ(owner.clicked, std::vector<int>{5});
    EXPECT_EQ(clickSounds(), 2u);

    // Without a parent the tap only clicks.
    cell._touchParentNode = nullptr;
    world.tap("_infoBtn");
    EXPECT_EQ(clickSounds(), 3u);
    EXPECT_EQ(owner.clicked.size(), 1u);
}

TEST_F(ItemCells, ACoinRewardFliesAsTenSmallCoinsAndTheCellIsGoneAfterOneSecond) {
    ItemCell& cell = addCell(*scene, {300, 500});
    cell.setItemIdAndCount(harbor::ItemType::COIN, 20);
    // The cell leaves the scene by itself at the end; without this pointer the reference and the
    // coins under it could dangle.
    auto held = cell.shared();
    host::Vec2 from = cell._infoBtn->convertToWorldSpace({0, 0});
    host::Random::getInstance().script({1, 101});  // the first coin draws rx 0, ry 100
    cell.ShowMoveBagAction();

    EXPECT_FALSE(cell._infoBtn->isVisible());
    std::vector<host::Sprite*> coins;
    // The cell's own icon shows the same coin picture, so it is told apart by its pointer.
    for (const auto& child : cell._scaleNode->getChildren())
        if (auto* sprite = dynamic_cast<host::Sprite*>(child.get());
            sprite && sprite->getSpriteFrameName() == "icon_coin.png" && sprite != cell._iconSpr)
            coins.push_back(sprite);
    ASSERT_EQ(coins.size(), 10u);
    EXPECT_DOUBLE_EQ(coins[0]->getScale(), 0.5);

    world.advance(0.25);
    EXPECT_NEAR(coins[0]->getPositionX(), 150, 1e-6);
    EXPECT_NEAR(coins[0]->getPositionY(), 0, 1e-6);
    // 0.95 s in all, just short of the end; the tenth after it makes 1.05 s and passes it.
    world.advance(0.7);
    EXPECT_EQ(cell.getParent(), scene.get());
    world.advance(0.1);
    EXPECT_EQ(cell.getParent(), nullptr);
    // The target is the screen point (180, 1500), measured from the button's corner as it was
    // before the flight.
    EXPECT_NEAR(coins[0]->getPositionX(), 180 - from.x, 1e-6);
    EXPECT_NEAR(coins[0]->getPositionY(), 1500 - from.y, 1e-6);
    EXPECT_NEAR(coins[0]->getScale(), 0.2, 1e-9);
}

TEST_F(ItemCells, OtherRewardsSlideShrinkAndFadeTowardsTheBag) {
    for (int item : {6102, 7, 9}) {
        SCOPED_TRACE(item);
        ItemCell& cell = addCell(*scene, {300, 500});
        cell.setItemIdAndCount(item, 1);
        auto held = cell.shared();
        host::Vec2 from = cell._infoBtn->convertToWorldSpace({0, 0});
        host::Vec2 start = cell._scaleNode->getPosition();
        cell.ShowMoveBagAction();
        world.advance(0.6);
        EXPECT_DOUBLE_EQ(cell._scaleNode->getScale(), 0.5);
        EXPECT_EQ(cell._scaleNode->getOpacity(), 200);
        EXPECT_TRUE(cell._infoBtn->isVisible());
        world.advance(0.35);
        EXPECT_EQ(cell.getParent(), scene.get());
        world.advance(0.1);
        EXPECT_EQ(cell.getParent(), nullptr);
        // The node moves by the distance from the button's corner to the screen point (700, 1000),
        // added to where it started.
        EXPECT_NEAR(cell._scaleNode->getPositionX(), start.x + 700 - from.x, 1e-6);
        EXPECT_NEAR(cell._scaleNode->getPositionY(), start.y + 1000 - from.y, 1e-6);
    }
}

}  // namespace
