/*
 * Removes an owner's remaining observers when it is destroyed, and derives its log name from its
 * runtime class.
 */
#include "app/ObserverOwner.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace harbor {

ObserverOwner::~ObserverOwner() {
    if (!_listenerTable) return;
    auto& dispatcher = host::EventDispatcher::getInstance();
    for (host::ListenerId id : *_listenerTable) dispatcher.removeEventListener(id);
}

std::string ObserverOwner::observerName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    // Falls back to the mangled name when demangling fails.
    std::string text = status == 0 && name ? name.get() : mangled;
    constexpr std::string_view ns = "harbor::";
    if (text.compare(0, ns.size(), ns) == 0) text.erase(0, ns.size());
    return text;
}

}  // namespace harbor
