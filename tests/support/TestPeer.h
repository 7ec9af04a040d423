#pragma once
#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/FrameDecoder.h"

namespace testing_world {

// A game server stand-in on 127.0.0.1 speaking the client's wire. Nothing blocks: the test
// calls `service()` between client frames, which accepts, reads and writes what it can.
class TestPeer {
  public:
    TestPeer();  // an ephemeral port
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    uint16_t port() const { return port_; }

    // Closes the connection and stops listening; `start` listens again on the same port.
    void stop();
    void start();
    // Closes the client's connection, keeps listening.
    void dropClient();

    void service();
    bool hasClient() const { return client_ >= 0; }
    int acceptedCount() const { return accepted_; }
    // While false, service() leaves incoming bytes in the socket (a server that does not read).
    void setReading(bool reading) { reading_ = reading; }

    // Requests received so far, in order, each a decoded JSON object (key order kept).
    std::deque<nlohmann::ordered_json>& received() { return received_; }
    // Payloads that were not JSON, which a sound client never sends.
    int badPayloads() const { return badPayloads_; }

    void sendMessage(const nlohmann::ordered_json& message);
    // Bytes as they stand, for broken frames.
    void sendRaw(std::string_view bytes);
    size_t pendingOutput() const { return output_.size(); }

  private:
    void listenOn(uint16_t port);
    void closeClient();

    int listener_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
    int accepted_ = 0;
    bool reading_ = true;
    int badPayloads_ = 0;
    host::FrameDecoder input_;
    std::string output_;
    std::deque<nlohmann::ordered_json> received_;
};

}  // namespace testing_world
