#include "runner/FailureWatch.h"

namespace runner {

namespace {
constexpr std::string_view kAssertion = "assert: ";
constexpr std::string_view kObserverFailure = "Net observer failed";
// The message entry logs this, then the message text as it came: that line is the server's, and
// may say anything.
constexpr std::string_view kMessageHeading = "__TCPRequestReceived Success";

bool startsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}
}  // namespace

FailureWatch::FailureWatch() : previous_(host::setLogSink(this)) {}

FailureWatch::~FailureWatch() {
    host::setLogSink(previous_);
}

void FailureWatch::write(std::string_view line) {
    ++lines_;
    if (messageTextNext_) {
        messageTextNext_ = false;
        return;
    }
    if (startsWith(line, kMessageHeading)) {
        messageTextNext_ = true;
        return;
    }
    const bool assertion = startsWith(line, kAssertion);
    const bool failure = startsWith(line, kObserverFailure);
    if (!assertion && !failure) return;
    if (firstFailure_.empty()) firstFailure_ = line;
    if (assertion) {
        ++assertions_;
        // The dispatcher reports the handler it stopped right after this line.
        assertionPending_ = true;
        return;
    }
    ++observerFailures_;
    if (!assertionPending_ && ++unexpectedFailures_ == 1) firstUnexpected_ = line;
    assertionPending_ = false;
}

}  // namespace runner
