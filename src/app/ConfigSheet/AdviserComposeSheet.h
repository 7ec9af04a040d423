#pragma once

namespace harbor {

class SheetRow;

// The fragments that make an adviser: one row of "C_manager_compose.t1".
class AdviserComposeSheet {
  public:
    // The fragment item.
    int _itemId = 0;
    // Fragments spent per adviser made.
    int _needCount = 0;
    int _star = 0;
    // The adviser made; 0 or less for a random one. The server announces the result.
    int _adviserId = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
