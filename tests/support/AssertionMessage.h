#pragma once
#include <string>

#include "app/AssertionFailure.h"

namespace testing_world {

// The message of the assertion that fn raises, prefixed "assert:"; empty when it raises none.
template <class Fn>
std::string assertionMessageOf(Fn&& fn) {
    try {
        fn();
    } catch (const harbor::AssertionFailure& failure) {
        return std::string("assert:") + failure.what();
    }
    return {};
}

}  // namespace testing_world
