#pragma once
#include "app/LiveInstance.h"

namespace harbor {

// The main scene's bars as the player state reaches them: the main scene implements this and is
// the instance while it exists. Until there is one, nothing is redrawn.
class MainSceneUI : public LiveInstance<MainSceneUI> {
  public:
    virtual ~MainSceneUI() = default;
    // Coin, diamond and heart figures of the top bar.
    virtual void refreshMoneyUI() = 0;
    // Count and production per second of each special-material resource.
    virtual void refreshResourceUI() = 0;
};

}  // namespace harbor
