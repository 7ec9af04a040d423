#pragma once
#include "app/LiveInstance.h"

namespace harbor {

// The tech page as the research state reaches it: the page implements this and is the instance
// while it is open. Until there is one, a finished research's popup is owed to the page's next
// opening.
class TechLayerUI : public LiveInstance<TechLayerUI> {
  public:
    virtual ~TechLayerUI() = default;
    // Makes the research-finished popup (TechStudyOverLayer), presents it on the screen stack,
    // then fills it for the tech.
    virtual void presentTechStudyOverLayer(int techId) = 0;
};

}  // namespace harbor
