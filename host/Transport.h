#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/Request.h"

namespace host {

// Hands one incoming server message (its text and action id) to the system.
using MessageSink = std::function<void(const std::string& text, int actionId)>;

// Carries requests to a server and its messages back. `send` never delivers anything back;
// messages come in through `poll`, which the host runs between frames.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void send(const Request& request) = 0;
    virtual void poll(const MessageSink& deliver) {}
};

// Keeps every sent request; never answers. Tests and scripted scenarios read what was sent.
class RecordingTransport : public Transport {
public:
    void send(const Request& request) override;
    const std::vector<Request>& sent() const { return sent_; }
    void clear() { sent_.clear(); }
    // Called after each recorded send (the scenario runner writes its transcript line here).
    std::function<void(const Request&)> onSend;

private:
    std::vector<Request> sent_;
};

}  // namespace host
