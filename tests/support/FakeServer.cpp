/*
 * Keeps scripted answers per request action and releases them on a later poll. A send records the
 * request through the base class and moves the front answer of its action from answers_ to
 * pending_, which takePending empties.
 */
#include "support/FakeServer.h"

namespace testing_world {

void FakeServer::answer(int requestActionId, std::vector<ScriptedMessage> messages) {
    answers_[requestActionId].push_back(std::move(messages));
}

void FakeServer::answer(int requestActionId, std::string reply) {
    answer(requestActionId, {{requestActionId, std::move(reply)}});
}

void FakeServer::send(const host::Request& request) {
    RecordingTransport::send(request);
    auto it = answers_.find(request.actionId());
    if (it == answers_.end() || it->second.empty()) return;
    for (ScriptedMessage& message : it->second.front()) pending_.push_back(std::move(message));
    // One request uses up one whole answer: with A and B queued, the first send yields A, the
    // second B, the third nothing.
    it->second.pop_front();
}

void FakeServer::poll(const host::MessageSink& deliver) {
    // What the frame's callbacks ask for arrives with a later frame.
    for (const ScriptedMessage& message : takePending())
        if (deliver) deliver(message.text, message.actionId);
}

std::vector<ScriptedMessage> FakeServer::takePending() {
    std::vector<ScriptedMessage> due;
    // Swapped out before delivery, so a send made by a callback fills the fresh pending_, not the
    // list being walked.
    due.swap(pending_);
    return due;
}

size_t FakeServer::unusedAnswers() const {
    size_t count = 0;
    for (const auto& [action, queue] : answers_) count += queue.size();
    return count;
}

std::vector<int> FakeServer::sentActions() const {
    std::vector<int> actions;
    for (const host::Request& request : sent()) actions.push_back(request.actionId());
    return actions;
}

}  // namespace testing_world
