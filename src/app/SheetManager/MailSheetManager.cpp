#include "app/SheetManager/MailSheetManager.h"

#include "app/SheetManager/WholeRowSheets.h"

namespace harbor {

void MailSheetManager::reloadMailSheet() {
    _mailSheetMap.clear();
    const char* file = "C_mail.t1";
    readRows(file, 3, SheetCheck::None,
             wholeRowSheets<MailSheet>(file, [&](std::shared_ptr<MailSheet> sheet) {
                 slotInOrder(_mailSheetMap, sheet->_indx) = std::move(sheet);
             }));
}

void MailSheetManager::reset() {
    BaseConfigManager::reset();
    _mailSheetMap.clear();
}

const MailSheet* MailSheetManager::getMailSheetByIndx(int indx) const {
    return findSheet(_mailSheetMap, indx);
}

const MailSheet* MailSheetManager::getMailSheetByIndx(std::string_view indx) const {
    return findSheet(_mailSheetMap, indx);
}

}  // namespace harbor
