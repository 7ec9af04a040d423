/*
 * Drives a car along the numbered points of a path and turns its animation to suit each leg.
 * startGoing loads the path and sets the first leg; carUpdate then steps along it and calls
 * goNextPoint at each corner, which starts the next leg, a new lap or the car's removal. The red
 * dot's visibility decides between the last two, and the event dialog hides it from outside. The
 * ids and setupUI come before startGoing, since the first animation goes into a node that setupUI
 * makes.
 */
#include "app/UI/Event/CarNode.h"

#include <cmath>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/MathHelper.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/MapTapArea.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Event/EventDialogUI.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/Sequence.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Sprite.h"

namespace harbor {

namespace {

const EventHappenSheet& happening(int eventHappenId) {
    const EventHappenSheet* row = EventConfigManager::getInstance()->getEventHappenSheetById(eventHappenId);
    HARBOR_ASSERT(row != nullptr, "no street event " + std::to_string(eventHappenId));
    return *row;
}

}  // namespace

void CarNode::onNodeEnter() {
    auto marker = host::DrawNode::create();
    marker->drawDot({0, 0}, 8, {255, 0, 0, 255});
    addChild(marker, -1);
    _updateId = schedule([this](double dt) { carUpdate(dt); }, 0);
}

// The id is reset to -1, so a second exit without an enter between them unschedules nothing.
void CarNode::onNodeExit() {
    if (_updateId > 0) unschedule(_updateId);
    _updateId = -1;
}

void CarNode::setupUI(host::Node* container) {
    auto csbParent = host::Node::create();
    _csbParentNode = csbParent.get();
    addChild(csbParent, 0);
    auto remindParent = host::Node::create();
    _remindParentNode = remindParent.get();
    addChild(remindParent, 1);
    auto remind = host::Sprite::createWithSpriteFrameName("ui_hongdian_0.png");
    remind->setPosition(0, 30);
    _remindSprite = remind.get();
    _remindParentNode->addChild(remind);

    _innerButton = addMapTapArea(this, container, {80, 80}, {0, 10}, this, 64);
    _innerButton->addTouchEventListener([this](host::Widget*, host::Widget::TouchEventType type) {
        // A touch that the button reports as moved too far is no tap, so a drag that begins on the
        // car does not open the dialog.
        if (type == host::Widget::TouchEventType::Ended && !_innerButton->isMoveTooFar()) onTapped();
    });
}

// Point ids run from 1 to the size of the path without gaps, as setGoData counts through them; a
// missing id stops at the assertion.
host::Vec2 CarNode::pointAt(int pointId) const {
    const PathSheet* point = PathConfigManager::getInstance()->getPointSheetByPathPointId(_pathId, pointId);
    HARBOR_ASSERT(point != nullptr,
                  "no point " + std::to_string(pointId) + " on path " + std::to_string(_pathId));
    return {point->_x, point->_y};
}

void CarNode::startGoing() {
    _pointsSheetsArray = PathConfigManager::getInstance()->getPathSheetById(_pathId);
    HARBOR_ASSERT(_pointsSheetsArray && !_pointsSheetsArray->empty(), "no path " + std::to_string(_pathId));
    _pointId = 1;
    setGoData();
    refreshCarDirection();
    // The event sound plays by itself after a random delay between 3 and 8. If a tap has played it
    // first, the flag is already off and the callback does nothing.
    runAction(
        host::Sequence::create(host::DelayTime::create(randomBetween(3, 8)), host::CallFunc::create([this] {
                                   if (_isWillPlaySound) playEventSound();
                               })));
}

void CarNode::setGoData() {
    int last = int(_pointsSheetsArray->size());
    _currentPt = pointAt(_pointId);
    // The leg from the last point leads back to point 1. On a path of 4 points the targets are 2,
    // 3, 4 and 1, so a lap has as many legs as points.
    _targetPt = pointAt(_pointId >= last ? 1 : _pointId + 1);
    _diffX = _targetPt.x - _currentPt.x;
    _diffY = _targetPt.y - _currentPt.y;
    _distance = std::hypot(_diffX, _diffY);
    // Velocity per second along the leg. From (0,0) to (30,40) at speed 80 the distance is 50 and
    // the steps are 48 and 64. Two equal points give zero steps instead of a division by zero, and
    // the next carUpdate moves on.
    _stepX = _distance > 0 ? _speed * _diffX / _distance : 0;
    _stepY = _distance > 0 ? _speed * _diffY / _distance : 0;
    setPosition(_currentPt);
}

void CarNode::refreshCarDirection() {
    bool right = _diffX > 0, up = _diffY > 0;
    // One of four diagonal views: up or down picks the file, left or right the mirroring. A leg of
    // (30,-40) gives 315, the "1.csb" file and scale 1. A difference of exactly 0 counts as left
    // or down.
    int degree = right ? (up ? 45 : 315) : (up ? 135 : 225);
    // A leg in the same quadrant keeps the running animation. The initial 0 equals none of the
    // four values, so the first call gets past this check.
    if (degree == _currentDegree) return;
    _currentDegree = degree;
    if (_carCsb) _carCsb->removeFromParent();
    const std::string file = happening(_eventHappenId)._eventHappenIcon + (up ? "2.csb" : "1.csb");
    _carCsb = playCsbAnimation(_csbParentNode, file, true, 1.0, getCsbPlaySpeed());
    if (_carCsb) _carCsb->setScaleX(right ? 1 : -1);
}

void CarNode::carUpdate(double dt) {
    if (!_pointsSheetsArray) return;  // not started yet
    double left = std::hypot(_targetPt.x - getPositionX(), _targetPt.y - getPositionY());
    // The allowance keeps rounding in the summed steps from costing a frame at each corner.
    if (left <= _speed * dt + 1e-9) {
        setPosition(_targetPt);
        goNextPoint();
        return;
    }
    setPosition(getPositionX() + _stepX * dt, getPositionY() + _stepY * dt);
    // Follows the height on the map: a car lower down gets a higher order and is drawn over one
    // further up.
    setLocalZOrder(K_MAX_MAP_HEIGHT - int(getPositionY()));
}

void CarNode::goNextPoint() {
    ++_pointId;
    if (_pointId <= int(_pointsSheetsArray->size())) {
        setGoData();
        refreshCarDirection();
        return;
    }
    // The counter has passed the last point, so the car now stands on point 1. While the dot is
    // visible the event is unanswered and another lap begins.
    if (_remindSprite->isVisible()) {
        _pointId = 1;
        setGoData();
        refreshCarDirection();
        return;
    }
    // carUpdate returns right after this call, so no member is used once the car is off the map.
    CityMapLayer::getInstance()->removeCar(this);
}

void CarNode::onTapped() {
    playButtonSound();
    // With a dialog already open the tap ends here, before the event sound.
    if (EventDialogUI::getInstance()) return;
    auto dialog = ScreenRegistry::create("EventDialogLayer");
    auto* ui = dynamic_cast<EventDialogUI*>(dialog.get());
    MainScene* scene = MainScene::getInstance();
    if (ui && scene) {
        dialog->setPosition(0, 0);
        scene->addChild(dialog);
        ui->setupFromCar(_eventDialogId, this);
    }
    if (_isWillPlaySound) playEventSound();
}

void CarNode::playEventSound() {
    // Cleared before the name is checked, so the one chance is spent even when the name is "-1"
    // and nothing plays.
    _isWillPlaySound = false;
    const std::string& name = happening(_eventHappenId)._eventSoundName;
    if (name != "-1") playAudioEngineSoundDetail(getSoundFullPath(name), false, K_SOUND_EVENT_VOLUME);
}

}  // namespace harbor
