#pragma once
#include <ostream>
#include <string>

#include "host/HostObserver.h"
#include "host/Log.h"
#include "host/Request.h"

namespace runner {

// Writes the scenario transcript: one JSON object a line, in the order things happen.
class Transcript : public host::LogSink, public host::HostObserver {
public:
    explicit Transcript(std::ostream& out) : out_(out) {}

    void write(std::string_view line) override;  // log lines
    void onToast(const std::string& text) override;
    void onMusic(const std::string& path, bool loop, double volume) override;
    void onSound(const std::string& path, bool loop, double volume, int id) override;
    void onStopSound(int id) override;
    void onPresent(const std::string& className) override;
    void onDismiss(const std::string& className) override;
    void onSend(const host::Request& request);
    // Any other line (a tree dump, a step's result).
    void line(const std::string& key, const std::string& jsonValue);

private:
    std::ostream& out_;
};

}  // namespace runner
