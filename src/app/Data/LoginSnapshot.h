#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Data/MyAdviserData.h"
#include "app/Data/ServerBuilding.h"
#include "app/MessageEntries.h"

namespace harbor {

class UserData;

// The player's whole state at login (the "userdata" of the handshake reply), read and checked
// block by block before anything of it is applied. A block that is missing or malformed is none,
// logged, and leaves its part of the state untouched; an entry that names a ground, building or
// item the tables lack, or that is malformed itself, is logged and left out of its block.
class LoginSnapshot {
  public:
    struct Item {
        int kind = 0;
        int itemId = 0;
        double count = 0;
    };
    struct Bag {
        std::vector<Item> items;
        std::vector<NumberEntry> produce;
        std::vector<NumberEntry> obtained;
    };
    struct Building {
        int groundIdx = 0;
        ServerBuilding building;
        std::vector<int64_t> adviserGuids;
        int workers = 0;
    };
    struct Buildings {
        int period = 0;
        std::vector<Building> buildings;  // ascending ground index
        std::vector<IdEntry> mergeSteps;  // ground index -> steps done
    };
    struct Shop {
        std::vector<IdEntry> buys;
        std::vector<IdEntry> sells;
        std::vector<IdEntry> refreshes;
    };
    struct Quests {
        std::vector<NumberEntry> questItems;
        int mainQuestId = 0;
        std::vector<NumberEntry> progress;             // condition type -> value
        std::map<int, std::vector<int>> claimedSteps;  // daily quest id -> steps, none empty
    };
    struct Union {
        int64_t unionId = 0;
        int rank = 0;
        double rejoinSeconds = 0;
        std::vector<int64_t> appliedUnions;
        bool signedIn = false;
        std::vector<int> donations;
        std::vector<int64_t> openedRedPackets;
    };

    // Reads `userdata`; the tables must be loaded.
    static LoginSnapshot read(const MessageValue& userdata);

    // Spreads the blocks that were read over the root and the state managers, in the fixed order:
    // user, bag, buildings, merge steps, techs, advisers, shop, quests and achievements, union.
    // `arrivalTime` is the host clock when the snapshot arrived.
    void apply(UserData& root, double arrivalTime) const;

    std::optional<int64_t> userId;
    std::optional<std::string> nickName;
    std::optional<Bag> bag;
    std::optional<Buildings> buildings;
    std::optional<std::vector<int>> techs;
    std::optional<std::vector<MyAdviserData>> advisers;
    std::optional<Shop> shop;
    std::optional<Quests> quests;
    std::optional<std::map<int, std::vector<int>>> achievements;  // id -> claimed steps, none empty
    std::optional<Union> unionInfo;
};

}  // namespace harbor
