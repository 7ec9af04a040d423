/*
 * Shows one tech as researched, in research or still to be studied, and sends the study and
 * speed-up requests. setTechSheet() fills the texts and costs, then refreshUi() picks the view
 * from TechManager's state. A press does not switch the view itself; that happens when the
 * server's answer reaches onSocketReceived() and refreshUi() runs again. The countdown works on a
 * local copy of the time left, renewed by each refreshUi() while the tech is in research.
 * Observers are added in onEnter() and removed in onExit(), which also ends the timer.
 */
#include "app/UI/Tech/TechInfoLayer.h"

#include <algorithm>
#include <cmath>

#include "app/CommonDef.h"
#include "app/ConfigSheet/TechSheet.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Tech/TechCell.h"
#include "app/UI/Tech/TechState.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr int kCostSlots = 3;
// The adviser property that takes seconds off every research.
constexpr int kResearchTimeProperty = 1;
// How far the head and the information move up on the shorter panel of a researched tech.
constexpr double kResearchedShift = -100;
constexpr host::Color4B kWhite{255, 255, 255, 255};
constexpr host::Color4B kShortRed{255, 0, 0, 255};
constexpr host::Color4B kEnabledOutline{175, 57, 16, 255};
constexpr host::Color4B kDisabledOutline{50, 50, 50, 255};
constexpr int kOutlineWidth = 3;

}  // namespace

void TechInfoLayer::onCreate() {
    baseLayer::onCreate();
    _ACT_CenterNode = bindRequiredNode("_ACT_CenterNode");
    _touchNode = bindRequiredNode("_touchNode");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _bgImg1 = bindRequiredNode<host::ImageView>("_bgImg1");
    _bgImg2 = bindRequiredNode<host::ImageView>("_bgImg2");
    _blueBgImg1 = bindRequiredNode<host::ImageView>("_blueBgImg1");
    _blueBgImg2 = bindRequiredNode<host::ImageView>("_blueBgImg2");
    _normalNode = bindRequiredNode("_normalNode");
    _studyNode = bindRequiredNode("_studyNode");
    _overNode = bindRequiredNode("_overNode");
    _topNode = bindRequiredNode("_topNode");
    _infoNode = bindRequiredNode("_infoNode");
    _techPosNode = bindRequiredNode("_techPosNode");
    _additionText = bindRequiredNode<host::Text>("_additionText");
    _desText = bindRequiredNode<host::Text>("_desText");
    bindNodeArrayByName("_itemSpr", _itemSpr);
    bindNodeArrayByName("_itemCount", _itemCount);
    _needTimeText = bindRequiredNode<host::Text>("_needTimeText");
    _noticeText = bindRequiredNode<host::Text>("_noticeText");
    _sureBtn = bindRequiredNode<host::Button>("_sureBtn");
    _studyBtnText = bindRequiredNode<host::Text>("_studyBtnText");
    _speedUpBtn = bindRequiredNode<host::Button>("_speedUpBtn");
    _costSpr = bindRequiredNode<host::Sprite>("_costSpr");
    _costText = bindRequiredNode<host::Text>("_costText");

    _currentPeriod = UserData::getInstance()->getPeriod();
    // Hidden until refreshUi() finds this tech in research; update() also reads this visibility to
    // decide whether a price is to be worked out.
    _speedUpBtn->setVisible(false);
    PopupFrame::addBackground(*_blueBgImg1);
    PopupFrame::addBackground(*_blueBgImg2);
    setEnableTouch(true);
    auto close = [] { host::UIManager::getInstance()->dismissLayer(); };
    _closeButton->addClickEventListener([close](host::Widget*) {
        playButtonSound();
        close();
    });
    // The researched view shows the shorter panel.
    PopupFrame::closeOnOutsideTap(
        *_touchNode, [this]() -> host::ImageView& { return _overNode->isVisible() ? *_bgImg2 : *_bgImg1; }, 0,
        close);
    _sureBtn->addClickEventListener([this](host::Widget*) { onStudyPressed(); });
    _speedUpBtn->addClickEventListener([this](host::Widget*) { onSpeedUpPressed(); });
}

void TechInfoLayer::onEnter() {
    Net_Add_Observer(this, &TechInfoLayer::onSocketReceived, K_SOCKET_STUDY_TECH);
    Net_Add_Observer(this, &TechInfoLayer::onSocketReceived, K_SOCKET_GET_WORKING_TECH_BUILDING);
    Net_Add_Observer(this, &TechInfoLayer::onSocketReceived, K_SOCKET_STUDY_TECH_OVER);
    Net_Add_Observer(this, &TechInfoLayer::onSocketReceived, K_SOCKET_UPSPEED_TECH_STUDY);
    doEnterAction();
}

