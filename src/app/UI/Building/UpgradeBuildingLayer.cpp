/*
 * Runs the popup that shows a ground's building and upgrades it. onCreate binds the nodes, onEnter
 * subscribes to the server replies and starts the poll, and onExit undoes both and stops the
 * sound. setupUI is the one place that fills the screen: it reads the ground's record and level
 * rows afresh, then fills outputs, next level, workers and advisers, and lastly fits the panel to
 * what is left. It runs again after a successful hire and after each adviser reply, so each
 * filling step has to clear or overwrite what the last one left.
 */
#include "app/UI/Building/UpgradeBuildingLayer.h"

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/Data/TechManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kNextLevelGreen{0, 255, 0, 255};
constexpr host::Color4B kShortRed{255, 0, 0, 255};
constexpr host::Color4B kEnabledOutline{175, 57, 16, 255};
constexpr host::Color4B kDisabledOutline{50, 50, 50, 255};
constexpr int kOutlineWidth = 3;
constexpr double kOutputLineHeight = 50;

// A next level's change: "+" before a gain, a loss or no change as the plain number.
std::string deltaText(double delta) {
    return (delta > 0 ? "+" : "") + numberText(delta);
}

// The cell's second value is the change at the next level, set apart from the current value by its
// green colour.
void showNextValue(ResourceSimpleCell& cell, const std::string& text) {
    cell.setValue2(text);
    cell._valueText2->setTextColor(kNextLevelGreen);
}

}  // namespace

void UpgradeBuildingLayer::onModuleLoad() {
    ScreenRegistry::add("UpgradeBuildingLayer", [] { return create(); });
}

// The cast gives null both when no instance is open and when the open one is another kind of
// screen, so either case fails the assertion. Unlike destroy7, this does not take the node out of
// its parent.
void UpgradeBuildingLayer::destroyInstance() {
    auto* open = dynamic_cast<UpgradeBuildingLayer*>(getInstance());
    HARBOR_ASSERT(open != nullptr, "UpgradeBuildingLayer:destroyInstance() - no upgrade screen is open");
    open->leaveInstance();
}

void UpgradeBuildingLayer::onCreate() {
    baseLayer::onCreate();
    _groundIdx = 0;
    _isAniEnter = true;
    bindGroundScreenNodes();
    _touchNode = bindRequiredNode("_touchNode");
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _produceTitleText = bindRequiredNode<host::Text>("_produceTitleText");
    _outPutNode = bindRequiredNode("_outPutNode");
    _upgradeNode = bindRequiredNode("_upgradeNode");
    _upCostNode = bindRequiredNode("_upCostNode");
    _maxLevelText = bindRequiredNode<host::Text>("_maxLevelText");
    // A starting state until fillNextLevel decides between the maximum-level text and the upgrade
    // section.
    _maxLevelText->setVisible(false);
    _upgradeNode->setVisible(true);
    bindStaffNodes();
    createStaffCells();

    setEnableTouch(true);
    // The rectangle is read in the panel's parent space, which moves down with _ACT_CenterNode
    // when the panel is shortened: counting _offsetY again would put it off the panel.
    PopupFrame::closeOnOutsideTap(*_touchNode, *_bgImg, 0.5, [this] { destroy7(); });
}

void UpgradeBuildingLayer::onEnter() {
    Net_Add_Observer(this, &UpgradeBuildingLayer::onSocketReceived, K_SOCKET_EMPLOY_WORKER);
    Net_Add_Observer(this, &UpgradeBuildingLayer::onSocketReceived, K_SOCKET_EMPLOY_ADVISER);
    Net_Add_Observer(this, &UpgradeBuildingLayer::onSocketReceived, K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY);
    if (_isAniEnter) doEnterAction();
    startPoll();
}

void UpgradeBuildingLayer::onExit() {
    // One call drops the three subscriptions made in onEnter, so that no reply reaches a screen
    // that has left.
    Net_Remove_Observer(this);
    stopPoll();
    stopBuildingSound();
}

// removeFromParent comes last, because giving up the parent's hold may destroy this object.
void UpgradeBuildingLayer::destroy7() {
    leaveInstance();
    removeFromParent();
}

// The integer division picks the row and the remainder the column: cells 1 to 4 stand at (0, 0),
// (190, 0), (0, -50) and (190, -50), and cell 5 opens a third row at (0, -100).
host::Vec2 UpgradeBuildingLayer::calcCostCellPosition(int idx) {
    return {((idx - 1) % 2) * 190.0, -((idx - 1) / 2) * 50.0};
}

int UpgradeBuildingLayer::getMaxLevel() const {
    return BuildConfigManager::getInstance()->getConfigBuildingMaxLevel(groundBuildingId());
}

