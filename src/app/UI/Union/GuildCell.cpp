/*
 * Shows one union of the join list and turns a press on its button into a request to apply or to
 * withdraw. setUnionData keeps a copy of the record and paints the row from it; onApplyPressed
 * later reads the union's id and minimum period from that copy. Whether an application is pending
 * is asked of UnionManager both when painting and when pressed, so the button's look changes when
 * setUnionData runs again.
 */
#include "app/UI/Union/GuildCell.h"

#include <cstdio>
#include <string>

#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/SoundHelper.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kWithdrawOutline{0, 93, 125, 255};
constexpr host::Color4B kApplyOutline{175, 57, 16, 255};

}  // namespace

void GuildCell::onCreate() {
    baseLayer::onCreate();
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _countText = bindRequiredNode<host::Text>("_countText");
    _limitText = bindRequiredNode<host::Text>("_limitText");
    _applyBtn = bindRequiredNode<host::Button>("_applyBtn");
    _btnText = bindRequiredNode<host::Text>("_btnText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // A drag that starts on the button still scrolls the list.
    _applyBtn->setSwallowTouches(false);
    // The button lets touches through, so a scroll of the list can also end as a click on it;
    // onApplyPressed asks this watch to tell the two apart.
    _moveWatch.install(this, true);
    _applyBtn->addClickEventListener([this](host::Widget*) { onApplyPressed(); });
}

void GuildCell::setUnionData(const UnionRecommendConfig& record) {
    _unionData = record;
    _nameText->setString(_unionData._unionName);
    // A level missing from the table shows the count alone.
    std::string count = std::to_string(_unionData._memberNum);
    // With 12 members and a cap of 30 the label reads "12/30"; without a level row it reads "12".
    if (const UnionLevelSheet* level = UnionSheetManager::getInstance()->getUnionLevelSheet(_unionData._unionLevel))
        count += "/" + std::to_string(level->_maxMemberNum);
    _countText->setString(count);
    _levelText->setString(std::to_string(_unionData._unionLevel) + "级");
    // Must come before the lookup below and the test in onApplyPressed, which both use the
    // corrected value. JoinGuildLayer sets 0 for a union found by its id, so such a row shows
    // period 1.
    if (_unionData._limitLevel <= 0) _unionData._limitLevel = 1;
    const PeriodSheet* period = PeriodConfigManager::getInstance()->getPeriodSheetByIdx(_unionData._limitLevel);
    _limitText->setString(period ? TLocalizedString(period->_name) : "");

    const bool pending = UnionManager::getInstance()->bHaveAppliedUnionById(_unionData._unionGuid);
    _btnText->setString(pending ? "取消申请" : "申请");
    _applyBtn->loadTextureNormal(pending ? "ui_anniu_2_0.png" : "ui_anniu_2_1.png", host::TextureResType::Plist);
    _btnText->enableOutline(pending ? kWithdrawOutline : kApplyOutline, 2);
}

void GuildCell::onApplyPressed() {
    if (_moveWatch.isMoved()) return;
    playButtonSound();
    UnionManager& unions = *UnionManager::getInstance();
    const int64_t unionId = _unionData._unionGuid;
    // Withdrawing is open whatever the wait and the period.
    if (unions.bHaveAppliedUnionById(unionId)) {
        GameNetManager::getInstance()->requestCancleJoinInUnion(unionId);
        return;
    }
    const double now = host::UIManager::getInstance()->getCurrentTime();
    // The value is a moment on the same clock as now, not a length of time. With rejoin at 130.5
    // and now at 100 the player reads 30 seconds, since the cast drops the fraction.
    if (const double rejoin = unions.getMyRejoinCd(); rejoin > now) {
        char text[64];
        std::snprintf(text, sizeof text, "不能频繁操作，请等待%d秒", static_cast<int>(rejoin - now));
        host::UIManager::getInstance()->showToast(text);
        return;
    }
    // Reaching the minimum is enough: a player in period 3 may apply where the limit is 3.
    if (UserData::getInstance()->getPeriod() >= _unionData._limitLevel)
        unions.requestJoninUnion(unionId);
    else
        host::UIManager::getInstance()->showToast("时代限制");
}

}  // namespace harbor
