#include "soak/SoakServer.h"

namespace soak {

void SoakServer::send(const host::Request& request) {
    ++requests_;
    queue(player_.answer(request));
}

void SoakServer::queue(const std::vector<ScriptedMessage>& messages) {
    due_.insert(due_.end(), messages.begin(), messages.end());
}

void SoakServer::poll(const host::MessageSink& deliver) {
    // Answers to what these messages make the client send come with the frame after.
    std::vector<ScriptedMessage> now;
    now.swap(due_);
    for (const ScriptedMessage& message : now) {
        ++delivered_;
        if (deliver) deliver(message.text, message.actionId);
    }
}

}  // namespace soak