// Keyed by the record's _buildingLevel, whereas setupUI picks its rows by
// getBuildingFinishLevel().
const BuildLevelSheet& UpgradeBuildingLayer::speedUpRow(const BuildingData& record) const {
    return levelRow(groundBuildingId(), record._buildingLevel);
}

void UpgradeBuildingLayer::sendBuildRequest() {
    GameNetManager::getInstance()->requestUpgradeBuilding(_groundIdx);
}

void UpgradeBuildingLayer::onDiamondPressed() {
    // The server decides whether the player can pay.
    GameNetManager::getInstance()->requestAccBuildBuildingByMoney(_groundIdx);
}

// The countdown takes the place of the costs: their cells go and the time moves to x 375.
// fillNextLevel rebuilds the cells at the next filling and moves the time back to 580 when there
// is a time to show.
void UpgradeBuildingLayer::onCountdownView() {
    _upCostNode->removeAllChildren();
    _costTimeText->setPositionX(375);
}

void UpgradeBuildingLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // A hire has its own handler, because a refusal must also take back the count that the press
    // had raised.
    if (event.actionId == K_SOCKET_EMPLOY_WORKER) return onEmployReply(message);
    // Accepted or not, the slots show the record as it now stands.
    if (event.actionId == K_SOCKET_EMPLOY_ADVISER) return setupUI();
    // From here on the reply is about the paid speed-up. A failed reply that carries no return
    // code is shown as a plain failure.
    if (event.actionId != K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY) return;
    // The new level arrives with the finish push; the reopened screen follows it.
    if (message.succeeded())
        reopenGround();
    else
        G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
}

// Fills the whole screen from the current record. The enabled outline comes first, so that the
// grey one from disableUpgradeButton, reached through fillNextLevel, has the last word.
void UpgradeBuildingLayer::setupUI() {
    _buildText->enableOutline(kEnabledOutline, kOutlineWidth);
    const int buildingId = groundBuildingId();
    const BuildBaseSheet* base = BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(buildingId);
    HARBOR_ASSERT(base != nullptr, "no building row of building " + std::to_string(buildingId));
    _buildingData = groundRecord();
    const int level = record().getBuildingFinishLevel();
    const int maxLevel = getMaxLevel();
    const BuildLevelSheet& current = levelRow(buildingId, level);
    // A null next level stands for "nothing further" in both fillOutputs and fillNextLevel. With a
    // maximum of 10, level 9 looks up row 10, and level 10 gives null without a lookup.
    const BuildLevelSheet* next =
        level < maxLevel
            ? BuildConfigManager::getInstance()->getBuildLevelSheetIdxAndLevel(buildingId, level + 1)
            : nullptr;
    _buildingSprite->setTexture("building/" + base->_pic);

    playBuildingSound(*base);
    _nameText->setString(TLocalizedString(base->_name));
    _titleText->setString(TLocalizedString(base->_name));
    _levelText->setString("Lv." + std::to_string(level) + "/" + std::to_string(maxLevel));

    fillOutputs(*base, current, next);
    fillNextLevel(next, level);

    _buildButton->setVisible(true);
    // Both start hidden, at the height of the build button, so that one shown later stands on the
    // same line.
    for (host::Node* button :
         {static_cast<host::Node*>(_advButton), static_cast<host::Node*>(_diamondButton)}) {
        button->setVisible(false);
        button->setPositionY(_buildButton->getPositionY());
    }
    // Each call returns the height its section gives up, 0 if it stays. A building with neither
    // workers nor advisers loses 210 + 240 = 450. C++ leaves open which operand runs first, so
    // neither call may come to rely on the other.
    const double lost = fillWorkers(current, lastOutputItemId(*base, current)) + fillAdviserSlots(*base);
    fitPanel(lost);

    // A screen opened during an upgrade shows its countdown from the first frame.
    update(0);
}

void UpgradeBuildingLayer::playBuildingSound(const BuildBaseSheet& base) {
    // "-1" in the table marks a building without a sound.
    if (base._buildingSoundName == "-1") return;
    // A refill restarts the loop; two loops of it never play.
    stopBuildingSound();
    int id = playAudioEngineSoundDetail(getSoundFullPath(base._buildingSoundName), true,
                                        K_SOUND_BUILDING_DETAIL_VOLUME);
    // A negative id means that playback did not start. _soundId then keeps the -1 that
    // stopBuildingSound has just set, so there is nothing to stop later.
    if (id >= 0)
        _soundId = id;
    else
        host::log("UpgradeBuildingLayer: the building sound " + base._buildingSoundName +
                  " did not start; the screen stays silent");
}

