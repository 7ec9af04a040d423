#pragma once
#include "app/UI/BaseComponent/SetupUIScreen.h"

namespace harbor {

// The period-reached screen as the main scene opens it after a period upgrade: made through the
// screen registry under "UpgradePeriodOverLayer", told the period reached, presented, then filled.
class UpgradePeriodOverUI : public SetupUIScreen {
  public:
    int _newPeriod = 0;
};

}  // namespace harbor
