/*
 * Draws one ground of the map and answers taps on it. refreshBuildingLayerUI() turns the ground's
 * record into one of the looks: empty, merge, build or built. update() drives the rest from one
 * running time: redraws and the countdown bar, the floating output, and repeated harvesting while
 * pressed. A tap goes through onClickEvent(), which either harvests by govTouched() or opens the
 * screen that fits the record's status. `_groundIdx` has to be set before any of this, since the
 * record is looked up by it each time rather than kept.
 */
#include "app/UI/Building/BuildingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/MathHelper.h"
#include "app/NumberText.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/MapTapArea.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/Building/BuildGroundUI.h"
#include "app/UI/Building/ClickFetchLayer.h"
#include "app/UI/Building/MergeGroundUI.h"
#include "app/UI/Building/UpgradeBuildingUI.h"
#include "app/UI/Event/EventDialogUI.h"
#include "app/UI/Layers/MainScene.h"
#include "host/Log.h"
#include "host/actions/ActionEase.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/FadeOut.h"
#include "host/actions/MoveBy.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"
#include "host/scene/Sprite.h"
#include "host/ui/BindNode.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// Whether a clock of `period` seconds fires when the widget's time goes from `before` to `after`.
// The small allowance keeps sums of frame times such as 12 x 1/60 on their mark.
bool clockFires(double before, double after, double period) {
    // A period of 0.2 fires between 0.19 and 0.21, where the floor goes from 0 to 1. A long frame
    // from 0.9 to 3.1 fires a 1 s clock once, not three times. Adding the allowance on both sides
    // keeps a mark from counting twice.
    constexpr double kAllowance = 1e-9;
    return std::floor(after / period + kAllowance) > std::floor(before / period + kAllowance);
}

const BuildLevelSheet& levelRow(int buildingId, int level) {
    const BuildLevelSheet* row =
        BuildConfigManager::getInstance()->getBuildLevelSheetIdxAndLevel(buildingId, level);
    HARBOR_ASSERT(row != nullptr, "no level row of building " + std::to_string(buildingId) + " at level " +
                                      std::to_string(level));
    return *row;
}

}  // namespace

void BuildingLayer::onCreate() {
    bindWidgets();
    _debugText->setString("");
    _cdText->setVisible(false);
    _cdNode->setVisible(false);
    // Transparent rather than hidden: update() reads the icon's visibility as the sign that there
    // is an output to show, and showProduceAction() raises the opacity for each float.
    _produceSpr->setOpacity(0);
    _produceText->setOpacity(0);
    setEnableTouch(false);
    if (auto merge = playCsbAnimation(_mergeNode, "UI_binggou_buff.csb", true, 1.0, 1.0))
        merge->setPositionY(70);
    if (auto build = playCsbAnimation(_buildNode, "UI_jianzao_buff.csb", true, 1.0, 1.0))
        build->setPositionY(70);
}

void BuildingLayer::bindWidgets() {
    bindRequiredNodes({
        requiredNode("_rootNode", _rootNode),
        requiredNode("_groundSprite", _groundSprite),
        requiredNode("_mergeNode", _mergeNode),
        requiredNode("_mergeText", _mergeText),
        requiredNode("_buildNode", _buildNode),
        requiredNode("_buildText", _buildText),
        requiredNode("_buildingNode", _buildingNode),
        requiredNode("_buildingSprite", _buildingSprite),
        requiredNode("_buildingNameText", _buildingNameText),
        requiredNode("_cdNode", _cdNode),
        requiredNode("_cdFgSprite", _cdFgSprite),
        requiredNode("_cdValueText", _cdValueText),
        requiredNode("_hammerParentNode", _hammerParentNode),
        requiredNode("_produceSpr", _produceSpr),
        requiredNode("_produceText", _produceText),
        requiredNode("_farmNode", _farmNode),
        requiredNode("_farmSprite", _farmSprite),
        requiredNode("_cdText", _cdText),
        requiredNode("_debugText", _debugText),
    });
}

void BuildingLayer::onEnter() {
    scheduleUpdate();
}

void BuildingLayer::onExit() {
    unscheduleUpdate();
    // The hammer sound loops, and with update() stopped refreshCountdownBar() can no longer end
    // it.
    stopHammerSound();
}

