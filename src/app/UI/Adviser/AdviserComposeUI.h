#pragma once

namespace harbor {

// The adviser compose screen as the bag opens it for a fragment: made through the screen registry
// under "AdviserComposeLayer", told the fragment, then presented with the flag set.
class AdviserComposeUI {
  public:
    virtual ~AdviserComposeUI() = default;
    // The fragment's item id; it must have a compose record.
    virtual void setItemId(int itemId) = 0;
};

}  // namespace harbor
