#include "app/UI/BaseComponent/ScreenRegistry.h"

#include "app/UI/BaseComponent/baseLayer.h"
#include "host/Log.h"

namespace harbor {

std::map<std::string, ScreenRegistry::Factory>& ScreenRegistry::factories() {
    static std::map<std::string, Factory> all;
    return all;
}

void ScreenRegistry::add(const std::string& name, Factory factory) {
    factories()[name] = std::move(factory);
}

bool ScreenRegistry::has(const std::string& name) {
    return factories().count(name) > 0;
}

std::shared_ptr<baseLayer> ScreenRegistry::create(const std::string& name) {
    auto it = factories().find(name);
    if (it == factories().end() || !it->second) {
        host::log("ScreenRegistry: no screen \"" + name + "\"");
        return nullptr;
    }
    return it->second();
}

void ScreenRegistry::remove(const std::string& name) {
    factories().erase(name);
}

}  // namespace harbor
