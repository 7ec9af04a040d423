/*
 * Keeps one table from screen name to the functions that create, find and close that screen, so
 * callers need only the name. Lookups of an unknown name do nothing or return null, and only
 * create() logs it.
 */
#include "app/UI/BaseComponent/ScreenRegistry.h"

#include "app/UI/BaseComponent/baseLayer.h"
#include "host/Log.h"

namespace harbor {

std::map<std::string, ScreenRegistry::Entry>& ScreenRegistry::entries() {
    // Built on the first call, so a registration made during static initialisation already finds
    // the table ready.
    static std::map<std::string, Entry> all;
    return all;
}

void ScreenRegistry::add(const std::string& name, Factory factory) {
    // The whole entry is replaced: a plain add() over a singleton's name also drops its instance
    // and destroy functions.
    entries()[name] = {std::move(factory), {}, {}};
}

void ScreenRegistry::addSingleton(const std::string& name, Factory factory, Instance instance,
                                  Destroy destroy) {
    entries()[name] = {std::move(factory), std::move(instance), std::move(destroy)};
}

bool ScreenRegistry::has(const std::string& name) {
    return entries().count(name) > 0;
}

std::shared_ptr<baseLayer> ScreenRegistry::create(const std::string& name) {
    auto it = entries().find(name);
    if (it == entries().end() || !it->second.factory) {
        host::log("ScreenRegistry: no screen \"" + name + "\"");
        return nullptr;
    }
    return it->second.factory();
}

baseLayer* ScreenRegistry::getInstance(const std::string& name) {
    auto it = entries().find(name);
    return it == entries().end() || !it->second.instance ? nullptr : it->second.instance();
}

void ScreenRegistry::destroy7(const std::string& name) {
    if (auto it = entries().find(name); it != entries().end() && it->second.destroy) it->second.destroy();
}

void ScreenRegistry::remove(const std::string& name) {
    entries().erase(name);
}

}  // namespace harbor
