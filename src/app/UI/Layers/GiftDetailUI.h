#pragma once

namespace harbor {

// The equipment detail as the slot cell opens it: made through the screen registry under
// "GiftDetailLayer", presented with the flag, then filled.
class GiftDetailUI {
  public:
    virtual ~GiftDetailUI() = default;
    // The piece shown and the adviser who wears it (0: a piece of the bag or of a compose place).
    virtual void setItemData(int itemId, int adviserGuid) = 0;
    // Information only: no actions and no count. After setItemData.
    virtual void setJustShowInfo() = 0;
};

}  // namespace harbor
