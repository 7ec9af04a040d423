#pragma once
#include "app/LiveInstance.h"

namespace harbor {

class CarNode;

// The street-event dialog as a car reaches it: the dialog implements this, is the instance while
// it is open, and is made through the screen registry under "EventDialogLayer".
class EventDialogUI : public LiveInstance<EventDialogUI> {
  public:
    virtual ~EventDialogUI() = default;
    // Takes the event id and the car that opened it, then builds its widgets (setupUI).
    virtual void setupFromCar(int eventId, CarNode* car) = 0;
};

}  // namespace harbor
