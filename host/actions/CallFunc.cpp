#include "host/actions/CallFunc.h"

namespace host {

void CallFunc::update(double) {
    if (!target_ || !function_) return;
    // The function may stop this action and drop the last other reference to it.
    auto self = shared_from_this();
    std::function<void()> f = function_;
    f();
}

}  // namespace host
