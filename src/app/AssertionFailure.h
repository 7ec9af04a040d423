#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace harbor {

// A programming error that the game names: a missing table file, a required record that does not
// exist, a second creation of a singleton. Thrown, never returned; uncaught it stops the app.
class AssertionFailure : public std::runtime_error {
  public:
    explicit AssertionFailure(const std::string& message, std::vector<std::string> stack = {})
        : std::runtime_error(message), stack_(std::move(stack)) {}
    // Where it was raised, innermost frame first.
    const std::vector<std::string>& stack() const { return stack_; }

  private:
    std::vector<std::string> stack_;
};

// Logs "assert: <message>" and throws AssertionFailure(message) with the caller's stack.
[[noreturn]] void assertionFailed(const std::string& message);

}  // namespace harbor

// Always on, also in a release build.
#define HARBOR_ASSERT(condition, message)                     \
    do {                                                      \
        if (!(condition)) ::harbor::assertionFailed(message); \
    } while (0)
