/*
 * Stacks one row per ground upwards from y = 0, each row starting where the one below ends.
 * addRow() draws a row at the base it is given and returns its height, which initSpecLayer() adds
 * up into the next base and finally into _containerHeight. The opener reads that height to size
 * its scroll content, so initSpecLayer() has to run first.
 */
#include "app/UI/Period/UpgradePeriodAchievementContainer.h"

#include <algorithm>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/UI/Layers/IconFit.h"
#include "app/UI/Period/ArrowFlowLayer.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"

namespace harbor {

namespace {

// Asserts that the id is in the building table, so callers get a reference and need no null check
// of their own.
const BuildBaseSheet& buildingOf(int buildingId) {
    const BuildBaseSheet* sheet = BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(buildingId);
    HARBOR_ASSERT(sheet != nullptr, "UpgradePeriodAchievementContainer: no building " +
                                        std::to_string(buildingId) + " in the building table");
    return *sheet;
}

}  // namespace

void UpgradePeriodAchievementContainer::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
}

void UpgradePeriodAchievementContainer::initSpecLayer(int period) {
    double base = 0;
    const auto& periods = GroundConfigManager::getInstance()->_groundSheetMap;
    // A period without grounds draws nothing and leaves the height at 0. With two grounds merging
    // 2 and 0 buildings, the rows start at 0 and 400 and the total is 600.
    if (auto grounds = periods.find(period); grounds != periods.end())
        for (const auto& [groundIdx, ground] : grounds->second) base += addRow(*ground, base);
    _containerHeight = base;
    setContentSize({static_cast<double>(K_UPGRADE_PERIOD_ACHIEVEMENT_SV_WIDTH), base});
}

double UpgradePeriodAchievementContainer::addRow(const GroundSheet& ground, double base) {
    HARBOR_ASSERT(ground._buildIdx > 0, "UpgradePeriodAchievementContainer: ground " +
                                            std::to_string(ground._groundIdx) + " has no building");
    const BuildBaseSheet& building = buildingOf(ground._buildIdx);

    int merged = 0;
    for (const BuildBaseSheet::PreBuild& entry : building._preBuildArray) {
        // An id of 0 names no building. Skipping it before the count moves on keeps the pictures
        // adjacent and the arrow count right.
        if (entry._id == 0) continue;
        addPicture(buildingOf(entry._id), {kMergedX, base + kRowHeight * (merged + 0.5)});
        ++merged;
    }

    // A row that merges nothing still takes the height of one. With 3 merged buildings the height
    // is 600, their pictures stand 100, 300 and 500 above the base, and the arrows and new
    // building at 300.
    const double height = kRowHeight * std::max(merged, 1);
    const double centre = base + height / 2;
    if (merged > 0) {
        auto arrows = createArrowFlowLayer(merged);
        arrows->setPosition(kArrowX, centre);
        addChild(arrows);
        addPicture(building, {kNewBuildingX, centre});
    } else {
        addNewLabel({kNewLabelX, centre});
        addPicture(building, {kNewAloneX, centre});
    }
    return height;
}

void UpgradePeriodAchievementContainer::addPicture(const BuildBaseSheet& building, const host::Vec2& at) {
    auto picture = host::Sprite::create();
    const double width = showBuildingPicture(*picture, building, kPictureWidth);
    HARBOR_ASSERT(width > 0,
                  "UpgradePeriodAchievementContainer: building picture " + building._pic + " has no width");
    picture->setPosition(at);
    addChild(picture);
}

void UpgradePeriodAchievementContainer::addNewLabel(const host::Vec2& at) {
    auto label = host::Label::createWithTTF("新增", kNewLabelFont, kNewLabelSize);
    label->setAlignment(host::TextHAlignment::Center);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({159, 76, 46, 255}, 3);
    label->setPosition(at);
    addChild(label);
}

}  // namespace harbor
