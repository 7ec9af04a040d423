/*
 * Runs the countdown cycle and the list cells common to the screens over one ground. A poll reads
 * the ground's record: while it counts down, the build button gives way to the speed-up buttons
 * and the time left; once it stops, the screen closes and the map widget opens whatever the ground
 * now calls for. Derived screens supply the ground index, the speed-up row and the request through
 * virtual methods. The cell helpers below keep no state; they place cells under a given parent and
 * report whether the player is short of something.
 */
#include "app/UI/Building/GroundScreenLayer.h"

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/UserData.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Building/UpgradeBuildingUI.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kWhite{255, 255, 255, 255};
constexpr host::Color4B kShortRed{255, 0, 0, 255};

}  // namespace

// Has to run before the drawing methods and the poll, because the widget pointers are null until
// bound here. The click listeners hold a plain `this`, so they rely on the screen living as long
// as its buttons.
void GroundScreenLayer::bindGroundScreenNodes() {
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    bindNodeArrayByName("_blueBgImg", _blueBgImg);
    for (const auto& [index, image] : _blueBgImg) PopupFrame::addBackground(*image);
    _bgImg = bindRequiredNode<host::ImageView>("_bgImg");
    _buildingSprite = bindRequiredNode<host::Sprite>("_buildingSprite");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _costTimeText = bindRequiredNode<host::Text>("_costTimeText");
    _buildButton = bindRequiredNode<host::Button>("_buildButton");
    _buildText = bindRequiredNode<host::Text>("_buildText");
    _advButton = bindRequiredNode<host::Button>("_advButton");
    _diamondButton = bindRequiredNode<host::Button>("_diamondButton");
    _diamondSprite = bindRequiredNode<host::Sprite>("_diamondSprite");
    _diamondCountText = bindRequiredNode<host::Text>("_diamondCountText");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");

    _closeButton->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        destroy7();
    });
    _buildButton->addClickEventListener([this](host::Widget*) { onBuildPressed(); });
    // The advert offers nothing yet.
    _advButton->addClickEventListener([](host::Widget*) { playButtonSound(); });
    _diamondButton->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        onDiamondPressed();
    });
}

void GroundScreenLayer::onBuildPressed() {
    playButtonSound();
    BuildingData* record = groundRecord();
    // A ground already counting down sends no second request. A missing record does not block the
    // request.
    if (record && record->isBuildingCDing()) return;
    sendBuildRequest();
    // Disabled right after sending, so that repeated taps do not send the request again while the
    // record has yet to change. refreshCDingButtonUI() enables the button again.
    _buildButton->setEnabled(false);
}

// A handle of 0 or more means the poll is running and -1 means it is not, so a second start is
// ignored instead of leaving a timer whose handle is lost.
void GroundScreenLayer::startPoll() {
    if (_schedulerId >= 0) return;
    _schedulerId = schedule([this](double dt) { update(dt); }, 1.0);
}

void GroundScreenLayer::stopPoll() {
    if (_schedulerId >= 0) unschedule(_schedulerId);
    _schedulerId = -1;
}

// _isShowingCDing remembers that a countdown was seen, so the reopening happens on the change from
// counting to stopped. A ground that was idle all along leaves the screen as it is. A record that
// has vanished counts as stopped.
void GroundScreenLayer::update(double delta) {
    BuildingData* record = groundRecord();
    if (record && record->isBuildingCDing()) {
        _isShowingCDing = true;
        refreshCDingButtonUI();
        refreshCDingTimeUI();
    } else if (_isShowingCDing) {
        reopenGround();
        _isShowingCDing = false;
    }
}

// Asserts a running countdown, which update() checks before it calls this. The price comes from
// speedUpRow(), as each screen decides which level row applies, and onCountdownView() runs last so
// that a screen can override what was set here.
void GroundScreenLayer::refreshCDingButtonUI() {
    BuildingData* record = groundRecord();
    HARBOR_ASSERT(record && record->isBuildingCDing(), "refreshCDingButtonUI() - the ground is not building");
    _buildButton->setEnabled(true);
    _buildText->setString("购买VIP加速");
    _buildText->setTextColor(kWhite);
    _buildButton->setVisible(false);
    _advButton->setVisible(true);
    _diamondButton->setVisible(true);
    const BuildLevelSheet& row = speedUpRow(*record);
    _diamondSprite->setSpriteFrame(getItemPic(row._speedUpCostItemId));
    _diamondCountText->setString(numberText(row._speedUpCostItemCount));
    onCountdownView();
}

void GroundScreenLayer::refreshCDingTimeUI() {
    BuildingData* record = groundRecord();
    HARBOR_ASSERT(record && record->isBuildingCDing(), "refreshCDingTimeUI() - the ground is not building");
    _costTimeText->setVisible(true);
    // Right after login the server has not yet told the seconds left: they read 0, an empty text.
    _costTimeText->setString(formatTimeToFull(record->getCD()));
}

