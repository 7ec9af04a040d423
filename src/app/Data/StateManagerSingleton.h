#pragma once
#include <initializer_list>
#include <memory>

#include "app/AssertionFailure.h"
#include "app/ObserverRegistry.h"

namespace harbor {

// How getInstance() answers before create(): with none (the bag, the ground registry and the
// street events, which the root alone may make), or by making the manager on first use.
enum class SingletonAccess { CreatedByRoot, CreatedOnFirstUse };

// The singleton operations of the state managers. A manager derives from
// StateManagerSingleton<itself, access>, befriends it so that only the singleton constructs it,
// and subscribes its actions in its constructor. The root creates the managers at start and tears
// them down in reverse; nothing else destroys one during a run.
template <class Manager, SingletonAccess access>
class StateManagerSingleton : public ObserverOwner {
  public:
    // Asserts that there is none yet.
    static Manager* create() {
        HARBOR_ASSERT(_instance == nullptr, "a second " + _instance->observerName() + " is created");
        _instance.reset(new Manager());
        return _instance.get();
    }
    static Manager* getInstance() {
        if constexpr (access == SingletonAccess::CreatedOnFirstUse) {
            if (!_instance) _instance.reset(new Manager());
        }
        return _instance.get();
    }
    // Whether the manager exists; never makes it.
    static bool hasInstance() { return _instance != nullptr; }
    // Drops the manager; for those the root alone makes, there must be one.
    static void destroyInstance() {
        if constexpr (access == SingletonAccess::CreatedByRoot)
            HARBOR_ASSERT(_instance != nullptr, "destroyInstance without an instance");
        _instance.reset();
    }

  protected:
    StateManagerSingleton() = default;

    // Subscribes the manager's onSocketEvent to each action, in the order given: the order in
    // which it hears them among the observers of the same action is fixed here for the run.
    void subscribe(std::initializer_list<int> actionIds) {
        for (int actionId : actionIds)
            Net_Add_Observer(static_cast<Manager*>(this), &Manager::onSocketEvent, actionId);
    }

  private:
    inline static std::unique_ptr<Manager> _instance;
};

}  // namespace harbor
