#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Where log lines go. Plain lines, no levels.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
    // False for a sink that drops every line, so that a costly line need not be made for it.
    virtual bool listening() const { return true; }
};

// Writes one line to the current sink (stderr when none is set).
void log(std::string_view line);

// Whether a line written now goes anywhere (stderr counts).
bool logListening();

// Installs a sink; nullptr restores stderr. Returns the previous sink.
LogSink* setLogSink(LogSink* sink);

// Keeps every line, for tests.
class CapturingLog : public LogSink {
public:
    CapturingLog();
    ~CapturingLog() override;
    void write(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink* previous_;
};

}  // namespace host
