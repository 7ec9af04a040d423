#pragma once
#include <string>

#include "app/AssertionFailure.h"

namespace testing_world {

// One table manager for the length of a test: created at once, destroyed at the end even when
// the test stops on an assertion, so the next test finds no instance.
template <class Manager>
class SheetManagerScope {
  public:
    SheetManagerScope() : manager_(Manager::create()) {}
    ~SheetManagerScope() {
        if (Manager::getInstance()) Manager::destroyInstance();
    }
    SheetManagerScope(const SheetManagerScope&) = delete;
    SheetManagerScope& operator=(const SheetManagerScope&) = delete;

    Manager* operator->() const { return manager_; }
    Manager& operator*() const { return *manager_; }

  private:
    Manager* manager_;
};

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
