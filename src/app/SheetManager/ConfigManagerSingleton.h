#pragma once
#include <memory>

#include "app/AssertionFailure.h"
#include "app/SheetManager/BaseConfigManager.h"

namespace harbor {

// The singleton operations every table manager shares. A manager derives from
// ConfigManagerSingleton<itself> and befriends it so that only create() constructs it.
template <class Manager>
class ConfigManagerSingleton : public BaseConfigManager {
  public:
    // Asserts that there is no instance yet; the new manager's maps are empty.
    static Manager* create() {
        HARBOR_ASSERT(_instance == nullptr, "");
        _instance.reset(new Manager());
        return _instance.get();
    }
    // The instance, or nullptr before create().
    static Manager* getInstance() { return _instance.get(); }
    // Asserts that there is an instance and forgets it.
    static void destroyInstance() {
        HARBOR_ASSERT(_instance != nullptr, "");
        _instance.reset();
    }

  protected:
    explicit ConfigManagerSingleton(const char* name) : BaseConfigManager(name) {}

  private:
    inline static std::unique_ptr<Manager> _instance;
};

}  // namespace harbor
