#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/EventDispatcher.h"

namespace harbor {

// Anything that registers server-message observers: managers, UserData, screens, cells. Keeps the
// observers it registered, in registration order; Net_Remove_Observer drops them all. An owner
// destroyed with observers left removes them, so no handler outlives the object it is bound to.
class ObserverOwner {
  public:
    ObserverOwner() = default;
    ObserverOwner(const ObserverOwner&) = delete;
    ObserverOwner& operator=(const ObserverOwner&) = delete;
    virtual ~ObserverOwner();

    // The text that names this owner in the log lines; the class name by default.
    virtual std::string observerName() const;

    size_t observerCount() const { return _listenerTable ? _listenerTable->size() : 0; }

  private:
    friend class ObserverRegistry;
    // Comes into being with the first registration; dropped by Net_Remove_Observer.
    std::optional<std::vector<host::ListenerId>> _listenerTable;
};

}  // namespace harbor
