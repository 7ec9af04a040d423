#pragma once
#include <functional>
#include <memory>

#include "packages/mvc/ResourceBinding.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

// Makes a view of class `T` in two phases: the object first, then, with its virtual functions in
// place, the layout that `T` itself names, the binding that `T` itself declares, and onCreate().
// Every view class answers create() with this:
//
//     static std::shared_ptr<MailsLayer> create() { return createView<MailsLayer>(); }
template <typename T>
std::shared_ptr<T> createView() {
    auto view = std::make_shared<T>();
    std::function<void()> bind;
    if constexpr (hasOwnResourceBinding<T>())
        bind = [raw = view.get()] { raw->createResoueceBinding(T::RESOURCE_BINDING); };
    view->construct(ownResourceFilename<T>(), bind);
    return view;
}

}  // namespace harbor
