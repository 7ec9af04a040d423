#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace harbor {

class baseLayer;

// Screens that another family opens before that family is built: the screen's module puts its
// factory here when it is loaded (its set-up in the module load list), and the opener asks by the
// class name.
class ScreenRegistry {
  public:
    using Factory = std::function<std::shared_ptr<baseLayer>()>;

    // A second factory of one name replaces the first.
    static void add(const std::string& name, Factory factory);
    static bool has(const std::string& name);
    // A new screen of that class; nullptr, with a log line, when no module has put it here.
    static std::shared_ptr<baseLayer> create(const std::string& name);
    static void remove(const std::string& name);

  private:
    static std::map<std::string, Factory>& factories();
};

}  // namespace harbor
