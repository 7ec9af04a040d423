#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/Transport.h"

namespace testing_world {

// One message the server sends: its text and the action id the host hands over with it.
struct ScriptedMessage {
    int actionId = 0;
    std::string text;
};

// A scripted game server behind the host's link. It records every request, and answers a request
// with the messages queued for its action. Answers never arrive inside requestSendData: they wait
// until the host callback that sent the request has returned (TestWorld::deliver hands them over
// right after its dispatch, a frame at its start).
class FakeServer : public host::RecordingTransport {
  public:
    // The next request of `requestActionId` is answered with `messages`, in order; later requests
    // of that action take the next queued answer, and are left unanswered when none is queued.
    void answer(int requestActionId, std::vector<ScriptedMessage> messages);
    // The same with one reply under the request's own action id.
    void answer(int requestActionId, std::string reply);

    void send(const host::Request& request) override;
    void poll(const host::MessageSink& deliver) override;

    bool hasPending() const { return !pending_.empty(); }
    // The answers due now, in order; the queue is left empty.
    std::vector<ScriptedMessage> takePending();
    // Answers queued for requests that have not come.
    size_t unusedAnswers() const;
    // The "ActionId" of each request sent, in order.
    std::vector<int> sentActions() const;

  private:
    std::map<int, std::deque<std::vector<ScriptedMessage>>> answers_;
    std::vector<ScriptedMessage> pending_;
};

}  // namespace testing_world
