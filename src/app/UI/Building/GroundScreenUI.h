#pragma once
#include "app/UI/BaseComponent/SetupUIScreen.h"

namespace harbor {

// What a ground tap needs of the screens over one ground (the merge stage map, the build screen,
// the upgrade screen): the ground it shows, then setupUI() once it is on the main scene.
class GroundScreenUI : public SetupUIScreen {
  public:
    int _groundIdx = 0;
};

}  // namespace harbor