// Resetting the id to -1 makes a second call do nothing, which matters because a refill and onExit
// both come here.
void UpgradeBuildingLayer::stopBuildingSound() {
    if (_soundId >= 0) stopAudioEngineSound(_soundId);
    _soundId = -1;
}

void UpgradeBuildingLayer::fillOutputs(const BuildBaseSheet& base, const BuildLevelSheet& current,
                                       const BuildLevelSheet* next) {
    // Cleared before the house branch too, or a refill would stack its new lines on the old ones.
    _outPutNode->removeAllChildren();
    if (base._buildingIndustryType == IndustryType::HOUSE) {
        fillHouse(current, next);
        return;
    }
    _produceTitleText->setString("产出：");
    int line = 0;
    auto add = [&](int itemId, const std::string& value) {
        return addItemCell(*_outPutNode, itemId, value, {0, -kOutputLineHeight * line++});
    };
    for (const auto& upkeep : current._continualCostMaterialArray) {
        // Entries with a type of 0 or less hold no item and take up no line.
        if (upkeep._type <= 0) continue;
        // The table holds upkeep as a positive amount, and the screen shows it as a loss. An
        // upkeep of 4 that becomes 6 reads -4, with a change of -6 + 4 = -2. If the next level is
        // missing or does not use the item, no change is shown.
        auto cell = add(upkeep._type, numberText(-upkeep._count) + "/5s");
        const double nextUpkeep = next ? -next->getContinualCostMaterialCount(upkeep._type) : 0;
        if (nextUpkeep != 0) showNextValue(*cell, deltaText(nextUpkeep + upkeep._count) + "/5s");
    }
    if (current._continualProduceType > 0) {
        // The change is a difference of two amounts, so it makes sense only if both levels produce
        // the same item.
        if (next && next->_continualProduceType > 0)
            HARBOR_ASSERT(next->_continualProduceType == current._continualProduceType,
                          "UpgradeBuildingLayer: level " + std::to_string(next->_level) + " of building " +
                              std::to_string(next->_idx) + " produces another item");
        // The worker part is added before the bonus factor. With 100 from the level, 20 from
        // workers and bonuses of 10 and 5 percent, the output is 120 x 1.15 = 138. If the next
        // level gives 150, the change is 170 x 1.15 - 138 = 57.5, since workers and bonuses are
        // taken as they are now.
        const double worker = calcWorkerProduce();
        const double factor = 1 + (calcAdviserAdditionPercent() + calcTechAdditionPercent()) / 100;
        const double output = (current._continualProduceCount + worker) * factor;
        auto cell = add(current._continualProduceType, numberText(output) + "/5s");
        const double nextProduce = next ? next->_continualProduceCount : 0;
        if (nextProduce != 0)
            showNextValue(*cell, deltaText((nextProduce + worker) * factor - output) + "/5s");
    }
}

// Residents are a one-off amount, so they carry no "/5s" and no bonus factor. Going from 30 to 45
// shows 30 with +15 beside it.
void UpgradeBuildingLayer::fillHouse(const BuildLevelSheet& current, const BuildLevelSheet* next) {
    _produceTitleText->setString("常驻人口：");
    HARBOR_ASSERT(current._oneOffProduceType == ItemType::POPULATION,
                  "UpgradeBuildingLayer: the house of building " + std::to_string(current._idx) +
                      " houses no population");
    auto cell = addItemCell(*_outPutNode, current._oneOffProduceType, numberText(current._oneOffProduceCount),
                            {0, 0});
    const double nextResidents = next ? next->_oneOffProduceCount : 0;
    if (nextResidents != 0) showNextValue(*cell, deltaText(nextResidents - current._oneOffProduceCount));
}

// The tech the next level needs is the tech screen's business; this screen neither shows nor
// tests it.
void UpgradeBuildingLayer::fillNextLevel(const BuildLevelSheet* next, int level) {
    // Emptied ahead of the maximum-level return, so that the costs of an earlier level do not stay
    // behind.
    _upCostNode->removeAllChildren();
    if (!next) {
        _maxLevelText->setVisible(true);
        _upgradeNode->setVisible(false);
        _costTimeText->setString("");
        disableUpgradeButton();
        return;
    }
    _maxLevelText->setVisible(false);
    _upgradeNode->setVisible(true);
    if (showNeedTime(next->_needTime)) _costTimeText->setPositionX(580);
    const bool blocked = fillUpgradeCosts(*next);
    if (blocked || level >= getMaxLevel()) disableUpgradeButton();
}

