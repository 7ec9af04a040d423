#pragma once
#include "app/LiveInstance.h"

namespace harbor {

// The station chooser as the adviser cards reach it: the chooser implements this and is the
// instance while it is open. A card inside it chooses or unchooses its adviser on a tap.
class PopChooseAdviserUI : public LiveInstance<PopChooseAdviserUI> {
  public:
    virtual ~PopChooseAdviserUI() = default;
    virtual bool checkChoosed(int guid) const = 0;
    // Whether the choice was taken; a full chooser refuses it with its own toast.
    virtual bool addAdviserGuid(int guid) = 0;
    virtual void removeAdviserGuid(int guid) = 0;
};

}  // namespace harbor
