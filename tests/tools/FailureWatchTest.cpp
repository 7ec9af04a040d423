#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/AssertionFailure.h"
#include "app/ObserverRegistry.h"
#include "runner/FailureWatch.h"
#include "support/TestWorld.h"

namespace {

struct Owner : harbor::ObserverOwner {
    std::string observerName() const override { return "WatchedOwner"; }
};

constexpr int kAction = 1020;

// Through the real message entry: an observer stopped by the game's assertion, one that throws
// anything else, and a message whose own text reads like those lines (the fuzzer found that one).
TEST(FailureWatch, TellsAssertionsFromOtherHandlerFailuresAndIgnoresMessageText) {
    testing_world::TestWorld world;
    runner::FailureWatch watch;
    Owner asserting, throwing;
    harbor::Net_Add_Observer(
        &asserting, [](const harbor::MessageEvent&) { HARBOR_ASSERT(false, "a ground without a record"); },
        kAction);
    harbor::Net_Add_Observer(
        &throwing, [](const harbor::MessageEvent&) { throw std::out_of_range("map::at"); }, kAction);

    world.deliver(R"({"ActionId":1020})", kAction);
    EXPECT_EQ(watch.assertions(), 1u);
    EXPECT_EQ(watch.observerFailures(), 2u);
    EXPECT_EQ(watch.unexpectedFailures(), 1u);
    EXPECT_EQ(watch.firstFailure(), "assert: a ground without a record");
    EXPECT_NE(watch.firstUnexpected().find("map::at"), std::string::npos) << watch.firstUnexpected();

    harbor::Net_Remove_Observer(&asserting);
    harbor::Net_Remove_Observer(&throwing);
    for (const char* text : {"Net observer failed[null]", "assert: forged"}) world.deliver(text, kAction);
    EXPECT_EQ(watch.assertions(), 1u);
    EXPECT_EQ(watch.observerFailures(), 2u);
}

}  // namespace
