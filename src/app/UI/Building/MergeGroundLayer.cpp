/*
 * Builds and refreshes the map on which a ground is bought step by step. The opener sets the
 * ground index after creation and then calls setupUI, which lays out one dot per purchase step,
 * joins neighbours with connectors and shows the reward of the dot that reports itself current.
 * Later playUnlockUI reads the ground's record again and has the same dots re-marked, so the dot
 * list built by setupUI is the state both share. Server replies change nothing on the map; they
 * only raise a toast when a purchase of this ground fails.
 */
#include "app/UI/Building/MergeGroundLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/TextFormat.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Building/MergeDotLayer.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The connectors stand this far along the way from one dot to the next, behind the dots.
constexpr double kConnectorShares[] = {0.38, 0.62};
// Below the dots, which are added without a z of their own, so a connector added after a dot still
// draws behind it.
constexpr int kConnectorZ = -1;

// Returns a reference into the config manager's own table, not a copy. A ground that is missing or
// has an empty table stops here, so callers can rely on at least one step.
const SheetMap<GroundBuySheet>& purchaseSteps(int groundIdx) {
    const auto& all = GroundConfigManager::getInstance()->_groundBuySheetMap;
    auto found = all.find(groundIdx);
    HARBOR_ASSERT(found != all.end() && !found->second.empty(),
                  "MergeGroundLayer: ground " + std::to_string(groundIdx) + " has no purchase steps");
    return found->second;
}

}  // namespace

void MergeGroundLayer::onModuleLoad() {
    ScreenRegistry::add("MergeGroundLayer", [] { return create(); });
}

// The instance slot is typed as the interface, hence the cast down; with no map open the null
// pointer passes through the cast as nullptr.
MergeGroundLayer* MergeGroundLayer::getInstance() {
    return dynamic_cast<MergeGroundLayer*>(MergeGroundUI::getInstance());
}

void MergeGroundLayer::destroyInstance() {
    MergeGroundLayer* open = getInstance();
    HARBOR_ASSERT(open != nullptr, "MergeGroundLayer:destroyInstance() - no stage map is open");
    open->leaveInstance();
}

// The instance is given up first, so getInstance no longer finds a map that is on its way out.
// Removal from the parent comes last and nothing touches the object after it.
void MergeGroundLayer::destroy7() {
    leaveInstance();
    removeFromParent();
}

// Sets the ground index back to 0, so the opener has to assign it after creation and before
// setupUI, which looks up the steps by it.
void MergeGroundLayer::onCreate() {
    baseLayer::onCreate();
    _groundIdx = 0;
    _dotsList.clear();
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _mapSprite = bindRequiredNode<host::Sprite>("_mapSprite");
    _dotsNode = bindRequiredNode("_dotsNode");
    _rewardText = bindRequiredNode<host::Text>("_rewardText");
    _rewardsNode = bindRequiredNode("_rewardsNode");
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _blueBgImg = bindRequiredNode<host::ImageView>("_blueBgImg");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _buyButton = bindRequiredNode<host::Button>("_buyButton");

    _mapSprite->setTexture("building/binggou_bg_0.png");
    PopupFrame::addBackground(*_blueBgImg);
    _closeButton->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        destroy7();
    });
    _buyButton->addClickEventListener([](host::Widget*) { playButtonSound(); });
}

// Registration here is paired with the removal in onExit, so replies reach the map only while it
// is on the scene.
void MergeGroundLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &MergeGroundLayer::onSocketReceived, K_SOCKET_MERGE_GROUND);
    doEnterAction();
}

void MergeGroundLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// The marks wait for the result screen's close; only a failure about this ground is told here, so
// that a purchase the server refused does not pass for one made.
void MergeGroundLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    if (message.getInt("POS") != _groundIdx) return;
    // A reply without a return code is treated as a failure too: an empty optional never equals
    // Success, and the toast then gets 0.
    std::optional<int> ret = message.ret();
    if (ret != ServerReturn::Success) G_ShowToastByReturnType(ret.value_or(0));
}

// Can be called again: the old dots, connectors and reward cells go first. The list holds plain
// pointers to dots that the dots node keeps as children, so both must be emptied together.
void MergeGroundLayer::setupUI() {
    _dotsNode->removeAllChildren();
    _rewardsNode->removeAllChildren();
    _dotsList.clear();

    MergeDotLayer* current = nullptr;
    for (const auto& [stepIdx, row] : purchaseSteps(_groundIdx)) {
        auto dot = MergeDotLayer::create();
        _dotsNode->addChild(dot);
        dot->setPosition(row->_posX, row->_posY);
        // Both indices are set before the button and the state are set up, because the dot works
        // out its state from its ground and step.
        dot->_groundIdx = _groundIdx;
        dot->_stepIdx = stepIdx;
        dot->initScrollViewButton(this);
        if (dot->setupMergeDotUI()) current = dot.get();
        // The new dot is not in the list yet, so back() is the previous one. The first dot gets no
        // connector; five dots get four pairs.
        if (!_dotsList.empty()) addConnectors(*_dotsList.back(), *dot);
        _dotsList.push_back(dot.get());
    }
    // With no current step the map stays open and only says that everything is passed, unlike
    // playUnlockUI, which closes it.
    if (current)
        drawReward(*current);
    else
        showAllPassed();

    _titleText->setString("并购" + TLocalizedString(groundBuilding(_groundIdx)._name));
}

