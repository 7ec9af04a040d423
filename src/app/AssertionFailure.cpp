/*
 * Logs before throwing, so the message is on record whoever catches it; skipping one frame starts
 * the stack at the caller.
 */
#include "app/AssertionFailure.h"

#include "app/CallStack.h"
#include "host/Log.h"

namespace harbor {

void assertionFailed(const std::string& message) {
    host::log("assert: " + message);
    throw AssertionFailure(message, currentCallStack(1));
}

}  // namespace harbor
