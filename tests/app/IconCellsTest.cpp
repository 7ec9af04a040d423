/*
 * Checks how the small icon cells size their picture and fill their texts. A test adds a cell to
 * an empty scene, writes its type or id fields, calls the refresh or setup method that reads them,
 * and then looks at the sprite and text nodes. The building and tech pictures have made-up sizes,
 * so the expected scales can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "app/CommonEnum.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "app/UI/Layers/UpgradePeriodItemCell.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"
#include "support/AssertionMessage.h"

namespace {

using namespace harbor;

// The small city, its buildings drawn from a picture 240 points wide, and two techs.
class IconCells : public testing_world::CityFixture {
  protected:
    IconCells() {
        // The width is the longer side of both pictures and decides the scale: 240 gives 60/240 =
        // 0.25 in one cell and 80/240 in the other, 160 gives 80/160 = 0.5.
        host::ResourceManifest::getInstance()->loadFromText(
            R"({"textures": {"building/b.png": [240, 180]}, "atlases": {"Tech.plist": {"tech_pic.png": [160, 120]}}})",
            "test");
        scene = world.runEmptyScene();
    }
    template <typename Cell>
    Cell& add() {
        // The scene takes a share in the cell through addChild, so the returned reference stays
        // good while the cell is in the scene.
        auto cell = Cell::create();
        scene->addChild(cell);
        return *cell;
    }
    std::shared_ptr<host::Node> scene;
};

TEST_F(IconCells, ABuildingPictureIsFittedToSixtyInTheResourceCellAndToEightyInTheRequirementCell) {
    auto& resource = add<ResourceSimpleCell>();
    // For a building this field holds the building's id, not an item's.
    resource._itemType = 3;
    resource.refreshBuildingUI();
    EXPECT_EQ(resource._iconSprite->getTextureFile(), "building/b.png");
    EXPECT_DOUBLE_EQ(resource._iconSprite->getScale(), 0.25);

    auto& requirement = add<UpgradePeriodItemCell>();
    requirement._cellType = CellType::Building;
    requirement._id = 3;
    requirement.setupUI();
    EXPECT_EQ(requirement._itemSprite->getTextureFile(), "building/b.png");
    EXPECT_DOUBLE_EQ(requirement._itemSprite->getScale(), 80.0 / 240);
    EXPECT_EQ(requirement._titleText->getString(), TLocalizedString("build_name_3"));
}

TEST_F(IconCells, TheResourceCellShowsItsSecondTextOnlyOnceSet) {
    auto& cell = add<ResourceSimpleCell>();
    cell._itemType = ItemType::COIN;
    cell.refreshResourceUI();
    cell.setValue1("12/5s");
    EXPECT_EQ(cell._iconSprite->getSpriteFrameName(), "icon_coin.png");
    EXPECT_EQ(cell._valueText1->getString(), "12/5s");
    EXPECT_FALSE(cell._valueText2->isVisible());
    cell.setValue2(17.2);
    EXPECT_TRUE(cell._valueText2->isVisible());
    EXPECT_EQ(cell._valueText2->getString(), "17.2");
}

TEST_F(IconCells, TheRewardFrameShowsItsItemAndCountAndScalesItsArt) {
    auto& cell = add<RewardFrameCell>();
    cell._itemType = 101;
    cell.setCount("x3");
    cell.refreshRewardUI();
    cell.setFrameScale(0.7);
    EXPECT_EQ(cell._iconSprite->getSpriteFrameName(), "icon_food.png");
    EXPECT_EQ(cell._countText->getString(), "x3");
    EXPECT_DOUBLE_EQ(cell._rootNode->getScale(), 0.7);
}

TEST_F(IconCells, ATechRequirementFitsItsFrameAndAnUnknownTechKeepsTheLayout) {
    files.packaged("C_tech.t1",
                   testing_world::sheetRow(17, {{1, "77"}, {2, "tech_name_77"}, {4, "tech_pic.png"}}));
    // The sheet changes inside the test, so the manager has to read it again before a cell looks
    // for tech 77.
    TechConfigManager::getInstance()->reloadTechSheet();
    auto& tech = add<UpgradePeriodItemCell>();
    tech._cellType = CellType::Tech;
    tech._id = 77;
    tech.setupUI();
    EXPECT_EQ(tech._itemSprite->getSpriteFrameName(), "tech_pic.png");
    EXPECT_DOUBLE_EQ(tech._itemSprite->getScale(), 0.5);
    EXPECT_EQ(tech._titleText->getString(), "tech_name_77");

    auto& unknown = add<UpgradePeriodItemCell>();
    // Read before setupUI, so this is the layout's own picture, which an unknown id must leave in
    // place.
    std::string laidOut = unknown._itemSprite->getSpriteFrameName();
    unknown._cellType = CellType::Tech;
    unknown._id = 78;
    unknown.setupUI();
    EXPECT_EQ(unknown._itemSprite->getSpriteFrameName(), laidOut);
    EXPECT_DOUBLE_EQ(unknown._itemSprite->getScale(), 1);
    EXPECT_EQ(unknown._titleText->getString(), "");
}

TEST_F(IconCells, ARequirementCellWithoutTypeOrIdStops) {
    auto& cell = add<UpgradePeriodItemCell>();
    // The two halves leave out one thing at a time: first the type with a valid id, then the id
    // with a valid type. An id of 0 counts as not set.
    cell._id = 3;
    EXPECT_EQ(testing_world::assertionMessageOf([&] { cell.setupUI(); }),
              "assert:UpgradePeriodItemCell:setupUI() - cell type not set");
    cell._cellType = CellType::Building;
    cell._id = 0;
    EXPECT_EQ(testing_world::assertionMessageOf([&] { cell.setupUI(); }),
              "assert:UpgradePeriodItemCell:setupUI() - id not set");
}

}  // namespace