// Goes from ground to building through the current period's ground row, so the answer for one
// ground may differ between periods. The negotiation screen takes its subtitle from here as well.
const BuildBaseSheet& MergeGroundLayer::groundBuilding(int groundIdx) {
    const GroundSheet* ground = GroundConfigManager::getInstance()->getGroundSheetByPeriodAndGroundIdx(
        UserData::getInstance()->getPeriod(), groundIdx);
    HARBOR_ASSERT(ground != nullptr, "no ground row of ground " + std::to_string(groundIdx));
    const BuildBaseSheet* building =
        BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(ground->_buildIdx);
    HARBOR_ASSERT(building != nullptr, "no building row " + std::to_string(ground->_buildIdx));
    return *building;
}

// Interpolates each axis separately: between dots at (100, 200) and (200, 300) the connectors
// stand at (138, 238) and (162, 262).
void MergeGroundLayer::addConnectors(const MergeDotLayer& from, const MergeDotLayer& to) {
    const host::Vec2 a = from.getPosition();
    const host::Vec2 b = to.getPosition();
    for (double share : kConnectorShares) {
        auto connector = host::Sprite::createWithSpriteFrameName("binggou_dian_0.png");
        connector->setPosition(a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share);
        _dotsNode->addChild(connector, kConnectorZ);
    }
}

void MergeGroundLayer::showAllPassed() {
    _rewardsNode->removeAllChildren();
    _rewardText->setString("已经全部通关");
}

// Label and cells are both replaced, so it can be called for one dot after another. Ground 2, step
// 3 is announced as 2-3.
void MergeGroundLayer::drawReward(const MergeDotLayer& dot) {
    _rewardText->setString(
        formatText("通关%d-%d可以获得：", {std::to_string(dot._groundIdx), std::to_string(dot._stepIdx)}));
    _rewardsNode->removeAllChildren();
    const GroundBuySheet* step = GroundConfigManager::getInstance()->getGroundBuySheetByGroundIdxAndStepIdx(
        dot._groundIdx, dot._stepIdx);
    HARBOR_ASSERT(step != nullptr, "MergeGroundLayer: no purchase step " + std::to_string(dot._stepIdx));
    // A step must name a drop, but a drop id without rows is accepted: the label stays and the row
    // of cells is empty.
    HARBOR_ASSERT(step->_rewardDropId > 0, "MergeGroundLayer: the reward drop id is not positive");
    const SheetMap<DropSheet>* drop =
        DropConfigManager::getInstance()->getDropSheetsMapByDropId(step->_rewardDropId);
    if (!drop) return;
    int i = 0;
    for (const auto& [itemId, row] : *drop) {
        auto cell = ResourceSimpleCell::create();
        _rewardsNode->addChild(cell);
        // Cells run to the right from the first one: x is 180, 360, 540 and so on.
        cell->setPosition(kRewardX + i * kRewardSpacing, kRewardY);
        // The item type and the count are set before the refresh that draws the cell from them.
        cell->_itemType = itemId;
        cell->setValue1(numberText(row->_itemCount));
        cell->refreshResourceUI();
        ++i;
    }
}

// Needs the dots of setupUI: with an empty list no dot is current, and the map would close as if
// every step were bought.
void MergeGroundLayer::playUnlockUI() {
    const BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    HARBOR_ASSERT(record != nullptr,
                  "MergeGroundLayer: ground " + std::to_string(_groundIdx) + " has no record");
    const int bought = record->_mergeStep;
    MergeDotLayer* current = nullptr;
    // The loop goes on after the current dot is found, because each dot has to redraw its own
    // state and a second current dot must be caught.
    for (MergeDotLayer* dot : _dotsList) {
        if (!dot->newStepUnlocked(bought)) continue;
        HARBOR_ASSERT(current == nullptr, "MergeGroundLayer:playUnlockUI() - two current dots");
        current = dot;
    }
    if (current) {
        drawReward(*current);
        return;
    }
    // No dot is current any more, so the last step has been bought. The panel is removed inside
    // this call; callers must not use it afterwards.
    showAllPassed();
    destroy7();
}

}  // namespace harbor
