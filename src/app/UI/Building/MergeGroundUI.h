#pragma once
#include "app/LiveInstance.h"
#include "app/UI/Building/GroundScreenUI.h"

namespace harbor {

// The merge stage map as a ground tap opens it: the screen implements this, is the instance
// while it is open, and is made through the screen registry under "MergeGroundLayer".
class MergeGroundUI : public GroundScreenUI, public LiveInstance<MergeGroundUI> {};

}  // namespace harbor
