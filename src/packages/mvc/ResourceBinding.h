#pragma once
#include <concepts>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "host/scene/Node.h"
#include "host/ui/Widget.h"

namespace harbor {

// Direct children of a layout root handed to fields and touch handlers of the view, declared on
// the view class like its layout file, but given its value after the class, where its members
// are known:
//
//     static ResourceBinding<ShopLayer> RESOURCE_BINDING;  // in the class
//     inline ResourceBinding<ShopLayer> ShopLayer::RESOURCE_BINDING{{
//         {"_closeBtn", {&ShopLayer::_closeBtn, {{"touch", &ShopLayer::onClose}}}}}};
template <typename Owner>
struct ResourceBinding {
    using owner_type = Owner;
    using Handler = void (Owner::*)(host::Widget*, host::Widget::TouchEventType);

    struct Event {
        std::string event;  // only "touch" installs a handler
        Handler method = nullptr;
    };
    struct Entry {
        host::Node* Owner::*varname = nullptr;  // nullptr: the node goes into no field
        std::vector<Event> events;
    };

    // By the name of a direct child of the layout root.
    std::map<std::string, Entry> entries;
};

// Whether `T` itself declares a binding (one inherited from a base does not count).
template <typename T>
constexpr bool hasOwnResourceBinding() {
    if constexpr (requires { T::RESOURCE_BINDING; }) {
        using Declared = std::remove_cvref_t<decltype(T::RESOURCE_BINDING)>;
        static_assert(
            requires { typename Declared::owner_type; },
            "RESOURCE_BINDING must be a harbor::ResourceBinding<ItsClass>");
        return std::same_as<typename Declared::owner_type, T>;
    }
    return false;
}

// Applies `binding` to the children of `root` on behalf of `owner`. A name without a child gives
// the field nullptr; a touch event on a node that is no widget has nothing to attach to.
template <typename Owner>
void applyResourceBinding(host::Node& root, Owner& owner, const ResourceBinding<Owner>& binding) {
    for (const auto& [name, entry] : binding.entries) {
        host::Node* node = root.getChildByName(name);
        if (entry.varname) owner.*entry.varname = node;
        auto* widget = dynamic_cast<host::Widget*>(node);
        if (!widget) continue;
        for (const auto& event : entry.events) {
            if (event.event != "touch" || !event.method) continue;
            widget->addTouchEventListener(
                [&owner, method = event.method](host::Widget* sender, host::Widget::TouchEventType type) {
                    (owner.*method)(sender, type);
                });
        }
    }
}

}  // namespace harbor
