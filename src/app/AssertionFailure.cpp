#include "app/AssertionFailure.h"

#include "host/Log.h"

namespace harbor {

void assertionFailed(const std::string& message) {
    host::log("assert: " + message);
    throw AssertionFailure(message);
}

}  // namespace harbor