double BuildingLayer::buildingWidth() {
    // Worked out on first use and kept, so `_groundIdx` must be final before the first call.
    if (!_buildingWidth) _buildingWidth = getBuildingWidth(_groundIdx);
    return *_buildingWidth;
}

void BuildingLayer::initScrollViewButton(host::Node* container) {
    HARBOR_ASSERT(container != nullptr, "BuildingLayer:initScrollViewButton() - container is nil");
    // Both pairs scale with the building: a width of 200 gives {160, 120} and {0, 10}.
    double w = buildingWidth();
    _innerButton = addMapTapArea(this, container, {0.8 * w, 0.6 * w}, {0, 0.05 * w}, this, 128);
}

void BuildingLayer::showOnly(host::Node* holder) {
    // nullptr matches none of the three, so it hides them all.
    for (host::Node* node : {_mergeNode, _buildNode, _buildingNode}) node->setVisible(node == holder);
}

void BuildingLayer::refreshBuildingLayerUI() {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    HARBOR_ASSERT(record != nullptr, "no building record of ground " + std::to_string(_groundIdx));
    int period = UserData::getInstance()->getPeriod();
    const GroundSheet* ground =
        GroundConfigManager::getInstance()->getGroundSheetByPeriodAndGroundIdx(period, _groundIdx);
    HARBOR_ASSERT(ground != nullptr, "no ground row of ground " + std::to_string(_groundIdx));
    setPosition(ground->_posX, ground->_posY);
    _debugText->setString(isDebugVersion() ? debugStateText(*record) : "");

    const BuildBaseSheet& base = record->getBuildingBaseSheet();
    // The order decides when several tests hold: missing dependencies come before merging, merging
    // before building, and a running or finished building comes last. debugStateText() tests in
    // the same order.
    if (record->isNeedBuildDependentBuildings()) {
        showOnly(nullptr);
        _groundSprite->setSpriteFrame("empty.png");
    } else if (record->isNeedMerge() || record->isNeedBuild()) {
        bool merge = record->isNeedMerge();
        showOnly(merge ? _mergeNode : _buildNode);
        _buildingSprite->setTexture("building/" + base._pic);
        (merge ? _mergeText : _buildText)->setString(TLocalizedString(base._name));
        _groundSprite->setTexture("building/jianzhu_jiahao_0.png");
    } else if (record->isBuildingCDing() || record->isBuildingFinish()) {
        drawBuilt();
    } else {
        // A status this client does not know: an empty ground rather than a stop.
        host::log("BuildingLayer: ground " + std::to_string(_groundIdx) + " has the unknown status " +
                  std::to_string(record->_buildingStatus));
        showOnly(nullptr);
        _groundSprite->setSpriteFrame("empty.png");
    }
}

std::string BuildingLayer::debugStateText(const BuildingData& record) {
    if (record.isNeedBuildDependentBuildings()) {
        std::string text = "需要前置建筑";
        const std::string name = record.getNameString();
        for (const BuildLevelSheet::DependentBuild& need : record.getMissingDependentBuildings()) {
            const BuildBaseSheet* other =
                BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(need._idx);
            text += "\n" + name + "依赖" + std::to_string(need._level) + "级的" +
                    (other ? TLocalizedString(other->_name) : std::to_string(need._idx));
        }
        return text;
    }
    if (record.isNeedMerge()) return "需要并购";
    if (record.isNeedBuild()) return "需要建造";
    if (record.isBuildingCDing()) return "升级或建造中";
    if (record.isBuildingFinish()) return "建筑完成";
    return "";
}

void BuildingLayer::drawBuilt() {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    int period = UserData::getInstance()->getPeriod();
    const GroundSheet* ground =
        GroundConfigManager::getInstance()->getGroundSheetByPeriodAndGroundIdx(period, _groundIdx);
    showOnly(_buildingNode);

    const BuildLevelSheet& level = levelRow(ground->_buildIdx, record->_buildingLevel);
    int produced = level._continualProduceType;
    // Diamonds and coins have an animation of their own, named in `_csbStr`. For other items
    // `_csbStr` is empty, which sends showProduceAction() to the icon and text filled here.
    if (produced == K_ITEM_DIAMOND_ID) {
        _csbStr = "UI_zuanshi_cast_1.csb";
    } else if (produced == K_ITEM_COIN_ID) {
        _csbStr = "UI_jinbi_cast_01.csb";
    } else if (produced > 0) {
        _csbStr.reset();
        _produceSpr->setVisible(true);
        _produceText->setVisible(true);
        _produceSpr->setSpriteFrame(getItemPic(produced));
        _produceText->setString("+" + FormatCountText(level._continualProduceCount));
    } else {
        // With the icon hidden, update() no longer counts towards a float for this building.
        _csbStr.reset();
        _produceSpr->setVisible(false);
        _produceText->setVisible(false);
    }

    _groundSprite->setSpriteFrame("empty.png");
    drawBuildingFace();
    _buildingNameText->setString(TLocalizedString(record->getBuildingBaseSheet()._name));
    _buildingNameText->setPositionY(-0.12 * buildingWidth());
}

