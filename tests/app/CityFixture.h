#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "support/ClientFixture.h"

namespace testing_world {

// A small city in place of the packaged one.
//   period 1: ground 1 city hall (1), 2 house (2), 3 farm (3), 4 a second house (2), 6 mill (4);
//   period 2: grounds 1, 2, 3 again and ground 5 kiln (5); grounds 4 and 6 are not listed.
// The farm is tapped for 5 food a tap from a pool of 10 regrowing one unit every 2 seconds; the
// mill's pool does not regrow; the kiln takes nothing per tap. The mill's level 1 needs a house
// at level 3. Ground 2 has 2 merge steps, ground 4 has 3, the others 1.
inline std::string cityGroundTable() {
    return "1 1 1 375 1000 1\n1 2 2 180 1350 2\n1 3 3 560 1400 3\n1 4 2 200 600 4\n1 6 4 300 300 5\n"
           "2 1 1 375 1000 1\n2 2 2 180 1350 2\n2 3 3 560 1400 3\n2 5 5 560 700 4\n";
}

inline std::string cityMergeStepTable() {
    std::string text;
    for (auto [ground, steps] : {std::pair{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 1}, {6, 1}})
        for (int step = 1; step <= steps; ++step)
            text += sheetRow(9, {{1, std::to_string(ground)}, {2, std::to_string(step)}, {8, "npc.png"}});
    return text;
}

inline std::string cityBuildingTable() {
    auto building = [](int id, const char* tap) {
        return std::to_string(id) + " build_name_" + std::to_string(id) + " b.png -1 0 0 0 0 0 0 0 0 0 0 0 " +
               tap + " 2 -1\n";
    };
    return building(1, "0 0 0 0 0") + building(2, "0 0 0 0 0") + building(3, "101 5 500 10 2") +
           building(4, "201 2 1000 20 0") + building(5, "301 0 500 10 2");
}

inline std::string cityLevelTable() {
    std::string text;
    for (int id = 1; id <= 5; ++id)
        for (int level = 1; level <= 5; ++level) {
            bool needsHouse = id == 4 && level == 1;
            text += sheetRow(34, {{1, std::to_string(id)},
                                  {2, std::to_string(level)},
                                  {5, needsHouse ? "2" : "0"},
                                  {6, needsHouse ? "3" : "0"},
                                  {9, "60"}});
        }
    return text;
}

// A started client on the small city, the period-1 records made, the game not yet entered.
class CityFixture : public ::testing::Test {
  protected:
    CityFixture() {
        files.packaged("C_item.t1", kTestItemTable);
        files.packaged("C_ground.t1", cityGroundTable());
        files.packaged("C_ground_buy.t1", cityMergeStepTable());
        files.packaged("C_build.t1", cityBuildingTable());
        files.packaged("C_build_lvup.t1", cityLevelTable());
        world.startClient();
        registry().initBuildingDatas(1);
        harbor::UserData::getInstance()->_period = 1;
        world.log().clear();
    }

    static harbor::BuildingManager& registry() { return *harbor::BuildingManager::getInstance(); }
    static harbor::BuildingData& ground(int groundIdx) {
        harbor::BuildingData* record = registry().getBuildingData2(groundIdx);
        if (!record) throw std::logic_error("no record of ground " + std::to_string(groundIdx));
        return *record;
    }
    // A building on a ground as the server would leave it.
    static void setBuilding(int groundIdx, int level, int status, int countdown = 0) {
        harbor::BuildingData& record = ground(groundIdx);
        record._mergeStep = record.getMaxMergeIdx();
        record._buildingLevel = level;
        record._buildingStatus = status;
        record._buildingServerUUID = level > 0 ? 900 + groundIdx : 0;
        record._buildingCD = countdown;
        record.resetSheet();
    }
    static void enterGame() { harbor::gIsEnterGame = true; }

    void deliver(const std::string& text) {
        auto message = nlohmann::json::parse(text);
        world.deliver(text, message.at("ActionId").get<int>());
    }
    bool logHas(const std::string& part) {
        for (const std::string& line : world.log().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    TestWorld world;
    SheetFiles files{world};
};

}  // namespace testing_world
