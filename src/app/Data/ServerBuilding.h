#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

class BuildingData;

// A building as the server describes one: "BUID" server id, "CID" building table id, "LV" level
// (the target level while it builds) and "ST" status. Read and checked whole before any of it is
// written to a ground record.
struct ServerBuilding {
    int64_t serverId = 0;
    int sheetIdx = 0;
    int level = 0;
    int status = 0;

    // None, with a log line under `where`, when a key is missing or not a whole number, the status
    // is no building status, or the building table lacks the building or the level.
    static std::optional<ServerBuilding> read(const MessageValue& object, std::string_view where);

    // Writes the four fields and has the record look its table rows up again.
    void applyTo(BuildingData& record) const;
};

}  // namespace harbor