void BuildingLayer::drawBuildingFace() {
    const BuildBaseSheet& base =
        BuildingManager::getInstance()->getBuildingData2(_groundIdx)->getBuildingBaseSheet();
    // A prefix of "-1" selects the still picture; another prefix names the looping animation file.
    if (base._aniFilePrefix == "-1") {
        _buildingSprite->setTexture("building/" + base._pic);
        return;
    }
    // A running countdown redraws every second, so an animation already playing is kept instead of
    // being started over.
    if (!_buildingFaceCsb)
        _buildingFaceCsb = playCsbAnimation(_buildingSprite, base._aniFilePrefix + "_buff.csb", true, 1.0,
                                            getCsbPlaySpeed());
}

void BuildingLayer::update(double delta) {
    double before = _timer;
    _timer += delta;
    if (clockFires(before, _timer, 5)) _farmNode->setVisible(false);
    if (clockFires(before, _timer, 1)) {
        BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
        if (record && record->isBuildingCDing()) refreshBuildingLayerUI();
        // The increment stands last, so only seconds in which a finished building shows an output
        // count. The fifth one plays the float and starts again from 0.
        if (record && record->isBuildingFinish() && _produceSpr->isVisible() && ++_produceTime >= 5) {
            showProduceAction();
            _produceTime = 0;
        }
    }
    // At most twenty tries a second, and no more than one per frame; govTouched() drops those that
    // isIntervalToClickFetch() refuses.
    if (_isPressing && clockFires(before, _timer, 0.05)) {
        // Holding a tap-to-harvest building keeps harvesting, also while the finger drags the map.
        BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
        if (record && record->isTypeCanClickFetch()) govTouched();
    }
    if (clockFires(before, _timer, 0.2)) refreshCountdownBar();
}

void BuildingLayer::runPressFeedback(std::shared_ptr<host::Action> action) {
    // The previous action is stopped first; on a quick tap the 0.06 s shrink and the elastic
    // return would otherwise both drive the scale. Keeping a share of the action keeps the pointer
    // valid for the next stop.
    if (_scaleAction) _rootNode->stopAction(_scaleAction.get());
    _scaleAction = action;
    _rootNode->runAction(std::move(action));
}

void BuildingLayer::onScrollViewButtonTouchBegan(ScrollViewButton* button) {
    _isPressing = true;
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    // Tap-to-harvest buildings do not shrink, as a press on them repeats the harvest, which has
    // its own animation.
    if (record && !record->isTypeCanClickFetch()) runPressFeedback(host::ScaleTo::create(0.06, 0.9));
}

void BuildingLayer::onScrollViewButtonTouchMoved(ScrollViewButton* button) {}

// The click waits 0.1 s so that a car's dialog opened by the same touch comes first; a widget
// taken off the map meanwhile takes its pending click with it.
void BuildingLayer::onScrollViewButtonTouchEnded(ScrollViewButton* button) {
    if (!button->isMoveTooFar())
        runAction(host::Sequence::create(host::DelayTime::create(0.1),
                                         host::CallFunc::create([this] { onClickEvent(true); })));
    // Cleared for drags too, or update() would go on harvesting after the finger is gone.
    _isPressing = false;
    // Runs whatever the touch was, so a building shrunk at touch down gets back to 1.0.
    runPressFeedback(host::EaseElasticOut::create(host::ScaleTo::create(0.3, 1.0), 0.3));
}

