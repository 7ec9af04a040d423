#pragma once
#include <string>
#include <string_view>

#include "host/Log.h"

namespace runner {

// The log of a long run, watched instead of kept: it counts the lines that tell of a failure and
// keeps the first of them, so millions of messages cost no memory for their log. The text of a
// server message, which the message entry logs as it came, is never taken for a failure. Installed
// as the log sink while it lives.
class FailureWatch : public host::LogSink {
  public:
    FailureWatch();
    ~FailureWatch() override;
    FailureWatch(const FailureWatch&) = delete;
    FailureWatch& operator=(const FailureWatch&) = delete;

    void write(std::string_view line) override;

    size_t lines() const { return lines_; }
    // "assert: " lines: the game's own programming-error checks that fired.
    size_t assertions() const { return assertions_; }
    // Observers that failed, and of those the ones no assertion announced: an exception of another
    // kind left a handler, which reads server data unsafely.
    size_t observerFailures() const { return observerFailures_; }
    size_t unexpectedFailures() const { return unexpectedFailures_; }
    // The first assertion or observer failure, and the first unexpected one; empty for none.
    const std::string& firstFailure() const { return firstFailure_; }
    const std::string& firstUnexpected() const { return firstUnexpected_; }

  private:
    LogSink* previous_;
    size_t lines_ = 0;
    size_t assertions_ = 0;
    size_t observerFailures_ = 0;
    size_t unexpectedFailures_ = 0;
    bool assertionPending_ = false;
    bool messageTextNext_ = false;
    std::string firstFailure_;
    std::string firstUnexpected_;
};

}  // namespace runner
