/*
 * Checks the order in which listeners of a named event run and what happens when they change the
 * listener list while it is being walked. Listeners append a mark to a shared list, and each test
 * compares that list after one or more dispatches. Dispatching is synchronous, so the marks can be
 * read as soon as the call returns. The dispatcher is a single shared instance, so listeners must
 * be cleared after each test.
 */
#include <gtest/gtest.h>

#include "host/EventDispatcher.h"

namespace {

struct DispatcherTest : ::testing::Test {
    host::EventDispatcher& d = host::EventDispatcher::getInstance();
    std::vector<std::string> calls;
    // Listeners capture locals of the test by reference; one left behind would be called by a
    // later test with references to variables that are gone.
    void TearDown() override { d.removeAllEventListeners(); }
};

TEST_F(DispatcherTest, EqualPriorityRunsInRegistrationOrderLowerPriorityFirst) {
    d.addCustomEventListener("3333", [&](const host::EventCustom&) { calls.push_back("a"); });
    d.addCustomEventListener("3333", [&](const host::EventCustom&) { calls.push_back("b"); });
    // Registered third but runs first: its 0 is lower than the priority the others get by default.
    d.addCustomEventListener("3333", [&](const host::EventCustom&) { calls.push_back("first"); }, 0);
    d.addCustomEventListener("3333", [&](const host::EventCustom&) { calls.push_back("c"); });
    d.dispatchCustomEvent("3333");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b", "c"}));
}

TEST_F(DispatcherTest, RemovalInsideADispatchTakesEffectAtOnce) {
    // Captured by reference because the id is known only after the second listener is registered,
    // later than the lambda that uses it.
    host::ListenerId second = 0;
    d.addCustomEventListener("1", [&](const host::EventCustom&) {
        calls.push_back("a");
        d.removeEventListener(second);
    });
    second = d.addCustomEventListener("1", [&](const host::EventCustom&) { calls.push_back("b"); });
    d.dispatchCustomEvent("1");
    // The id now names a listener already gone, and removing it again does no harm.
    d.dispatchCustomEvent("1");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));
}

TEST_F(DispatcherTest, ListenerAddedInsideADispatchHearsTheNextEvent) {
    d.addCustomEventListener("1", [&](const host::EventCustom&) {
        calls.push_back("a");
        // Adds only on the first run; otherwise the second dispatch would register one more
        // listener.
        if (calls.size() == 1)
            d.addCustomEventListener("1", [&](const host::EventCustom&) { calls.push_back("late"); });
    });
    d.dispatchCustomEvent("1");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    d.dispatchCustomEvent("1");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(DispatcherTest, PayloadIsTypedAndNamesDoNotMix) {
    std::any payload = std::string("text");
    d.addCustomEventListener("changeChatNotice_CustomEvent", [&](const host::EventCustom& e) {
        // data<T>() gives a pointer to the payload, or null when it holds another type, as the int
        // request below shows.
        ASSERT_NE(e.data<std::string>(), nullptr);
        calls.push_back(*e.data<std::string>());
        EXPECT_EQ(e.data<int>(), nullptr);
    });
    // No listener has this name, so the payload reaches nobody.
    d.dispatchCustomEvent("2000", &payload);
    d.dispatchCustomEvent("changeChatNotice_CustomEvent", &payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"text"}));
    EXPECT_EQ(d.listenerCount("changeChatNotice_CustomEvent"), 1u);
}

// The walk goes over the live list: an addition ahead of the running listener, a removal of the
// running one and of everything must neither repeat a listener nor skip one.
TEST_F(DispatcherTest, ChangesInsideADispatchNeitherRepeatNorSkip) {
    host::ListenerId self = 0;
    d.addCustomEventListener("7", [&](const host::EventCustom&) { calls.push_back("a"); });
    self = d.addCustomEventListener("7", [&](const host::EventCustom&) {
        calls.push_back("b");
        // Priority 0 goes ahead of the running listener: [a, b, c] becomes [front, a, b, c], and
        // the removal below makes it [front, a, c]. A walk that kept a bare index could run one
        // twice or miss "c".
        d.addCustomEventListener("7", [&](const host::EventCustom&) { calls.push_back("front"); }, 0);
        d.removeEventListener(self);
    });
    d.addCustomEventListener("7", [&](const host::EventCustom&) { calls.push_back("c"); });
    d.dispatchCustomEvent("7");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.listenerCount("7"), 3u);

    calls.clear();
    d.addCustomEventListener("8", [&](const host::EventCustom&) {
        calls.push_back("x");
        // Clears every event name, including the three listeners left on "7", and "y" must not run
        // although its turn was next.
        d.removeAllEventListeners();
    });
    d.addCustomEventListener("8", [&](const host::EventCustom&) { calls.push_back("y"); });
    d.dispatchCustomEvent("8");
    EXPECT_EQ(calls, (std::vector<std::string>{"x"}));
    EXPECT_EQ(d.listenerCount(), 0u);
    EXPECT_EQ(d.listenerCount("7"), 0u);
}

TEST_F(DispatcherTest, NumberedEventsByTheirNumber) {
    d.addCustomEventListener("1004", [&](const host::EventCustom& e) { calls.push_back(e.getEventName()); });
    // Names are compared as text: the number 1004 stands for "1004", so the leading zero makes
    // this a different event.
    d.addCustomEventListener("01004", [&](const host::EventCustom& e) { calls.push_back(e.getEventName()); });
    EXPECT_EQ(d.listenerCount(int64_t{1004}), 1u);
    d.dispatchCustomEvent(int64_t{1004});
    d.dispatchCustomEvent(int64_t{1005});
    EXPECT_EQ(calls, (std::vector<std::string>{"1004"}));
    d.removeCustomEventListeners("1004");
    EXPECT_EQ(d.listenerCount(int64_t{1004}), 0u);
    d.dispatchCustomEvent(int64_t{1004});
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
