/*
 * Contains exceptions at the boundary of an entry and logs each with a call stack. Handlers are
 * tried in order, so the failure that carries its own stack comes first.
 */
#include "EntryGuard.h"

#include <exception>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CallStack.h"
#include "host/Log.h"

namespace harbor {

namespace {
void logError(std::string_view entry, std::string_view what, const std::vector<std::string>& stack) {
    host::log(std::string(entry) + " error: " + std::string(what));
    logCallStack(stack);
}
}  // namespace

void runEntryGuarded(std::string_view entry, const std::function<void()>& step) {
    try {
        step();
    } catch (const AssertionFailure& e) {
        logError(entry, e.what(), e.stack());  // where it was raised
    } catch (const std::exception& e) {
        // The throwing frames are already unwound here, so this stack shows the way to the guard.
        logError(entry, e.what(), currentCallStack());
    } catch (...) {
        logError(entry, "unknown error", currentCallStack());
    }
}

}  // namespace harbor
