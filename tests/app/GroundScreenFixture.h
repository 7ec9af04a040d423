/*
 * Sets up a small city from hand-written tables and a login snapshot, then gives tests the means
 * to tap its grounds and read what the screens show. The constructor fills both; a test may then
 * change them with building(), adviser(), techs() and staffSkills() before it calls start(), which
 * turns the snapshot into text and logs in. After that record(), widget() and open() reach the
 * live city, deliver() plays the server, and the remaining helpers read cells, sounds, requests
 * and the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CityFixture.h"
#include "app/CommonDef.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/UIManager.h"
#include "host/scene/Node.h"
#include "host/ui/Text.h"
#include "main.h"
#include "support/ClientFixture.h"
#include "support/MessageBuilders.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace testing_world {

// The city of the ground screens, period 1, every ground bought:
//   ground 1 city hall (building 1, two levels, sound "build_cityhall.mp3");
//   ground 2 house (building 2, residents 20, 35, 35);
//   ground 3 farm (building 3, farming industry, three levels, sound "build_farm.mp3"):
//     level 1 food 10 for wood 3, 5 workers of 3, costs population 5, coin 100, wood 30, stone 20;
//     level 2 food 14 for wood 5, 120 s, five costs and the city hall at level 2;
//     level 3 food 14 for wood 5, 30 s, two costs;
//   ground 4 mill (building 4): level 1 needs tech 103 and the house at level 3.
// Techs 101 (150) and 201 (100, period 2) boost the farm, 102 (800) the mill; adviser 1001 at
// skill level 5 adds 500 to farming.
class GroundScreenFixture : public ::testing::Test {
  protected:
    using Json = nlohmann::ordered_json;
    static constexpr host::Color4B kRed{255, 0, 0, 255};
    static constexpr host::Color4B kWhite{255, 255, 255, 255};
    static constexpr host::Color4B kGreen{0, 255, 0, 255};

    // Two adviser places each; `hallPlaces` for the city hall.
    static std::string buildingTable(int hallPlaces = 2) {
        // Builds one row whose cells are told apart by position alone, so a cell added or dropped
        // in the middle would shift the adviser places and the sound behind it.
        auto building = [](int id, const char* pic, int industry, const char* sound, int places = 2) {
            return std::to_string(id) + " build_name_" + std::to_string(id) + " " + pic + " -1 " +
                   std::to_string(industry) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " + std::to_string(places) + " " +
                   sound + "\n";
        };
        return building(1, "cityhall.png", 0, "build_cityhall.mp3", hallPlaces) +
               building(2, "house.png", 11, "-1") +
               building(3, "farm.png", 12, "build_farm.mp3") + building(4, "power.png", 13, "-1");
    }

    static std::string levelTable() {
        using Cells = std::initializer_list<std::pair<int, std::string>>;
        // Columns count from 1, as in the cases below, so column 28 is written to cell[27].
        // Columns left out stay "0". A column must lie between 1 and 34, since the vector is
        // indexed without a check.
        auto row = [](int id, int level, Cells cells) {
            std::vector<std::string> cell(34, "0");
            cell[0] = std::to_string(id);
            cell[1] = std::to_string(level);
            for (const auto& [column, text] : cells) cell[column - 1] = text;
            std::string text;
            // The separator is left out only while the text is empty, so the row begins directly
            // with the id.
            for (const std::string& c : cell) text += (text.empty() ? "" : " ") + c;
            return text + "\n";
        };
        std::string text;
        text += row(1, 1, {{28, "2"}, {29, "5"}, {33, "1"}, {34, "10"}});
        text += row(1, 2, {{9, "100"}, {11, "1"}, {28, "2"}, {29, "8"}, {33, "1"}, {34, "15"}});
        // Levels 2 and 3 both house 35 in column 27, so the step from 1 to 2 adds 15 residents and
        // the step from 2 to 3 adds none.
        for (int level = 1; level <= 3; ++level)
            text += row(2, level, {{26, "100"}, {27, level == 1 ? "20" : "35"}, {33, "1"}, {34, "5"}});
        // Column 11 is the population cost, 5. The other costs are pairs of item and amount: 12
        // and 13 for 100 coin, 14 and 15 for 30 wood, 16 and 17 for 20 stone. Columns 20 and 21
        // hold the 3 wood used, 28 and 29 the 10 food made, 31 and 32 the 5 workers of 3.
        text += row(3, 1,
                    {{9, "60"},
                     {11, "5"},
                     {12, "2"},
                     {13, "100"},
                     {14, "201"},
                     {15, "30"},
                     {16, "301"},
                     {17, "20"},
                     {20, "201"},
                     {21, "3"},
                     {28, "101"},
                     {29, "10"},
                     {30, "100"},
                     {31, "5"},
                     {32, "3"},
                     {33, "1"},
                     {34, "20"}});
        // Columns 5 and 6 ask for building 1, the city hall, at level 2, and column 9 is the time
        // of 120 s. Population, coin, wood, stone and the pair in columns 18 and 19 make up the
        // five costs.
        text += row(3, 2,
                    {{5, "1"},    {6, "2"},    {9, "120"},  {11, "10"}, {12, "2"}, {13, "500"}, {14, "201"},
                     {15, "80"},  {16, "301"}, {17, "40"},  {18, "5"},  {19, "1"}, {20, "201"}, {21, "5"},
                     {28, "101"}, {29, "14"},  {30, "100"}, {31, "5"},  {32, "3"}, {33, "1"},   {34, "40"}});
        // Output and wood use equal those of level 2, so this upgrade changes neither. With
        // columns 14 to 19 left at "0", only population 20 and coin 1000 remain as costs.
        text += row(3, 3,
                    {{9, "30"},
                     {11, "20"},
                     {12, "2"},
                     {13, "1000"},
                     {20, "201"},
                     {21, "5"},
                     {28, "101"},
                     {29, "14"},
                     {30, "100"},
                     {31, "5"},
                     {32, "3"},
                     {33, "1"},
                     {34, "60"}});
        // Column 4 names the tech needed, 103; columns 5 and 6 the building needed, the house at
        // level 3.
        text += row(4, 1,
                    {{4, "103"},
                     {5, "2"},
                     {6, "3"},
                     {9, "30"},
                     {11, "2"},
                     {28, "201"},
                     {29, "4"},
                     {33, "2"},
                     {34, "7"}});
        text += row(4, 2, {{9, "30"}, {28, "201"}, {29, "6"}, {33, "2"}, {34, "9"}});
        return text;
    }

    static std::string techTable() {
        // Only id, name, picture, period, building and addition are given.
        auto tech = [](int id, int period, int building, int addition) {
            return sheetRow(17, {{1, std::to_string(id)},
                                 {2, "tech_name_" + std::to_string(id)},
                                 {4, "tech_" + std::to_string(id) + ".png"},
                                 {13, std::to_string(period)},
                                 {14, std::to_string(building)},
                                 {15, std::to_string(addition)}});
        };
        // Tech 103 adds 0 and serves only as the mill's requirement. Tech 104 would add 5000 to
        // the farm, so a sum that wrongly counted it could not be mistaken for the 250 of 101 and
        // 201 together.
        return tech(101, 1, 3, 150) + tech(102, 1, 4, 800) + tech(103, 1, 1, 0) + tech(104, 1, 3, 5000) +
               tech(201, 2, 3, 100);
    }

    GroundScreenFixture() {
        files.packaged("C_item.t1", kTestItemTable);
        // Ground and building numbers coincide in this city: ground 3 holds building 3. A test
        // that mixes up the two would not notice it here.
        files.packaged("C_ground.t1",
                       "1 1 1 375 1000 1\n1 2 2 180 1350 2\n1 3 3 560 1400 3\n1 4 4 200 600 4\n");
        files.packaged("C_ground_buy.t1", cityMergeStepTable());
        files.packaged("C_build.t1", buildingTable());
        files.packaged("C_build_lvup.t1", levelTable());
        files.packaged("C_tech.t1", techTable());
        // The stock decides what can be paid: 30 of item 201 just covers the farm's 30 wood at
        // level 1, while 10 of item 301 falls short of its 20 stone.
        snapshot.item(1, 1, 120).item(2, 2, 5000).item(3, 100, 40).item(3, 201, 30).item(3, 301, 10);
        // Every purchase step bought.
        snapshot.userdata()["BDM"]["LS"] = {{"1", 1}, {"2", 2}, {"3", 1}, {"4", 3}};
        // At level 2 the city hall meets the requirement of the farm's second level. The other
        // grounds get no building here; tests add those they need.
        building(1, 1, 2, harbor::BuildingStatus::FINISH);
    }

    // A building of the login snapshot.
    void building(int groundIdx, int buildingId, int level, int status, int workers = 0,
                  std::vector<int> advisers = {}) {
        // Assigning by ground index means that a second call for the same ground replaces the
        // first, so a test can also override the city hall.
        snapshot.userdata()["BDM"]["MB"][std::to_string(groundIdx)] = {
            {"BUID", 5000 + groundIdx}, {"CID", buildingId}, {"LV", level}, {"ST", status},
            {"MG", advisers},           {"WK", workers}};
    }
    // Appends, unlike building(): calling it twice with one guid puts two entries in the snapshot.
    void adviser(int guid, int adviserId, int skillLevel) {
        snapshot.userdata()["MMM"]["MM"].push_back({{"UNIID", guid},
                                                    {"MID", adviserId},
                                                    {"LV", 1},
                                                    {"TL", 1},
                                                    {"SL", skillLevel},
                                                    {"EQ", Json::object()},
                                                    {"IBP", 0}});
    }
    // Skills for the adviser slots: skill 1 adds 100 a level to farming (12), skill 2 250 at
    // level 1 and 199 at level 2, skill 3 300 to the mill's industry (13). Adviser 1001 has skill
    // 1 and star 1, 1002 skill 2 and star 1, 1003 skill 3 and star 2.
    void staffSkills() {
        // Skill 1 gives 500 at level 5. At level 2 it gives 200, just above the 199 of skill 2 at
        // the same level but below the 250 that skill 2 gives at level 1, so sorting by skill
        // level and sorting by bonus lead to different orders.
        std::string text;
        for (int level = 1; level <= 5; ++level)
            text += "1 s1 skill_1.png " + std::to_string(level) + " 0 0 0 0 0 12 " + std::to_string(100 * level) + "\n";
        text += "2 s2 skill_2.png 1 0 0 0 0 0 12 250\n2 s2 skill_2.png 2 0 0 0 0 0 12 199\n";
        text += "3 s3 skill_3.png 1 0 0 0 0 0 13 300\n";
        files.packaged("C_skill.t1", text);
    }
    // Replaces the whole list, so all techs have to be given in one call.
    void techs(std::vector<int> ids) { snapshot.userdata()["TECM"]["MT"] = ids; }

    // Logs in with the snapshot and shows the city.
    void start() {
        world.enterGame(snapshot.text());
        // On failure this leaves only start(), not the test that called it, which runs on. The log
        // lines are printed because they are the best clue to why the login did not reach the main
        // scene.
        ASSERT_NE(harbor::MainScene::getInstance(), nullptr) << ::testing::PrintToString(world.log().lines());
        world.frames(1);
        // Requests and toasts of the login are dropped, so what a test finds later comes from its
        // own actions.
        world.clearSent();
        host::UIManager::getInstance()->clearToasts();
    }

    static harbor::BuildingData& record(int groundIdx) {
        // The lookup gives null for a ground without a record, so ask only after start() and only
        // for grounds 1 to 4 unless the test adds more.
        return *harbor::BuildingManager::getInstance()->getBuildingData2(groundIdx);
    }
    static harbor::BuildingLayer& widget(int groundIdx) {
        return *harbor::CityMapLayer::getInstance()->getBuildingLayer(groundIdx);
    }
    // What a tap on the ground opens.
    harbor::baseLayer* open(int groundIdx) {
        // The tap goes straight to the widget's handler, without a touch position. The frame
        // afterwards lets the new screen update before it is read.
        harbor::baseLayer* screen = widget(groundIdx).onClickEvent(true);
        world.frames(1);
        return screen;
    }

    // The "KEY=value" fields of the requests of one action.
    std::vector<std::vector<std::string>> sentOf(int actionId) {
        std::vector<std::vector<std::string>> out;
        for (const auto& request : world.sent()) {
            auto fields = fieldsOf(request);
            // Relies on ActionId being the last field of a request. The whole field is compared,
            // so action 102 does not match 1023.
            if (fields.back() == "ActionId=" + std::to_string(actionId)) out.push_back(fields);
        }
        return out;
    }
    // The value texts of the cells under a node, in child order.
    static std::vector<std::string> values(const host::Node& holder) {
        std::vector<std::string> out;
        for (const auto& child : holder.getChildren())
            if (auto* cell = dynamic_cast<harbor::ResourceSimpleCell*>(child.get())) {
                // The second text counts only while it is visible: texts "3" and "5" give "3 5",
                // or just "3" when the second is hidden.
                std::string text = cell->_valueText1->getString();
                if (cell->_valueText2->isVisible()) text += " " + cell->_valueText2->getString();
                out.push_back(text);
            }
        return out;
    }
    static std::vector<host::Vec2> positions(const host::Node& holder) {
        // Takes in all children, not only cells, so an index here matches one in values() or
        // cells() only when the holder has nothing else in it.
        std::vector<host::Vec2> out;
        for (const auto& child : holder.getChildren()) out.push_back(child->getPosition());
        return out;
    }
    static std::vector<harbor::ResourceSimpleCell*> cells(const host::Node& holder) {
        // The cast gives null for other kinds of node, which are passed over. The pointers stay
        // owned by the holder and must not be used after it drops its children.
        std::vector<harbor::ResourceSimpleCell*> out;
        for (const auto& child : holder.getChildren())
            if (auto* cell = dynamic_cast<harbor::ResourceSimpleCell*>(child.get())) out.push_back(cell);
        return out;
    }
    // Effects of a path started and not stopped.
    static size_t playing(const std::string& path) {
        size_t n = 0;
        // The comparison adds 1 for each exact match, so an effect playing twice counts as 2.
        for (const auto& call : host::UIManager::getInstance()->playingSounds()) n += call.path == path;
        return n;
    }
    static size_t started(const std::string& path) {
        size_t n = 0;
        // Goes through the effects started rather than those still playing, so one that has since
        // been stopped still counts.
        for (const auto& call : host::UIManager::getInstance()->sounds()) n += call.path == path;
        return n;
    }
    // The effect animations playing on children of `parent`.
    static std::vector<host::Node*> effectsOn(const host::Node& parent) {
        // Looks at direct children only; an animation deeper in the tree is not found. A node
        // counts while it has an action with this tag.
        std::vector<host::Node*> out;
        for (const auto& child : parent.getChildren())
            if (child->getActionByTag(harbor::K_CSB_ACTION_TAG)) out.push_back(child.get());
        return out;
    }
    bool logHas(const std::string& part) {
        for (const std::string& line : world.log().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The action number is read from the message itself, so the two cannot disagree; the message
    // must therefore carry a numeric "ActionId".
    void deliver(const Json& message) { world.deliver(message.dump(), message["ActionId"].get<int>()); }
    static Json finishPush(int groundIdx, int buildingId, int level) {
        // "BL" is an object keyed by the ground index as text. The "BUID" follows the same rule as
        // in building(), 5000 plus the ground, so the push for ground 3 names 5003, the building
        // the snapshot put there.
        return {{"ActionId", harbor::K_SOCKET_BUILDING_FINISH},
                {"BL",
                 {{std::to_string(groundIdx),
                   {{"BUID", 5000 + groundIdx}, {"CID", buildingId}, {"LV", level}, {"ST", 0}}}}}};
    }

    // Must stay ahead of `files`, which is constructed from it: members are built in the order
    // they are declared and destroyed in reverse.
    TestWorld world;
    SheetFiles files{world};
    LoginSnapshotBuilder snapshot;
};

}  // namespace testing_world
