#pragma once
#include <string>

namespace harbor {

class SheetRow;

// A mail template: one row of "C_mail.t1". The body may hold the placeholders #1, #2, ... that a mail's
// values fill.
class MailSheet {
  public:
    int _indx = 0;
    std::string _titleStr;
    std::string _contentStr;

    void readRow(SheetRow& row);
};

}  // namespace harbor
