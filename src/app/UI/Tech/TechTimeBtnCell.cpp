/*
 * Draws a period's header from the period table, the tech table and the player's research. setTime
 * stores the period and redraws, and refreshUI can be called again later for the same period. The
 * arrow is separate: setState alone turns it, so a redraw keeps its direction.
 */
#include "app/UI/Tech/TechTimeBtnCell.h"

#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void TechTimeBtnCell::onCreate() {
    baseLayer::onCreate();
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _timeBtn = bindRequiredNode<host::Button>("_timeBtn");
    _stateSpr = bindRequiredNode<host::Sprite>("_stateSpr");
    _progressText = bindRequiredNode<host::Text>("_progressText");
    _lockSpr = bindRequiredNode<host::Sprite>("_lockSpr");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
}

void TechTimeBtnCell::setTime(int time) {
    _time = time;
    refreshUI();
}

void TechTimeBtnCell::setState(bool bOpen) {
    // A quarter turn marks the open tree; 0 is the direction of the closed one.
    _stateSpr->setRotation(bOpen ? 90 : 0);
}

void TechTimeBtnCell::refreshUI() {
    if (const PeriodSheet* period = PeriodConfigManager::getInstance()->getPeriodSheetByIdx(_time))
        _nameText->setString(TLocalizedString(period->_name));
    else
        host::log("TechTimeBtnCell: period " + std::to_string(_time) + " is not in the period table");
    // Without a tech list for the period the count text keeps what it had. A missing researched
    // list counts as 0, so 12 techs give "(0/12)".
    if (const auto* techs = TechConfigManager::getInstance()->getAllTechSheetByTime(_time)) {
        const std::vector<int>* researched = TechManager::getInstance()->getOverTechByPeriod(_time);
        _progressText->setString("(" + std::to_string(researched ? researched->size() : 0) + "/" +
                                 std::to_string(techs->size()) + ")");
    }
    // For a player in period 2, header 2 gives 0 and shows its count, header 3 gives 1 and shows
    // the preview, and header 4 gives 2 and shows the lock. Earlier periods give negative values
    // and show their count.
    const int ahead = _time - UserData::getInstance()->getPeriod();
    _stateSpr->setVisible(ahead < 2);
    _lockSpr->setVisible(ahead >= 2);
    _progressText->setVisible(ahead < 2);
    // Has to follow the count above, which it overwrites.
    if (ahead == 1) _progressText->setString("(预览)");
}

}  // namespace harbor