baseLayer* BuildingLayer::onClickEvent(bool isAniEnter) {
    // The check runs when the click fires, after the 0.1 s wait, so a dialog opened by the same
    // touch already stops it here. It stops harvesting taps as well.
    if (MergeGroundUI::getInstance() || BuildGroundUI::getInstance() || UpgradeBuildingUI::getInstance() ||
        EventDialogUI::getInstance())
        return nullptr;
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    if (!record) return nullptr;
    if (record->isTypeCanClickFetch()) {
        govTouched();
        return nullptr;
    }
    if (record->isNeedBuildDependentBuildings()) return nullptr;
    if (record->isNeedMerge()) return openGroundScreen("MergeGroundLayer", isAniEnter);
    // A first construction under way stays with the build screen, which shows its countdown; a
    // later upgrade goes to the upgrade screen.
    if (record->isNeedBuild() || record->isBuildingInBuilding())
        return openGroundScreen("BuildGroundLayer", isAniEnter);
    if (record->isBuildingInUpgrading() || record->isBuildingFinish())
        return openGroundScreen("UpgradeBuildingLayer", isAniEnter);
    // A status from the server that this client does not know: the tap opens nothing.
    host::log("BuildingLayer: ground " + std::to_string(_groundIdx) + " has the unknown status " +
              std::to_string(record->_buildingStatus) + "; the tap opens nothing");
    return nullptr;
}

// The screen's fields are set before it joins the main scene, whose entry runs its enter hook;
// setupUI() follows.
baseLayer* BuildingLayer::openGroundScreen(const char* screenName, bool isAniEnter) {
    std::shared_ptr<baseLayer> screen = ScreenRegistry::create(screenName);
    // A null screen stays null through the cast, so no screen, a screen of another kind and a
    // missing scene all end in the return below.
    auto* ground = dynamic_cast<GroundScreenUI*>(screen.get());
    MainScene* scene = MainScene::getInstance();
    if (!ground || !scene) return nullptr;
    if (auto* upgrade = dynamic_cast<UpgradeBuildingUI*>(ground)) upgrade->_isAniEnter = isAniEnter;
    screen->setPosition(0, 0);
    ground->_groundIdx = _groundIdx;
    scene->addChild(screen);
    ground->setupUI();
    // The scene holds the screen from here on; the returned pointer is good only while it does.
    return screen.get();
}

void BuildingLayer::govTouched() {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    if (!record || !record->isIntervalToClickFetch()) return;
    // The ring is found by its tag and made only when none is there, with its ground set before
    // setupUI().
    auto* ring = dynamic_cast<ClickFetchLayer*>(_buildingNode->getChildByTag(ClickFetchLayer::kRingTag));
    if (!ring) {
        auto made = ClickFetchLayer::create();
        _buildingNode->addChild(made);
        made->_groundIdx = _groundIdx;
        made->setupUI();
        made->setTag(ClickFetchLayer::kRingTag);
        ring = made.get();
    }
    // tryToFetch() decides the amount; 0 or less ends the tap without sound or animation.
    double amount = ring->tryToFetch();
    if (amount <= 0) return;

    playCastAni();
    playAudioEngineSoundDetail(getSoundFullPath("jinbi.mp3"), false, K_SOUND_GOV_CLICK);
    if (auto coins = playCsbAnimation(_buildingNode, "UI_jinbi_cast_01.csb", false, 1.0, getCsbPlaySpeed())) {
        int x = randomBetween(-20, 20);
        int y = randomBetween(-20, 20);
        coins->setPosition(x, y);
        if (randomBetween(0, 1) == 1) coins->setScaleX(-coins->getScaleX());
    }
    // What leaves the building's storage goes to the player's items: with 50 stored and 8 fetched,
    // 42 stay and 8 are added.
    record->setClickFetchCurrentStorageCount(record->getClickFetchCurrentStorageCount() - amount);
    int itemId = record->getClickFetchItemIdx();
    HARBOR_ASSERT(itemId > 0, "BuildingLayer:govTouched() - the building harvests nothing by tap");
    GameItemManager::getInstance()->addItem(itemId, amount);
    refreshItemUI();
    if (MainScene* scene = MainScene::getInstance()) scene->flyResource(this);
    record->clickFetchAddCache();
}

