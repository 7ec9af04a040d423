#pragma once
#include "host/Transport.h"

namespace host {

// The host's server link. `requestSendData` hands the request the writer holds to the transport
// and returns at once; replies arrive later through the message sink.
class NetManager {
public:
    static NetManager* getInstance();

    void requestSendData();

    // The transport (not owned); nullptr drops requests with a log line.
    void setTransport(Transport* transport) { transport_ = transport; }
    Transport* getTransport() const { return transport_; }

    // Where incoming messages go (the system's message entry).
    void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }
    // Runs once per frame, between frames: lets the transport deliver what has arrived.
    void poll();

private:
    NetManager() = default;
    Transport* transport_ = nullptr;
    MessageSink sink_;
};

}  // namespace host
