/*
 * Shows one recruit type, counts down to its free draw and sends the draws. setSheetVec() has to
 * come first, as it stores the type, the ticket item and the option ids that the other methods
 * rely on. readFreeState() then settles whether the free draw is absent, counting or ready, and
 * while it counts a one-second timer calls update() until it turns ready. After a draw,
 * refreshUI() reads the tickets and, if no countdown runs, that state again.
 */
#include "app/UI/Layers/MeetPlaceCell.h"

#include <string>

#include "app/ConfigSheet/AdviserRecruitSheet.h"
#include "app/ConfigSheet/ItemSheet.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

const std::string kFreeText = "免费偶遇";

std::string drawText(int count) {
    return "偶遇" + std::to_string(count) + "次";
}

}  // namespace

void MeetPlaceCell::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _bgSprite = bindRequiredNode<host::Sprite>("_bgSprite");
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _myCountText = bindRequiredNode<host::Text>("_myCountText");
    _desText = bindRequiredNode<host::Text>("_desText");
    _freeCDNode = bindRequiredNode("_freeCDNode");
    _timeText = bindRequiredNode<host::Text>("_timeText");
    _addTicketBtn = bindRequiredNode<host::Button>("_addTicketBtn");
    bindNodeArrayByName("_menuBtn", _menuBtn);
    bindNodeArrayByName("_menuText", _menuText);
    bindNodeArrayByName("_costSpr", _costSpr);
    bindNodeArrayByName("_costText", _costText);
    // Button indices start at 1, as in the node arrays and _buttonOptainId, whose element 0 stays
    // unused.
    for (int i = 1; i <= kButtons; ++i) {
        host::Button* button = nodeAt(_menuBtn, i);
        if (button) onButtonRelease(*button, [this, i] { onMenuPressed(i); });
    }
    // The way to buy tickets has no screen yet: the button only looks like one.
}

// The timer's callback holds a bare `this`, so it must not outlive the place's time in the scene.
void MeetPlaceCell::onExit() {
    stopTimer();
}

// An empty list leaves the place as it is. With a single option the second button is hidden and
// its option id becomes 0.
void MeetPlaceCell::setSheetVec(const std::vector<std::shared_ptr<const AdviserRecruitSheet>>& options) {
    if (options.empty()) return;
    for (int i = 1; i <= kButtons; ++i) {
        const bool shown = static_cast<size_t>(i) <= options.size();
        const AdviserRecruitSheet* option = shown ? options[i - 1].get() : nullptr;
        _buttonOptainId[i] = option ? option->_optainId : 0;
        if (host::Button* button = nodeAt(_menuBtn, i)) button->setVisible(shown);
        if (!option) continue;
        if (host::Text* label = nodeAt(_menuText, i)) label->setString(drawText(option->_count));
        if (host::Text* cost = nodeAt(_costText, i)) cost->setString(numberText(option->_costItemCount));
    }
    const AdviserRecruitSheet& first = *options.front();
    // Ticket item, type, pictures and description come from the first option and stand for the
    // whole place; just the count and the cost are kept per button. The options passed in must
    // therefore share one type and one ticket item.
    _costItemId = first._costItemId;
    _firstCount = first._count;
    _optainType = first._type;
    const std::string ticketIcon = getItemPic(_costItemId);
    for (int i = 1; i <= kButtons; ++i)
        if (host::Sprite* icon = nodeAt(_costSpr, i)) icon->setSpriteFrame(ticketIcon);
    _myCountText->setString(numberText(GameItemManager::getInstance()->getItemCount(_costItemId)));
    _iconSpr->setSpriteFrame("ouyu_di_1_" + std::to_string(_optainType) + ".png");
    _bgSprite->setTexture("ouyu_di_0_" + std::to_string(_optainType) + ".png");
    _desText->setString(TLocalizedString(first._desStr));
    // Comes last because it needs _optainType and _firstCount, and may replace the first button's
    // label set in the loop above.
    readFreeState();
}

void MeetPlaceCell::refreshUI() {
    _myCountText->setString(numberText(GameItemManager::getInstance()->getItemCount(_costItemId)));
    // A running countdown goes on from its own time left.
    if (_refreshCD <= 0) readFreeState();
}

void MeetPlaceCell::readFreeState() {
    host::Text* first = nodeAt(_menuText, 1);
    const std::optional<double> end = AdviserManager::getInstance()->getFreeRecruitEndTime(_optainType);
    if (!end) {
        _freeReady = false;
        _freeCDNode->setVisible(false);
        if (first) first->setString(drawText(_firstCount));
        return;
    }
    // The time left is worked out from the end point: an end of 1000 at a current time of 940
    // leaves 60 seconds.
    _refreshCD = *end - host::UIManager::getInstance()->getCurrentTime();
    if (_refreshCD <= 0) {
        showFreeReady();
        return;
    }
    _freeReady = false;
    _freeCDNode->setVisible(true);
    if (first) first->setString(drawText(_firstCount));
    startTimer();
    // A tick of zero length writes the time at once instead of leaving the old text for the first
    // second.
    update(0);
}

// Zero still counts as running. From 2 seconds, with ticks of exactly one second, the text shows
// 2, 1 and 0, and the next tick stops the timer and makes the draw ready.
void MeetPlaceCell::update(double delta) {
    _refreshCD -= delta;
    if (_refreshCD >= 0) {
        _timeText->setString(G_FormatTime(_refreshCD));
        return;
    }
    stopTimer();
    showFreeReady();
}

void MeetPlaceCell::showFreeReady() {
    _freeReady = true;
    _freeCDNode->setVisible(false);
    if (host::Text* first = nodeAt(_menuText, 1)) first->setString(kFreeText);
}

// An id of 0 or more means that a timer runs; a second one would make the countdown go twice as
// fast.
void MeetPlaceCell::startTimer() {
    if (_schedulerId >= 0) return;
    _schedulerId = schedule([this](double dt) { update(dt); }, 1.0);
}

void MeetPlaceCell::stopTimer() {
    if (_schedulerId >= 0) unschedule(_schedulerId);
    _schedulerId = -1;
}

// Looks the option up by the pressed button's id, then sends its type and count. The request
// carries no mark for a free draw, and _freeReady stays set until readFreeState() runs again.
void MeetPlaceCell::onMenuPressed(int button) {
    const AdviserRecruitSheet* option =
        AdviserSheetManager::getInstance()->getRecruitSheetByOptainId(_buttonOptainId[button]);
    if (!option) {
        host::log("MeetPlaceCell: no recruit option " + std::to_string(_buttonOptainId[button]));
        return;
    }
    const bool free = button == 1 && _freeReady;
    // Holding exactly the cost is enough: with a cost of 10, 9 tickets bring the toast and 10 send
    // the draw.
    if (!free && GameItemManager::getInstance()->getItemCount(_costItemId) < option->_costItemCount) {
        const ItemSheet* ticket = ItemConfigManager::getInstance()->getItemSheetByIdx(_costItemId);
        host::UIManager::getInstance()->showToast(TLocalizedString(ticket ? ticket->_name : "") + "不足");
        return;
    }
    GameNetManager::getInstance()->requestRecruitAdviser(option->_type, option->_count);
}

}  // namespace harbor