void GroundScreenLayer::reopenGround() {
    // The index and the widget are fetched while the screen is still open; the steps after
    // destroy7() in this method work on these locals alone.
    const int ground = groundIdx();
    CityMapLayer* map = CityMapLayer::getInstance();
    BuildingLayer* widget = map ? map->getBuildingLayer(ground) : nullptr;
    // Closing comes before onClickEvent(), which opens nothing while a ground screen is still up.
    destroy7();
    if (!widget) {
        host::log("GroundScreenLayer: ground " + std::to_string(ground) +
                  " has no widget on the map to reopen");
        return;
    }
    // The cast gives null both when nothing opened and when a different kind of screen did, so the
    // effect is played on an upgrade screen only.
    if (auto* upgrade = dynamic_cast<UpgradeBuildingUI*>(widget->onClickEvent(false)))
        upgrade->playUpgradeFinishCsb();
}

BuildingData* GroundScreenLayer::groundRecord() const {
    return BuildingManager::getInstance()->getBuildingData2(groundIdx());
}

// The row depends on the player's current period as well as on the ground, so the result should
// not be kept across a change of period.
int GroundScreenLayer::groundBuildingId() const {
    const GroundSheet* ground = GroundConfigManager::getInstance()->getGroundSheetByPeriodAndGroundIdx(
        UserData::getInstance()->getPeriod(), groundIdx());
    HARBOR_ASSERT(ground != nullptr, "no ground row of ground " + std::to_string(groundIdx()));
    return ground->_buildIdx;
}

const BuildLevelSheet& GroundScreenLayer::levelRow(int buildingId, int level) {
    const BuildLevelSheet* row =
        BuildConfigManager::getInstance()->getBuildLevelSheetIdxAndLevel(buildingId, level);
    HARBOR_ASSERT(row != nullptr, "no level row of building " + std::to_string(buildingId) + " at level " +
                                      std::to_string(level));
    return *row;
}

// For zero or less the old string stays in the hidden text; it is replaced the next time a
// positive time is shown.
bool GroundScreenLayer::showNeedTime(double seconds) {
    _costTimeText->setVisible(seconds > 0);
    if (seconds > 0) _costTimeText->setString("耗时：" + numberText(seconds) + "秒");
    return seconds > 0;
}

// The needed level comes first: required 5 and mine 3 give "Lv.5/Lv.3".
std::string GroundScreenLayer::requiredLevelText(int required, int mine) {
    return "Lv." + std::to_string(required) + "/Lv." + std::to_string(mine);
}

std::shared_ptr<ResourceSimpleCell> GroundScreenLayer::addItemCell(host::Node& parent, int itemId,
                                                                   const std::string& value,
                                                                   host::Vec2 position) {
    auto cell = ResourceSimpleCell::create();
    cell->_itemType = itemId;
    parent.addChild(cell);
    cell->setPosition(position);
    cell->setValue1(value);
    cell->refreshResourceUI();
    return cell;
}

// Shortness is judged on the full numbers, not on the shortened texts, and owning exactly the need
// is enough. The red is applied after addItemCell() has already refreshed the cell.
bool GroundScreenLayer::addCostCell(host::Node& parent, int itemId, double need, host::Vec2 position) {
    const double own = GameItemManager::getInstance()->getItemCount(itemId);
    auto cell = addItemCell(parent, itemId, shortenNumberToKM(need) + "/" + shortenNumberToKM(own), position);
    const bool isShort = own < need;
    if (isShort) cell->_valueText1->setTextColor(kShortRed);
    return isShort;
}

// `count` is raised before each placement and carries on from the caller's value: starting at 2,
// the first cell goes to position(3).
bool GroundScreenLayer::addLevelCostCells(host::Node& parent, const BuildLevelSheet& row, int& count,
                                          host::Vec2 (*position)(int)) {
    bool isShort = false;
    // addCostCell() stands on the left of || on purpose. The other way round, one short item would
    // skip the call and the cells after it would be missing.
    if (row._costPopulationCount > 0)
        isShort =
            addCostCell(parent, ItemType::POPULATION, row._costPopulationCount, position(++count)) || isShort;
    // Entries without a positive type are passed over and use up no number. With no population
    // cost, a count of 0 and types 3, 0, 5, the two cells land on positions 1 and 2.
    for (const auto& cost : row._oneOffCostMaterialArray)
        if (cost._type > 0)
            isShort = addCostCell(parent, cost._type, cost._count, position(++count)) || isShort;
    return isShort;
}

}  // namespace harbor
