/*
 * Draws one tech in the state TechManager gives for it and, while that tech is in research, counts
 * its progress on a local timer. setTechSheet() has to come before any refresh, because the
 * refreshes read the sheet without a check. showProgress() copies the time left from TechManager
 * and starts the timer; update() then works that copy down to zero, and onExit() ends the timer. A
 * tap opens a TechInfoLayer for the same sheet.
 */
#include "app/UI/Tech/TechCell.h"

#include <cmath>

#include "app/ConfigSheet/TechSheet.h"
#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/UI/Tech/TechInfoLayer.h"
#include "app/UI/Tech/TechState.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr const char* kLockIcon = "keji_di_suo_0.png";

struct NodeLook {
    const char* frame1;
    const char* frame2;
};
constexpr NodeLook kResearchedLook{"keji_di_2_0.png", "keji_di_2_1.png"};
constexpr NodeLook kInResearchLook{"keji_di_1_0.png", "keji_di_1_1.png"};
constexpr NodeLook kPlainLook{"keji_di_0_0.png", "keji_di_0_1.png"};

// Percent done of a research with `left` of `needTime` seconds; a tech that takes no time is done.
int progressPercent(double left, double needTime) {
    if (needTime <= 0) return 100;
    // The share still left is rounded up, so 100 waits until nothing is left: 1 of 300 seconds
    // gives ceil(0.33) = 1, hence 99.
    return 100 - static_cast<int>(std::ceil(left * 100 / needTime));
}

}  // namespace

void TechCell::onCreate() {
    baseLayer::onCreate();
    _scaleNode = bindRequiredNode("_scaleNode");
    _techBtn = bindRequiredNode<host::Button>("_techBtn");
    _techText = bindRequiredNode<host::Text>("_techText");
    _bgSpr1 = bindRequiredNode<host::Sprite>("_bgSpr1");
    _bgSpr2 = bindRequiredNode<host::Sprite>("_bgSpr2");
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _progressText = bindRequiredNode<host::Text>("_progressText");

    _currentPeriod = UserData::getInstance()->getPeriod();
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _progressText->setVisible(false);
    _techBtn->setSwallowTouches(false);
    _techBtn->addClickEventListener([this](host::Widget*) { onTechClicked(); });
    _moveWatch.install(_scaleNode);
}

void TechCell::onExit() {
    stopTimer();
}

void TechCell::setTechSheet(const TechSheet* sheet) {
    _techSheet = sheet;
    _techText->setString(TLocalizedString(sheet->_name));
    _iconSpr->setSpriteFrame(sheet->_pic);
    refreshUI();
}

void TechCell::refreshUI() {
    const TechManager& techs = *TechManager::getInstance();
    const TechSheet& tech = *_techSheet;
    // Puts the tech's own icon back first, since an earlier refresh may have left the lock in its
    // place.
    _iconSpr->setSpriteFrame(tech._pic);
    // The tech in research keeps its own look even when a later period holds it.
    NodeLook look = kPlainLook;
    // The prerequisite gives the first answer. A researched tech drops the lock, a tech in
    // research keeps this answer, and for the rest a later period locks too: limit 4 in period 3
    // shows the lock even with the prerequisite met.
    bool lockIcon = isBehindPreTech(tech);
    if (techs.bStudyTechOver(tech._techId)) {
        look = kResearchedLook;
        lockIcon = false;
    } else if (tech._techId == techs.getStudyingTechId()) {
        look = kInResearchLook;
    } else if (tech._timeLimit > _currentPeriod) {
        lockIcon = true;
    }
    _bgSpr1->setSpriteFrame(look.frame1);
    _bgSpr2->setSpriteFrame(look.frame2);
    if (lockIcon) _iconSpr->setSpriteFrame(kLockIcon);
}

void TechCell::showProgress() {
    const TechManager& techs = *TechManager::getInstance();
    if (_techSheet->_techId != techs.getStudyingTechId()) {
        _progressText->setVisible(false);
        stopTimer();
        return;
    }
    _progressText->setVisible(true);
    _refreshCD = techs.getTechStudyCD();
    if (_schedulerId >= 0) return;  // the running timer goes on with the new time
    _schedulerId = schedule([this](double dt) { update(dt); }, 1.0);
    // Shows the text at once instead of a second later. With no time left it also stops the timer
    // just started, so the id has to be stored before this call.
    update(0);
}

void TechCell::update(double delta) {
    _refreshCD -= delta;
    if (_refreshCD <= 0) {
        _refreshCD = 0;
        stopTimer();
        // Still in research until the finished push comes.
        refreshUI();
    }
    _progressText->setString("进度：" + std::to_string(progressPercent(_refreshCD, _techSheet->_needTime)) +
                             "%");
}

void TechCell::stopTimer() {
    if (_schedulerId >= 0) unschedule(_schedulerId);
    // -1 stands for no timer: a second stop does nothing, and showProgress() may start a new one.
    _schedulerId = -1;
}

void TechCell::onTechClicked() {
    playButtonSound();
    if (!_btnEnabled || _moveWatch.isMoved()) return;
    auto detail = TechInfoLayer::create();
    detail->setTechSheet(_techSheet);
    host::UIManager::getInstance()->presentLayer(detail, true);
}

}  // namespace harbor
