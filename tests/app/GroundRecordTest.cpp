/*
 * Checks what a ground record answers from its own fields and from the table rows it looks up: its
 * state, finished level, countdown and tap harvest. The tests work on the record that ground(i)
 * refers to, so a field set through it is what the next getter reads. The question of
 * prerequisites also looks at other grounds, which is why the house on ground 2 or 4 is set before
 * the mill on ground 6 is asked. Table faults are checked by the exact text of the assertion they
 * raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CityFixture.h"
#include "app/UI/Building/BuildingLayer.h"
#include "support/AssertionMessage.h"

namespace {

using namespace harbor;
using testing_world::assertionMessageOf;

class GroundRecord : public testing_world::CityFixture {};

// The first ground state that holds, in the order callers test them.
std::string stateOf(const BuildingData& record) {
    // A ground can have more than one gap at once, so the order decides which is reported. A mill
    // at merge step 0 with the house at level 2 lacks both the house and the merge, and has to
    // read as missing prerequisites.
    if (record.isNeedBuildDependentBuildings()) return "prerequisites missing";
    if (record.isNeedMerge()) return "merge needed";
    if (record.isNeedBuild()) return "build needed";
    if (record.isBuildingInBuilding()) return "building";
    if (record.isBuildingInUpgrading()) return "upgrading";
    if (record.isBuildingFinish()) return "finished";
    return "none";
}

TEST_F(GroundRecord, NewRecordsTakeTheirBuildingFromTheGroundTable) {
    const BuildingData& mill = ground(6);
    EXPECT_EQ(mill._groundIdx, 6);
    // The ground names its building from the start, but at level 0 with status INVALID nothing
    // stands there yet, so isHaveBuilding stays false.
    EXPECT_EQ(mill._buildingSheetIdx, 4);
    EXPECT_EQ(mill._buildingStatus, BuildingStatus::INVALID);
    EXPECT_EQ(mill._buildingLevel, 0);
    EXPECT_EQ(mill._buildingServerUUID, 0);
    EXPECT_TRUE(mill._adviserGuidTab.empty());
    EXPECT_FALSE(mill.isHaveBuilding());
    EXPECT_TRUE(mill.isBuildingInvalid());
    EXPECT_EQ(ground(4).getMaxMergeIdx(), 3);
}

TEST_F(GroundRecord, GroundStatesInCallersOrder) {
    struct Case {
        const char* what;
        int houseLevel, houseStatus;  // the house on ground 2, which the mill's level 1 needs at 3
        int mergeStep, level, status;
        const char* state;
        const char* debugText;  // what a debug build's ground widget writes
    };
    // The first two cases differ only in the house level, 2 against 3, which moves the mill from
    // missing prerequisites to the merge. In the third the house is back at level 1, yet the mill
    // at merge step 1 no longer asks for it.
    const std::vector<Case> cases = {
        {"no house at level 3", 2, BuildingStatus::FINISH, 0, 0, BuildingStatus::INVALID,
         "prerequisites missing", "需要前置建筑\n电站依赖3级的民居"},
        {"house finished at 3", 3, BuildingStatus::FINISH, 0, 0, BuildingStatus::INVALID, "merge needed",
         "需要并购"},
        {"a merge step unlocks for good", 1, BuildingStatus::FINISH, 1, 0, BuildingStatus::INVALID,
         "build needed", "需要建造"},
        {"being built", 3, BuildingStatus::FINISH, 1, 1, BuildingStatus::IN_BUILDING, "building",
         "升级或建造中"},
        {"being upgraded", 3, BuildingStatus::FINISH, 1, 4, BuildingStatus::IN_UPGRADING, "upgrading",
         "升级或建造中"},
        {"finished", 3, BuildingStatus::FINISH, 1, 4, BuildingStatus::FINISH, "finished", "建筑完成"},
    };
    for (const Case& c : cases) {
        setBuilding(2, c.houseLevel, c.houseStatus);
        // The record is the same one in each round, so merge step, level and status are all
        // written again; a value left from the case before would change the answer.
        BuildingData& mill = ground(6);
        mill._mergeStep = c.mergeStep;
        mill._buildingLevel = c.level;
        mill._buildingStatus = c.status;
        EXPECT_EQ(stateOf(mill), c.state) << c.what;
        // The debug text is coarser than stateOf: being built and being upgraded share one text.
        EXPECT_EQ(BuildingLayer::debugStateText(mill), c.debugText) << c.what;
    }
    // The house on ground 2 itself needs its second merge step before it can be built.
    ground(2)._mergeStep = 1;
    // The last case left the house at level 3, so it is put back to level 0 before asking what the
    // empty ground needs. One merge step of two is not enough to build.
    ground(2)._buildingLevel = 0;
    EXPECT_EQ(stateOf(ground(2)), "merge needed");
}

TEST_F(GroundRecord, APrerequisiteCountsTheFinishedLevel) {
    struct Case {
        int level, status;
        bool met;  // the mill's need of a house at level 3
    };
    // While work is going on, the level field already holds the level being worked towards, so the
    // finished level is one lower. An upgrade to 4 counts as 3 and meets the need; an upgrade to 3
    // counts as 2 and does not.
    const std::vector<Case> cases = {
        {3, BuildingStatus::FINISH, true},       {2, BuildingStatus::FINISH, false},
        {4, BuildingStatus::IN_UPGRADING, true}, {3, BuildingStatus::IN_UPGRADING, false},
        {0, BuildingStatus::INVALID, false},
    };
    for (const Case& c : cases) {
        setBuilding(2, c.level, c.status);
        EXPECT_EQ(ground(6).isNeedBuildDependentBuildings(), !c.met)
            << "house level " << c.level << " status " << c.status;
    }
    // Any ground holding the building serves: here the second house.
    setBuilding(2, 1, BuildingStatus::FINISH);
    // Ground 2 offers only level 1 here, so the need can be met only if the search goes on to
    // ground 4.
    setBuilding(4, 3, BuildingStatus::FINISH);
    EXPECT_FALSE(ground(6).isNeedBuildDependentBuildings());
}

TEST_F(GroundRecord, FinishedLevelAndCountdown) {
    struct Case {
        int level, status, finished;
    };
    // Building to level 1 leaves a finished level of 0, and upgrading to 4 leaves 3; only with
    // status FINISH does the level count in full.
    for (const Case& c : std::vector<Case>{{1, BuildingStatus::IN_BUILDING, 0},
                                           {4, BuildingStatus::IN_UPGRADING, 3},
                                           {4, BuildingStatus::FINISH, 4},
                                           {0, BuildingStatus::INVALID, 0}}) {
        setBuilding(2, c.level, c.status);
        EXPECT_EQ(ground(2).getBuildingFinishLevel(), c.finished) << c.level << "/" << c.status;
    }
    // A countdown that has run past its end reads as 0, so callers do not see negative time.
    ground(2)._buildingCD = -4;
    EXPECT_EQ(ground(2).getCD(), 0);
    ground(2)._buildingCD = 17;
    EXPECT_EQ(ground(2).getCD(), 17);
}

TEST_F(GroundRecord, TableRowsFollowTheBuildingOnlyAfterReset) {
    BuildingData& farm = ground(3);
    setBuilding(3, 2, BuildingStatus::FINISH);
    // These reads matter for what follows: they make the record look up its rows, which it then
    // holds on to when the index and level change.
    EXPECT_EQ(farm.getBuildingBaseSheet()._idx, 3);
    EXPECT_EQ(farm.getBuildingLevelSheet()._level, 2);
    EXPECT_EQ(farm.getNameString(), TLocalizedString("build_name_3"));

    farm._buildingSheetIdx = 2;
    farm._buildingLevel = 3;
    EXPECT_EQ(farm.getBuildingBaseSheet()._idx, 3) << "kept until resetSheet";
    // Whoever changes the building index or level has to call this afterwards; until then the
    // getters answer with the row of the old building.
    farm.resetSheet();
    EXPECT_EQ(farm.getBuildingBaseSheet()._idx, 2);
    EXPECT_EQ(farm.getBuildingLevelSheet()._level, 3);

    farm._buildingLevel = 9;
    farm.resetSheet();
    EXPECT_EQ(assertionMessageOf([&] { farm.getBuildingLevelSheet(); }),
              "assert:ground 3: no level 9 of building 2 in the building table");
    // No second resetSheet is needed for 77 to be looked up, because no base row has been fetched
    // since the last one.
    farm._buildingSheetIdx = 77;
    EXPECT_EQ(assertionMessageOf([&] { farm.getBuildingBaseSheet(); }),
              "assert:ground 3: no building 77 in the building table");
}

TEST_F(GroundRecord, TapColumnsAndTheRowsThatCannotBeTapped) {
    struct Case {
        int groundIdx, sheetIdx;
        bool tap;
        double growth;
        int capacity;
    };
    // Ground 5 has no record in the first period, so the kiln's is made by hand. Its ground index
    // has to be set before it is stored, since the registry refuses a record under another
    // ground's number.
    std::shared_ptr<BuildingData> kiln = BuildingData::create2();
    kiln->_groundIdx = 5;
    kiln->_buildingSheetIdx = 5;
    registry().setBuildingData(5, kiln);
    // What a tap takes decides whether a row can be tapped, not regrowth: the mill grows 0 and can
    // be tapped, while the kiln has a pool of 10 growing by 0.5 but yields nothing per tap.
    for (const Case& c : std::vector<Case>{{3, 3, true, 0.5, 10},   // the farm
                                           {6, 4, true, 0, 20},     // the mill: no regrowth
                                           {5, 5, false, 0.5, 10},  // the kiln: nothing per tap
                                           {1, 1, false, 0, 0}}) {
        const BuildingData& record = ground(c.groundIdx);
        EXPECT_EQ(record.isTypeCanClickFetch(), c.tap) << "building " << c.sheetIdx;
        EXPECT_EQ(record.getClickFetchStorageGrowCount(), c.growth) << "building " << c.sheetIdx;
        EXPECT_EQ(record.getClickFetchAllStorageCount(), c.capacity) << "building " << c.sheetIdx;
        EXPECT_FALSE(record.canFarm());
    }
    const BuildingData& farm = ground(3);
    EXPECT_EQ(farm.getClickFetchItemIdx(), 101);
    EXPECT_EQ(farm.getProduceType(), 101);
    EXPECT_EQ(farm.getClickFetchItemCount(), 5);
    EXPECT_EQ(farm.getProduceCount(), 5);
}

TEST_F(GroundRecord, UntappableRowsAreNamedAtLoad) {
    // The user data is dropped and the client started again, so that the table load runs and
    // writes its messages to the log.
    UserData::destroyInstance();
    world.startClient();
    EXPECT_TRUE(logHas("C_build.t1 line 4: building 4 regrows its tap pool in 0 seconds, no regrowth"));
    EXPECT_TRUE(logHas("C_build.t1 line 5: building 5 takes 0 per tap from a pool of 10, no tap harvest"));
    // The space after the 3 keeps the search from matching a longer number such as 30.
    EXPECT_FALSE(logHas("building 3 "));
}

TEST_F(GroundRecord, TapsWaitForTheIntervalAndThePool) {
    enterGame();
    BuildingData& farm = ground(3);
    // A tap on the farm takes 5, so a pool of 4.5 is too small and a pool of exactly 5 is enough.
    farm.setClickFetchCurrentStorageCount(4.5);
    EXPECT_FALSE(farm.isEnoughToClickFetch());
    farm.setClickFetchCurrentStorageCount(5);
    EXPECT_TRUE(farm.isEnoughToClickFetch());

    // The clock stands at 2.0 when the tap is cached. A quarter second later is too early, and at
    // 2.5 the interval has passed, so exactly 500 ms counts as enough. These values are exact in
    // binary, so the comparison at the limit does not depend on rounding.
    world.frames(1, 2.0);
    farm.clickFetchAddCache();
    EXPECT_EQ(farm._clickFetchCachedCount, 1);
    EXPECT_EQ(farm._clickFetchLastTimer, 2.0);
    EXPECT_FALSE(farm.isIntervalToClickFetch());
    world.frames(1, 0.25);
    EXPECT_FALSE(farm.isIntervalToClickFetch());
    world.frames(1, 0.25);
    EXPECT_TRUE(farm.isIntervalToClickFetch()) << "500 ms after the last tap";
}

TEST_F(GroundRecord, AGroundWithoutMergeStepsIsATableFault) {
    // The record is never put in the registry; its ground index is enough for the merge step
    // lookup, which asserts for ground 9 instead of returning 0.
    std::shared_ptr<BuildingData> stray = BuildingData::create2();
    stray->_groundIdx = 9;
    stray->_buildingSheetIdx = 1;
    EXPECT_EQ(assertionMessageOf([&] { stray->getMaxMergeIdx(); }), "assert:ground 9 has no merge steps");
}

}  // namespace