void BuildingLayer::playCastAni() {
    // One cast at a time: harvests during it still count but do not restart it.
    if (_clickAni) return;
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    if (!record) return;
    const std::string& prefix = record->getBuildingBaseSheet()._aniFilePrefix;
    if (prefix == "-1") return;
    // Both animations sit on `_buildingSprite`, so the looping face goes first. Resetting it also
    // lets drawBuildingFace() make a new one when the cast ends.
    if (_buildingFaceCsb) {
        _buildingFaceCsb->removeFromParent();
        _buildingFaceCsb.reset();
    }
    _clickAni =
        playCsbAnimation(_buildingSprite, prefix + "_cast.csb", false, 1.0, getCsbPlaySpeed(), [this] {
            _clickAni->removeFromParent();
            // Emptying the pointer lets the next harvest play a cast again.
            _clickAni.reset();
            drawBuildingFace();
        });
}

void BuildingLayer::showProduceAction() {
    if (_csbStr) {
        playCsbAnimation(_buildingNode, *_csbStr, false, 1.0, 1.0);
        return;
    }
    // A float leaves both nodes transparent and 150 points higher, so each starts by undoing that:
    // the icon rises from 0 to 150, the text from 50 to 200.
    _produceSpr->setOpacity(255);
    _produceText->setOpacity(255);
    _produceSpr->setPositionY(0);
    _produceText->setPositionY(50);
    for (host::Node* node : {static_cast<host::Node*>(_produceSpr), static_cast<host::Node*>(_produceText)}) {
        node->runAction(host::FadeOut::create(1.0));
        node->runAction(host::MoveBy::create(0.8, {0, 150}));
    }
}

void BuildingLayer::refreshCountdownBar() {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(_groundIdx);
    if (record && record->isBuildingCDing()) {
        const BuildLevelSheet& level = levelRow(record->_buildingSheetIdx, record->_buildingLevel);
        HARBOR_ASSERT(level._needTime > 0, "the countdown's level row has no build time");
        // The server's countdown may be longer than the table's time: the bar stays in 0..100 %.
        double ratio = std::clamp(1 - record->_buildingCD / level._needTime, 0.0, 1.0);
        char percent[16];
        // With 50 left of 200 the ratio is 0.75: the text reads 75% and the bar is scaled to 0.75.
        // The small addition keeps a product just short of a whole percent from losing one.
        std::snprintf(percent, sizeof percent, "%d%%", int(std::floor(ratio * 100 + 1e-9)));
        _cdValueText->setString(percent);
        _cdFgSprite->setScaleX(ratio);
        _cdNode->setVisible(true);
        playHammerAni(true);
        return;
    }
    // A visible bar means that the previous check still found a countdown, so this plays once, at
    // its end. It has to come before the bar is hidden, and a building first seen without a
    // countdown gets no effect because onCreate() hides the bar.
    if (_cdNode->isVisible()) playFinishEffect();
    _cdNode->setVisible(false);
    playHammerAni(false);
}

void BuildingLayer::playFinishEffect() {
    playCsbAnimation(_buildingNode, "TY_effect_shengji_cast.csb", false,
                     buildingWidth() / K_STANDARD_BUILDING_WIDTH, getCsbPlaySpeed());
    playAudioEngineSoundDetail(getSoundFullPath("yanhua.mp3"), false, K_SOUND_FIREWORK_VOLUME);
}

void BuildingLayer::playHammerAni(bool bShow) {
    // Called at every bar refresh, so it acts only on a change; `_hammerAni` tells whether the
    // hammer is already working.
    if (bShow && !_hammerAni) {
        _hammerAni =
            playCsbAnimation(_hammerParentNode, "TY_effect_jianzao.csb", true, 1.0, getCsbPlaySpeed());
        stopHammerSound();
        int id = playAudioEngineSoundDetail(getSoundFullPath("shengji01.mp3"), true, K_SOUND_HAMMER_VOLUME);
        // A negative id means the sound failed to start; `_hammerSoundId` then stays at -1 from
        // the stop above.
        if (id >= 0)
            _hammerSoundId = id;
        else
            host::log("BuildingLayer: the hammer sound did not start; the hammer works silently");
    } else if (!bShow && _hammerAni) {
        _hammerAni->removeFromParent();
        _hammerAni.reset();
        stopHammerSound();
    }
}

void BuildingLayer::stopHammerSound() {
    // -1 stands for no sound, so a second stop does nothing.
    if (_hammerSoundId >= 0) stopAudioEngineSound(_hammerSoundId);
    _hammerSoundId = -1;
}

}  // namespace harbor
