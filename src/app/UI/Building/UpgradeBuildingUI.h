#pragma once
#include "app/LiveInstance.h"
#include "app/UI/Building/GroundScreenUI.h"

namespace harbor {

// The upgrade screen as a ground tap opens it: the screen implements this, is the instance while
// it is open, and is made through the screen registry under "UpgradeBuildingLayer".
class UpgradeBuildingUI : public GroundScreenUI, public LiveInstance<UpgradeBuildingUI> {
  public:
    // The level-up effect over the building picture; a reopening at the end of a countdown plays
    // it on the screen the ground opened.
    virtual void playUpgradeFinishCsb() = 0;

    // Whether its enter hook plays the entry animation: true for a tap, false for a reopening.
    bool _isAniEnter = false;
};

}  // namespace harbor
