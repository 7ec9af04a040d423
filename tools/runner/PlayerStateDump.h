#pragma once
#include <nlohmann/json.hpp>

namespace runner {

// The player state as one JSON object, for the scenario step {"dump": "state"} and for tests: the
// period, the bag by kind and the production, every ground record, advisers, techs and the
// research, quests and achievements, shop records, union, friends, chat counts and the mailbox
// (null until a mail screen has made it). Object keys that are ids are their decimal text. Reads
// only: nothing is made or changed. Null before the client has started.
nlohmann::ordered_json dumpPlayerState();

}  // namespace runner
