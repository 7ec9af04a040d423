#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace harbor {

class baseLayer;

// Screens that another family opens before that family is built: the screen's module puts its
// factory here when it is loaded (its set-up in the module load list), and the opener asks by the
// class name. A one-at-a-time screen also says which of its kind is open and how it closes, so
// that a holder of pages can close whatever it shows.
class ScreenRegistry {
  public:
    using Factory = std::function<std::shared_ptr<baseLayer>()>;
    using Instance = std::function<baseLayer*()>;
    using Destroy = std::function<void()>;

    // A second factory of one name replaces the first.
    static void add(const std::string& name, Factory factory);
    template <class Screen>
    static void add(const std::string& name) {
        add(name, [] { return Screen::create(); });
    }
    // A screen kept in its class's _instance, closed by its destroy7().
    static void addSingleton(const std::string& name, Factory factory, Instance instance, Destroy destroy);
    template <class Screen>
    static void addSingleton(const std::string& name) {
        addSingleton(
            name, [] { return Screen::create(); }, []() -> baseLayer* { return Screen::getInstance(); },
            [] {
                if (Screen* open = Screen::getInstance()) open->destroy7();
            });
    }

    static bool has(const std::string& name);
    // A new screen of that class; nullptr, with a log line, when no module has put it here.
    static std::shared_ptr<baseLayer> create(const std::string& name);
    // The open screen of a one-at-a-time class; nullptr when none is open or none is known.
    static baseLayer* getInstance(const std::string& name);
    // Closes the open screen of that class, if any.
    static void destroy7(const std::string& name);
    static void remove(const std::string& name);

  private:
    struct Entry {
        Factory factory;
        Instance instance;
        Destroy destroy;
    };
    static std::map<std::string, Entry>& entries();
};

}  // namespace harbor