void TechInfoLayer::onExit() {
    // The observers and the timer both call back into this object, so neither may outlast its time
    // on screen.
    Net_Remove_Observer(this);
    stopCountdown();
}

void TechInfoLayer::setTechSheet(const TechSheet* sheet) {
    _techSheet = sheet;
    _additionText->setString(techAdditionText(*sheet));
    // The reduction is in seconds and the result stops at zero: 600 needed with 900 off shows 0,
    // not -300.
    const double reduction =
        AdviserManager::getInstance()->getAddPropertyInBuildingByProperty(kResearchTimeProperty);
    _needTimeText->setString(G_FormatTime(std::max(0.0, sheet->_needTime - reduction)));
    _desText->setString(TLocalizedString(sheet->_des));

    auto node = TechCell::create();
    _techPosNode->addChild(node);
    node->setTechSheet(sheet);
    // The cell is here for its look; a tap on it would otherwise open another detail of the same
    // tech on top.
    node->setCellBtnEnabled(false);

    fillCosts();
    // Comes last: for a tech in research, its countdown replaces the time text set above.
    refreshUi();
}

// Judged once, when the popup is filled.
void TechInfoLayer::fillCosts() {
    // Emptied first, so a shortage found in an earlier fill cannot hold back the study request.
    _lackItemStr.reset();
    for (int slot = 1; slot <= kCostSlots; ++slot) {
        host::Sprite* icon = nodeAt(_itemSpr, slot);
        host::Text* count = nodeAt(_itemCount, slot);
        // Slots count from 1 and the cost table from 0: slot 3 reads entry 2, and with only two
        // costs it has no entry and is hidden.
        const bool hasCost = slot <= static_cast<int>(_techSheet->_needItemTab.size());
        const ItemPair* cost = hasCost ? &_techSheet->_needItemTab[slot - 1] : nullptr;
        const ItemSheet* item =
            cost ? ItemConfigManager::getInstance()->getItemSheetByIdx(cost->_itemId) : nullptr;
        if (cost && !item)
            host::log("TechInfoLayer: tech " + std::to_string(_techSheet->_techId) + " costs item " +
                      std::to_string(cost->_itemId) + ", which is not in the item table; slot left empty");
        if (icon) icon->setVisible(item != nullptr);
        if (count) count->setVisible(item != nullptr);
        if (!item) continue;
        const double own = GameItemManager::getInstance()->getItemCount(cost->_itemId);
        if (icon) icon->setSpriteFrame(item->_icon);
        if (count) {
            count->setString(FormatCountText(own) + "/" + FormatCountText(cost->_itemCount));
            count->setTextColor(own >= cost->_itemCount ? kWhite : kShortRed);
        }
        // Exactly enough is enough: 100 owned of 100 shows white, 99 shows red and is noted here.
        // When several costs fall short the last one overwrites the others, so the toast names a
        // single item.
        if (own < cost->_itemCount) _lackItemStr = TLocalizedString(item->_name);
    }
}

void TechInfoLayer::refreshUi() {
    const TechManager& techs = *TechManager::getInstance();
    const TechSheet& tech = *_techSheet;
    // Set afresh on each run, since the check at the end may have disabled the button in an
    // earlier one.
    _sureBtn->setEnabled(true);
    if (techs.bStudyTechOver(tech._techId)) {
        _overNode->setVisible(true);
        _studyNode->setVisible(false);
        _normalNode->setVisible(false);
        _topNode->setPositionY(kResearchedShift);
        _infoNode->setPositionY(kResearchedShift);
    } else {
        _overNode->setVisible(false);
        _studyNode->setVisible(true);
        _normalNode->setVisible(true);
        _topNode->setPositionY(0);
        _infoNode->setPositionY(0);
        const int studying = techs.getStudyingTechId();
        if (studying == tech._techId) {
            _noticeText->setVisible(false);
            _sureBtn->setVisible(false);
            _speedUpBtn->setVisible(true);
            // An item missing from the table leaves the sprite as it is; getItemPic() is asked
            // only for a known one.
            if (ItemConfigManager::getInstance()->getItemSheetByIdx(tech._speedUpCostItemId))
                _costSpr->setSpriteFrame(getItemPic(tech._speedUpCostItemId));
            // Time first, then the timer, then update(): that call writes the text and price at
            // once, and with less than 2 seconds left it hides the button shown above.
            _refreshCD = techs.getTechStudyCD();
            startCountdown();
            update(0);
        } else {
            // This is more than a text: onStudyPressed() tests the notice's visibility, so showing
            // it also turns a press into a toast.
            _noticeText->setVisible(studying > 0);
        }
    }
    // A tech out of reach cannot be studied, whatever else is in research.
    if (tech._timeLimit > _currentPeriod || isBehindPreTech(tech)) {
        _sureBtn->setEnabled(false);
        _noticeText->setVisible(false);
    }
    // Follows the check above, because the outline is chosen by the button's final state.
    _studyBtnText->enableOutline(_sureBtn->isEnabled() ? kEnabledOutline : kDisabledOutline, kOutlineWidth);
}

