/*
 * Lines go to the sink gSink points at, without a newline, or to stderr when it is null; a
 * CapturingLog installs itself there for its lifetime.
 */
#include "host/Log.h"

#include <cstdio>

namespace host {

namespace {
LogSink* gSink = nullptr;
}

void log(std::string_view line) {
    if (gSink) {
        gSink->write(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

bool logListening() { return !gSink || gSink->listening(); }

LogSink* setLogSink(LogSink* sink) {
    LogSink* previous = gSink;
    gSink = sink;
    return previous;
}

CapturingLog::CapturingLog() : previous_(setLogSink(this)) {}
// Puts back the sink found at construction, so nested captures must be destroyed innermost first.
CapturingLog::~CapturingLog() { setLogSink(previous_); }

bool CapturingLog::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t CapturingLog::count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace host
