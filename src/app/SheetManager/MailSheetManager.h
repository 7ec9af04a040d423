#pragma once
#include <string_view>

#include "app/ConfigSheet/MailSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The mail templates of "C_mail.t1": a title and a body per template id.
class MailSheetManager : public ConfigManagerSingleton<MailSheetManager> {
  public:
    void reloadMailSheet();
    // Also empties the map.
    void reset() override;

    // By template id, also given as numeric text; nullptr on a miss.
    const MailSheet* getMailSheetByIndx(int indx) const;
    const MailSheet* getMailSheetByIndx(std::string_view indx) const;

    SheetMap<MailSheet> _mailSheetMap;

  private:
    friend class ConfigManagerSingleton<MailSheetManager>;
    MailSheetManager() : ConfigManagerSingleton("MailSheetManager") {}
};

}  // namespace harbor
