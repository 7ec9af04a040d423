#pragma once
#include "app/LiveInstance.h"
#include "app/UI/Building/GroundScreenUI.h"

namespace harbor {

// The build screen as a ground tap opens it: the screen implements this, is the instance while
// it is open, and is made through the screen registry under "BuildGroundLayer".
class BuildGroundUI : public GroundScreenUI, public LiveInstance<BuildGroundUI> {};

}  // namespace harbor