void TechInfoLayer::startCountdown() {
    // refreshUi() may run several times during one research; a second timer would take two seconds
    // off in every one.
    if (_schedulerId >= 0) return;
    _schedulerId = schedule([this](double dt) { update(dt); }, 1.0);
}

void TechInfoLayer::stopCountdown() {
    if (_schedulerId >= 0) unschedule(_schedulerId);
    _schedulerId = -1;
}

void TechInfoLayer::update(double delta) {
    _refreshCD -= delta;
    if (_refreshCD <= 0) {
        _refreshCD = 0;
        stopCountdown();
    }
    _needTimeText->setString(G_FormatTime(_refreshCD));
    // Strictly less: at 2 seconds left the button and its price stay, at 1 both go. Later ticks do
    // not bring the button back; only refreshUi() shows it again.
    if (_refreshCD < kLastSpeedUpSeconds) {
        _speedUpBtn->setVisible(false);
        _upSpeedCostNum = 0;
    }
    if (!_speedUpBtn->isVisible()) return;
    // The price shrinks with the share of time left and is rounded up: 90 of 600 seconds at a full
    // price of 50 gives 7.5, so 8 is asked.
    const double needTime = _techSheet->_needTime;
    // A tech that takes no time costs nothing to finish.
    _upSpeedCostNum = needTime > 0 ? std::ceil(_refreshCD / needTime * _techSheet->_speedUpCostItemCount) : 0;
    _costText->setString(numberText(_upSpeedCostNum));
}

void TechInfoLayer::onStudyPressed() {
    playButtonSound();
    // The order settles which toast is shown when both apply: the other research comes before the
    // missing item.
    if (_noticeText->isVisible()) {
        host::UIManager::getInstance()->showToast("正在研究其他科技");
    } else if (_lackItemStr) {
        host::UIManager::getInstance()->showToast(*_lackItemStr + "不足");
    } else {
        GameNetManager::getInstance()->requestStudyTech(_techSheet->_techId);
    }
}

// The price shown is the price asked; the server decides the rest.
void TechInfoLayer::onSpeedUpPressed() {
    playButtonSound();
    // Owning exactly the price is enough: at a price of 8, 8 owned sends the request and 7 gives
    // the toast.
    if (GameItemManager::getInstance()->getItemCount(_techSheet->_speedUpCostItemId) < _upSpeedCostNum)
        host::UIManager::getInstance()->showToast("货币不足");
    else
        GameNetManager::getInstance()->requestUpSpeedStudyTech(_techSheet->_techId);
}

void TechInfoLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    switch (event.actionId) {
        // Success changes nothing on the popup yet: the follow-up request fetches the running
        // research, and its answer lands in the next case. A failure without a return code is
        // reported as Fail.
        case K_SOCKET_STUDY_TECH:
            // The new research and its time come with the countdowns.
            if (message.succeeded())
                GameNetManager::getInstance()->requestGetWorkingTechCD();
            else
                G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
            break;
        case K_SOCKET_GET_WORKING_TECH_BUILDING:
            refreshUi();
            break;
        case K_SOCKET_STUDY_TECH_OVER:
            // The finished popup now lies above.
            host::UIManager::getInstance()->dismissSpecifiedLayer(this);
            break;
        case K_SOCKET_UPSPEED_TECH_STUDY:
            // Runs on failure too, so the countdown is taken from TechManager again before the
            // toast appears.
            refreshUi();
            if (!message.succeeded()) G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
            break;
    }
}

}  // namespace harbor
