/*
 * Loads the mail templates into one map by template id and answers lookups by number or text.
 */
#include "app/SheetManager/MailSheetManager.h"

namespace harbor {

void MailSheetManager::reloadMailSheet() {
    readSheetMap("C_mail.t1", 3, SheetCheck::None, _mailSheetMap, &MailSheet::_indx);
}

void MailSheetManager::reset() {
    BaseConfigManager::reset();
    // After this, lookups miss until reloadMailSheet runs again.
    _mailSheetMap.clear();
}

const MailSheet* MailSheetManager::getMailSheetByIndx(int indx) const {
    return findSheet(_mailSheetMap, indx);
}

const MailSheet* MailSheetManager::getMailSheetByIndx(std::string_view indx) const {
    return findSheet(_mailSheetMap, indx);
}

}  // namespace harbor
