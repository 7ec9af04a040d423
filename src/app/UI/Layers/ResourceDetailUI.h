#pragma once
#include "app/LiveInstance.h"

namespace harbor {

// The resource panel as the player state reaches it: the panel implements this and is the
// instance while it is open.
class ResourceDetailUI : public LiveInstance<ResourceDetailUI> {
  public:
    virtual ~ResourceDetailUI() = default;
    // Redraws every cell of the panel's list.
    virtual void refreshAll() = 0;
};

}  // namespace harbor
