/*
 * Shows one applicant and sends the player's answer to the server. onCreate reads the player's
 * rights and union, setApplyerData supplies the applicant, and both buttons end in answer. The row
 * does not change itself after an answer.
 */
#include "app/UI/Union/Cell_UnionApplyer.h"

#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_UnionApplyer::onCreate() {
    baseLayer::onCreate();
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _agreeBtn = bindRequiredNode<host::Button>("_agreeBtn");
    _refuseBtn = bindRequiredNode<host::Button>("_refuseBtn");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    _agreeBtn->setSwallowTouches(false);
    _refuseBtn->setSwallowTouches(false);
    onButtonRelease(*_agreeBtn, [this] { answer(true); });
    onButtonRelease(*_refuseBtn, [this] { answer(false); });

    const UnionManager& unions = *UnionManager::getInstance();
    const UnionPowerSheet* rights =
        UnionSheetManager::getInstance()->getUnionPowerSheet(unions.getMyUnionProfessionLevel());
    // A profession level without a power sheet counts as no right. A later change of rank reaches
    // only rows made after it.
    _bCanManage = rights && rights->_applyManger > 0;
    // Without the right the id stays 0, which is never sent because answer returns first.
    if (_bCanManage) _unionId = unions.getMyUnionId();
}

// Must run before a button is pressed, as the request carries the id stored here; calling it again
// turns the row over to another applicant.
void Cell_UnionApplyer::setApplyerData(const UnionMemberConfig& applicant) {
    _applyerId = applicant._userId;
    _nameText->setString(applicant._userName);
}

void Cell_UnionApplyer::answer(bool agree) const {
    if (!_bCanManage) return host::UIManager::getInstance()->showToast("权限不足");
    GameNetManager& net = *GameNetManager::getInstance();
    if (agree)
        net.requestAgreeOtherJoinInUnion(_unionId, _applyerId);
    else
        net.requestRefuseOtherJoinInUnion(_unionId, _applyerId);
}

}  // namespace harbor
