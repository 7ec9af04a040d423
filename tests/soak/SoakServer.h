#pragma once
#include <vector>

#include "host/Transport.h"
#include "soak/ServerPlayer.h"

namespace soak {

// The scripted server of the long play. It answers what the client asks for on its own and
// carries what happens on the player's server side; both arrive with the next frame, as over a
// network. It keeps no record of the requests, only their count.
class SoakServer : public host::Transport {
  public:
    explicit SoakServer(ServerPlayer& player) : player_(player) {}

    void send(const host::Request& request) override;
    void poll(const host::MessageSink& deliver) override;
    void queue(const std::vector<ScriptedMessage>& messages);

    size_t requests() const { return requests_; }
    size_t delivered() const { return delivered_; }

  private:
    ServerPlayer& player_;
    std::vector<ScriptedMessage> due_;
    size_t requests_ = 0;
    size_t delivered_ = 0;
};

}  // namespace soak
