/*
 * Sets up a small fixed game world for the period tests: sheet files for buildings, quests,
 * periods and grounds, plus a login snapshot that tests edit. The constructor packages defaults
 * that ask for no tech and no building, so a test overrides just what it is about. Overrides have
 * to come before start(snapshot), which the derived fixtures call to bring up the scene.
 * deliverUpgradeReply then plays the server's answer into the running world.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "support/SheetFiles.h"

namespace testing_world {

// The sample player in period 1, with what leaving the period takes set per test. The buildings
// of the table: 1-5 merge nothing; 6 merges 4 and 5; 7 has its first and third entries set (1
// and 3); 8 merges 1 to 5. Period 1's reward is drop 901 of the packaged tables (diamonds 50,
// coins 5000, one ticket 8001).
class PeriodFixture : public MainSceneFixture {
  protected:
    PeriodFixture() {
        files.packaged("C_build.t1", buildingTable());
        // Ten main quests.
        std::string quests;
        for (int id = 1; id <= 10; ++id)
            quests += sheetRow(10, {{1, std::to_string(id)},
                                    {2, "quest_name_" + std::to_string(id)},
                                    {4, "1"},
                                    {5, "1"},
                                    {10, "quest_dlg_1"}});
        files.packaged("C_quest.t1", quests);
        require({}, {}, 1);
        periodTwoGrounds({1, 2, 3, 4, 5});
        // Clears the sample player's researched techs, so the tech counts come from the test's own
        // researched() call. The constructor body can use snapshot although it is declared last,
        // because members are initialised before the body runs.
        snapshot.userdata()["TECM"]["MT"] = nlohmann::ordered_json::array();
    }

    static std::string buildingTable() {
        const char* pics[] = {"cityhall.png", "house.png",   "farm.png",   "power.png",
                              "shop.png",     "factory.png", "lumber.png", "quarry.png"};
        auto row = [&](int id, std::vector<int> merged) {
            std::string text =
                std::to_string(id) + " build_name_" + std::to_string(id) + " " + pics[id - 1] + " -1 0";
            // Padding to K_PRE_BUILDING_MAX keeps the columns after the merge pairs in the same
            // place in each row. A set entry is written as its id and 1, an unset one as "0 0", so
            // building 7 starts with "1 1 0 0 3 1".
            merged.resize(harbor::K_PRE_BUILDING_MAX, 0);
            for (int pre : merged) text += " " + std::to_string(pre) + (pre > 0 ? " 1" : " 0");
            return text + " 0 0 0 0 0 2 -1\n";
        };
        return row(1, {}) + row(2, {}) + row(3, {}) + row(4, {}) + row(5, {}) + row(6, {4, 5}) +
               row(7, {1, 0, 3}) + row(8, {1, 2, 3, 4, 5});
    }

    // What leaving period 1 takes; period 2 asks nothing more of this test.
    void require(const std::vector<int>& techs, const std::vector<int>& buildings, int mainQuestStep) {
        // An empty cell would shift the later columns of the space-separated row, so an empty list
        // is written as "|", while {101, 102} becomes "101|102".
        auto list = [](const std::vector<int>& ids) {
            std::string text;
            for (int id : ids) text += (text.empty() ? "" : "|") + std::to_string(id);
            return text.empty() ? std::string("|") : text;
        };
        // The sheet has buildings before techs, the reverse of this method's parameters.
        files.packaged("C_time.t1", "1 time_name_1 " + std::to_string(mainQuestStep) + " " + list(buildings) +
                                        " " + list(techs) + " 901 3600\n2 time_name_2 12 | | 902 7200\n");
    }
    // The buildings of period 2's grounds, ground 1 first; period 1 keeps buildings 1-5.
    void periodTwoGrounds(const std::vector<int>& buildings) {
        std::string grounds;
        for (int g = 1; g <= 5; ++g)
            grounds += "1 " + std::to_string(g) + " " + std::to_string(g) + " 375 " +
                       std::to_string(300 * g) + " 1\n";
        for (size_t i = 0; i < buildings.size(); ++i)
            grounds += "2 " + std::to_string(i + 1) + " " + std::to_string(buildings[i]) + " 375 " +
                       std::to_string(300 * (i + 1)) + " 1\n";
        files.packaged("C_ground.t1", grounds);
    }
    // The ground index is the key in the snapshot, so a second call for the same ground replaces
    // the first.
    void building(int groundIdx, int buildingId, int level, int status) {
        snapshot.userdata()["BDM"]["MB"][std::to_string(groundIdx)] = {
            {"BUID", 5000 + groundIdx},
            {"CID", buildingId},
            {"LV", level},
            {"ST", status},
            {"MG", nlohmann::ordered_json::array()},
            {"WK", 0}};
    }
    void researched(const std::vector<int>& techs) { snapshot.userdata()["TECM"]["MT"] = techs; }
    void mainQuest(int step) { snapshot.userdata()["MTM"]["MTI"] = step; }

    void deliverUpgradeReply(int ret = 1) {
        world.deliver(R"({"ActionId": 1022, "ret": )" + std::to_string(ret) +
                          R"(, "CT": 2, "PD": {"2": 10}, "MB": {}})",
                      harbor::K_SOCKET_UPGRADE_PERIOD);
    }

    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
};

}  // namespace testing_world