bool UpgradeBuildingLayer::fillUpgradeCosts(const BuildLevelSheet& next) {
    int idx = 0;
    // The building cells below count on from the idx left after this call, so that both kinds of
    // cost share one grid.
    bool blocked = addLevelCostCells(*_upCostNode, next, idx, &calcCostCellPosition);
    for (const auto& dependent : next._dependentBuildArray) {
        if (dependent._idx <= 0) continue;
        auto cell = ResourceSimpleCell::create();
        cell->_itemType = dependent._idx;
        _upCostNode->addChild(cell);
        cell->setPosition(calcCostCellPosition(++idx));
        // The player's level of the needed building is compared with the required one, and an
        // equal level is enough: if 5 is needed, 5 passes, while 4 turns the text red and blocks
        // the upgrade.
        const int mine = BuildingManager::getInstance()->getMyBuildingMaxLevel(dependent._idx);
        cell->setValue1(requiredLevelText(dependent._level, mine));
        cell->refreshBuildingUI();
        if (mine < dependent._level) {
            cell->_valueText1->setTextColor(kShortRed);
            blocked = true;
        }
    }
    // More than four cells need a third row, so the whole block is raised by 25 to make room
    // below.
    _upCostNode->setPositionY(idx > 4 ? 705 : 680);
    return blocked;
}

void UpgradeBuildingLayer::disableUpgradeButton() {
    _buildButton->setEnabled(false);
    _buildText->enableOutline(kDisabledOutline, kOutlineWidth);
}

// For callers that cannot work without a record. The reference should not be kept across fillings,
// because the next lookup may find another object.
const BuildingData& UpgradeBuildingLayer::record() const {
    const BuildingData* record = groundRecord();
    HARBOR_ASSERT(record != nullptr, "no building record of ground " + std::to_string(_groundIdx));
    return *record;
}

double UpgradeBuildingLayer::calcWorkerProduce() const {
    const BuildLevelSheet& row = record().getBuildingLevelSheet();
    // A level without room for workers yields nothing from them, whatever count the record holds.
    if (row._employeeCapacity <= 0) return 0;
    const int count = record()._employeeCount;
    // The server's count is shown as it stands, even when it does not fit the level.
    if (count < 0 || count > row._employeeCapacity)
        host::log("UpgradeBuildingLayer: ground " + std::to_string(_groundIdx) + " has " +
                  std::to_string(count) + " workers, outside 0 to the capacity " +
                  std::to_string(row._employeeCapacity) + " of level " + std::to_string(row._level) +
                  " of building " + std::to_string(row._idx));
    // Each worker adds the same amount: 3 workers at 20 each give 60, which fillOutputs then
    // raises by the bonus factor.
    return row._employeeProduce * count;
}

// Researched techs of every period count.
double UpgradeBuildingLayer::calcTechAdditionPercent() const {
    double sum = 0;
    for (const auto& [techId, researched] : TechManager::getInstance()->_myTechMap) {
        // A researched tech that has no config row, or that belongs to another building, adds
        // nothing.
        const TechSheet* tech = TechConfigManager::getInstance()->getTechSheetById(techId);
        if (tech && tech->_connectedBuildId == record()._buildingSheetIdx) sum += tech->_addition;
    }
    // The table's additions are in hundredths of a percent: 250 becomes 2.5 percent. fillOutputs
    // divides by 100 once more to get a factor.
    return sum / 100;
}

double UpgradeBuildingLayer::calcAdviserAdditionPercent() const {
    const int industry = record().getBuildingBaseSheet()._buildingIndustryType;
    // A building without an industry has nothing for an adviser's bonus to match.
    if (industry == IndustryType::INVALID) return 0;
    double percent = 0;
    for (int64_t guid : record()._adviserGuidTab) {
        const MyAdviserData* adviser =
            AdviserManager::getInstance()->getMyAdviserData(static_cast<int>(guid));
        // An adviser who is not found is left out, and the others still count, so one odd guid
        // does not cost the building its whole bonus.
        if (!adviser) {
            host::log("UpgradeBuildingLayer: ground " + std::to_string(_groundIdx) + " holds adviser " +
                      std::to_string(guid) + ", whom the player does not own; skipped");
            continue;
        }
        percent += adviser->getIndustryAddtionPercentValue(industry);
    }
    return percent;
}

void UpgradeBuildingLayer::playUpgradeFinishCsb() {
    host::Node* parent = _buildingSprite->getParent();
    double scale = getBuildingWidth(_groundIdx) / K_STANDARD_BUILDING_WIDTH;
    // The effect becomes a sibling of the building sprite, so the sprite's position can be used
    // for it unchanged. If the animation yields no node, there is nothing to place.
    if (auto effect = playCsbAnimation(parent, "TY_effect_shengji_cast.csb", false, scale, getCsbPlaySpeed()))
        effect->setPosition(_buildingSprite->getPosition());
}

}  // namespace harbor
