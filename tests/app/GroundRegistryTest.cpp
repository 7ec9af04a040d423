/*
 * Checks how the registry keeps one record per ground, finds records by building, and applies
 * server replies about advisers and workers to them. Replies go in through deliver() as JSON text,
 * and the tests then read the records to see what changed and the log to see what was skipped.
 * Records outlive a change of period, so pointers to them stay good until clearBuildingData()
 * empties the registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityFixture.h"
#include "support/AssertionMessage.h"

namespace {

using namespace harbor;
using testing_world::assertionMessageOf;

class GroundRegistry : public testing_world::CityFixture {
  protected:
    // Turns a missing record into 0, which is no ground's index here, so a failed lookup can be
    // compared like a found one without following a null pointer.
    static int groundOf(const BuildingData* record) { return record ? record->_groundIdx : 0; }
};

TEST_F(GroundRegistry, APeriodUpgradeKeepsTheOldRecordsAndAddsTheNewGrounds) {
    // Ground 5 comes only with period 2, while grounds 4 and 6 are listed only for period 1.
    for (int groundIdx : {1, 2, 3, 4, 6}) EXPECT_NE(registry().getBuildingData2(groundIdx), nullptr);
    EXPECT_EQ(registry().getBuildingData2(5), nullptr);

    setBuilding(2, 3, BuildingStatus::FINISH);
    ground(3).setClickFetchCurrentStorageCount(6);
    // The address is kept to show that the upgrade updates the record in place; equal field values
    // alone would also pass for a copy.
    const BuildingData* house = &ground(2);
    registry().initBuildingDatas(2);

    EXPECT_EQ(&ground(2), house) << "the same record";
    EXPECT_EQ(ground(2)._buildingLevel, 3);
    EXPECT_EQ(ground(2)._mergeStep, 2);
    EXPECT_EQ(ground(3).getClickFetchCurrentStorageCount(), 6);
    EXPECT_EQ(ground(5)._buildingSheetIdx, 5);
    EXPECT_EQ(ground(5)._buildingStatus, BuildingStatus::INVALID);
    EXPECT_NE(registry().getBuildingData2(4), nullptr) << "grounds the new period does not list stay";
    EXPECT_NE(registry().getBuildingData2(6), nullptr);

    // A period that the ground table does not list is logged and does not stop the game.
    registry().initBuildingDatas(9);
    EXPECT_TRUE(logHas("initBuildingDatas: the ground table lists no grounds for period 9"));

    registry().clearBuildingData();
    EXPECT_EQ(registry().getBuildingData2(1), nullptr);
}

TEST_F(GroundRegistry, LookupsTakeTheFirstMatchInAscendingGroundIndex) {
    // Grounds 2 and 4 both hold the house.
    setBuilding(4, 3, BuildingStatus::FINISH);
    // Ground 4 was set first and has the higher, finished level, yet ground 2 is found: neither
    // plays a part when searching by building alone.
    setBuilding(2, 1, BuildingStatus::IN_BUILDING);
    EXPECT_EQ(groundOf(registry().getBuildingDataByBuildingSheetIdx(2)), 2);
    EXPECT_EQ(groundOf(registry().getBuildingDataByBuildingSheetIdx(5)), 0);

    struct Case {
        int level2, status2, level4, status4, minLevel, found;
    };
    // The minimum is compared with the finished level. An upgrade to 4 counts as 3, so ground 2
    // matches; with both houses upgrading to 3 each counts as 2 and neither does. When both
    // qualify, the lower ground index wins.
    const std::vector<Case> cases = {
        {3, BuildingStatus::FINISH, 3, BuildingStatus::FINISH, 3, 2},
        {2, BuildingStatus::FINISH, 3, BuildingStatus::FINISH, 3, 4},
        {4, BuildingStatus::IN_UPGRADING, 3, BuildingStatus::FINISH, 3, 2},
        {3, BuildingStatus::IN_UPGRADING, 3, BuildingStatus::IN_UPGRADING, 3, 0},
        {1, BuildingStatus::IN_BUILDING, 0, BuildingStatus::INVALID, 1, 0},
    };
    for (const Case& c : cases) {
        setBuilding(2, c.level2, c.status2);
        setBuilding(4, c.level4, c.status4);
        EXPECT_EQ(groundOf(registry().getBuildingDataBySheetIdxAndLevel(2, c.minLevel)), c.found)
            << c.level2 << "/" << c.status2 << " " << c.level4 << "/" << c.status4;
    }

    setBuilding(2, 1, BuildingStatus::IN_BUILDING);
    setBuilding(4, 0, BuildingStatus::INVALID);
    EXPECT_EQ(registry().getMyBuildingMaxLevel(2), 0) << "being built to level 1 and nowhere finished";
    // Level 5 under upgrade counts as 4, which beats the 0 of the house still being built on
    // ground 2.
    setBuilding(4, 5, BuildingStatus::IN_UPGRADING);
    EXPECT_EQ(registry().getMyBuildingMaxLevel(2), 4);
    EXPECT_EQ(registry().getMyBuildingMaxLevel(7), 0);

    // Null until some ground has a cached tap; the tap on the mill then makes ground 6 the answer.
    EXPECT_EQ(registry().getClickFetchCachedBuilding(), nullptr);
    ground(6).clickFetchAddCache();
    EXPECT_EQ(groundOf(registry().getClickFetchCachedBuilding()), 6);
}

TEST_F(GroundRegistry, ARecordIsStoredOnlyUnderItsOwnGround) {
    std::shared_ptr<BuildingData> record = BuildingData::create();
    record->_groundIdx = 8;
    EXPECT_EQ(assertionMessageOf([&] { registry().setBuildingData(7, record); }),
              "assert:setBuildingData: the record is not the one of ground 7");
    registry().setBuildingData(8, record);
    EXPECT_EQ(registry().getBuildingData2(8), record.get());
}

TEST_F(GroundRegistry, StationedAdvisersFromEveryReplyToStationing) {
    // Lists are filled beforehand so that a cleared list and an untouched one can be told apart.
    ground(3)._adviserGuidTab = {7};
    ground(4)._adviserGuidTab = {8, 9};
    ground(6)._adviserGuidTab = {5};
    // Applied whatever "ret" says; text numbers count; a bad entry is skipped alone.
    deliver(R"({"ActionId":1023,"ret":0,"BM":{"2":[31,"32"],"4":[],"6":[1,"x"],"99":[4],"3":null}})");
    // The text "32" is taken as the number 32, and the reply is applied although "ret" is 0.
    EXPECT_EQ(ground(2)._adviserGuidTab, (std::vector<int64_t>{31, 32}));
    // An empty list removes the advisers, whereas the null sent for ground 3 leaves its list
    // alone.
    EXPECT_TRUE(ground(4)._adviserGuidTab.empty());
    EXPECT_EQ(ground(6)._adviserGuidTab, std::vector<int64_t>{5});
    EXPECT_EQ(ground(3)._adviserGuidTab, std::vector<int64_t>{7}) << "not named";
    EXPECT_TRUE(logHas("BuildingManager 1023: ground 6 lists a guid that is not a whole number, skipped"));
    EXPECT_TRUE(logHas("BuildingManager 1023: ground 99 has no record, skipped"));

    // A reply without "BM" changes no list, even when it reports success.
    deliver(R"({"ActionId":1023,"ret":1})");
    EXPECT_EQ(ground(2)._adviserGuidTab, (std::vector<int64_t>{31, 32}));
}

TEST_F(GroundRegistry, WorkersOnlyFromASuccessfulReply) {
    deliver(R"({"ActionId":1025,"ret":1,"POS":3,"NUM":4})");
    EXPECT_EQ(ground(3)._employeeCount, 4);
    // Each of these three must leave the count at 4: a "ret" of 6, a ground without a record, and
    // a missing "NUM".
    deliver(R"({"ActionId":1025,"ret":6,"POS":3,"NUM":9})");
    deliver(R"({"ActionId":1025,"ret":1,"POS":42,"NUM":9})");
    deliver(R"({"ActionId":1025,"ret":1,"POS":3})");
    EXPECT_EQ(ground(3)._employeeCount, 4);
    EXPECT_TRUE(logHas("BuildingManager 1025: no record for \"POS\" or no \"NUM\", skipped"));
}

}  // namespace
