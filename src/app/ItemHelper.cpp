/*
 * Answers small questions about items and buildings by asking the managers that hold the data, and
 * keeps no state itself. Bag access goes through one checked accessor, so changing or counting
 * items before the bag exists is an assertion failure. changeItem makes no call to refreshItemUI,
 * which redraws the panels as a separate step.
 */
#include "app/ItemHelper.h"

#include "app/AssertionFailure.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/Layers/MainSceneUI.h"
#include "app/UI/Layers/ResourceDetailUI.h"
#include "host/scene/ResourceManifest.h"

namespace harbor {

namespace {
GameItemManager& bag() {
    GameItemManager* manager = GameItemManager::getInstance();
    HARBOR_ASSERT(manager != nullptr, "the bag does not exist yet");
    return *manager;
}
}  // namespace

std::string getItemPic(int itemId) {
    ItemConfigManager* items = ItemConfigManager::getInstance();
    // A missing manager and an unknown id both end as null, so the one check below covers both.
    const ItemSheet* sheet = items ? items->getItemSheetByIdx(itemId) : nullptr;
    HARBOR_ASSERT(sheet != nullptr, "getItemPic: no item " + std::to_string(itemId) + " in the item table");
    return sheet->_icon;
}

void changeItem(int itemId, double delta) {
    bag().addItem(itemId, delta);
}

void refreshItemUI() {
    if (MainSceneUI* mainScene = MainSceneUI::getInstance()) {
        mainScene->refreshMoneyUI();
        mainScene->refreshResourceUI();
    }
    if (ResourceDetailUI* panel = ResourceDetailUI::getInstance()) panel->refreshAll();
}

std::optional<int> G_CheckMyItemEnough(const std::vector<ItemPair>& costList) {
    const GameItemManager& items = bag();
    // Entries are compared one by one in list order, not summed per item: the id returned is the
    // first shortfall, and holding exactly the cost is enough.
    for (const ItemPair& cost : costList)
        if (items.getItemCount(cost._itemId) < cost._itemCount) return cost._itemId;
    return std::nullopt;
}

double getBuildingWidth(int groundIdx) {
    const BuildingManager* registry = BuildingManager::getInstance();
    const BuildingData* record = registry ? registry->getBuildingData2(groundIdx) : nullptr;
    HARBOR_ASSERT(record != nullptr,
                  "getBuildingWidth: no building data on ground " + std::to_string(groundIdx));
    auto size =
        host::ResourceManifest::getInstance()->textureSize("building/" + record->getBuildingBaseSheet()._pic);
    // A picture without a known size counts as width 0.
    return size ? size->width : 0;
}

}  // namespace harbor
