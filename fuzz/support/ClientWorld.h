#pragma once
#include <string>
#include <vector>

#include "fuzz/support/MessageScript.h"
#include "runner/FailureWatch.h"
#include "runner/HostWorld.h"

namespace fuzzing {

// The login snapshot every message input starts from: period 1 over the packaged tables, with
// built, building and upgrading grounds, merge steps under way, stationed advisers with
// equipment, researched techs, shop and quest records and a union.
extern const std::string kLoginSnapshot;

// The whole client for the message target, made once per run: the packaged tables, the login
// snapshot, the main scene pushed and the game entered. Each input starts from the snapshot again,
// so a finding replays on its own.
class ClientWorld {
  public:
    ClientWorld();

    // Delivers each message followed by one frame, then runs a frame of a whole second, so the
    // clocks pass a second mark. Aborts, naming the line, when a handler failed with anything but
    // the game's own assertion.
    void play(const std::vector<ScriptMessage>& messages);

  private:
    void checkHandlers() const;

    runner::FailureWatch watch_;  // first: the world logs from its start
    runner::HostWorld world_;
};

}  // namespace fuzzing
