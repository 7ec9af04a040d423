/*
 * Checks the adviser state without any screen: server messages are delivered to the client, and
 * the manager's records, list order, recruit times, bonuses and lookups are read back. The fixture
 * writes small tables before it starts the client, so the expected numbers can be worked out from
 * the constants at the top. Tests add advisers by message or directly as records. Where replies
 * are checked, state() turns the whole roster into one string, so a change to an adviser the
 * message didn't name shows up as well.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "support/AssertionMessage.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::assertionMessageOf;
using testing_world::kTestItemTable;

// Advisers 10 and 30 raise property 1, adviser 20 property 2. Skill 50 raises industry 12.
const std::string kAdviserTable =
    "10 clerk i h hp p 1 1 300 50 1\n"
    "20 broker i h hp p 2 2 80 60 1\n"
    "30 banker i h hp p 3 1 200 50 1\n";
// The last number is the bonus in hundredths of a percent: 1500 is 15, 1550 is 15.5. Skill 50
// stops at level 2, which the bonus test relies on when it asks for level 9.
const std::string kSkillTable =
    "50 trade i 1 0 0 0 0 1 12 1500\n"
    "50 trade i 2 0 0 0 0 1 12 1550\n"
    "60 craft i 1 0 0 0 0 1 13 700\n";
// The last number is what the title adds to the adviser's property per adviser level. The records
// built here are at level 1, so it counts once.
const std::string kTitleTable =
    "1 novice 1 0 0 0 0 60\n"
    "2 expert 2 0 0 0 0 90\n";
// id, type (slot), compose columns, property, value, picture.
const std::string kEquipmentTable =
    "1003 1 0 0 0 0 1 40 p\n"
    "1005 1 0 0 0 0 1 120 p\n"
    "1007 1 0 0 0 0 1 150 p\n"
    "2003 2 0 0 0 0 1 50 p\n"
    "2005 2 0 0 0 0 2 10 p\n"
    "3005 3 0 0 0 0 3 10 p\n"
    "4005 4 0 0 0 0 4 10 p\n";
// Pieces that go into the bag need an item row too. 3005 and 4005 are only ever worn here and have
// none.
const std::string kEquipmentItems =
    "1003 car d i 6 1 1 0 0 2\n"
    "1005 car d i 6 1 1 0 0 2\n"
    "1007 car d i 6 1 1 0 0 2\n"
    "2003 bag d i 6 1 1 0 0 2\n"
    "2005 bag d i 6 1 1 0 0 2\n";
// Recruit types 1 to 3.
const std::string kRecruitTable =
    "1 1 street d 1 0 0 0 0 1 0 0\n"
    "2 2 office d 1 0 0 0 0 1 0 0\n"
    "3 3 club d 10 0 0 0 0 1 0 0\n";

// Makes a record at level 1 and skill level 1 without a message, so none of the checks on incoming
// data apply. worn maps a slot to the piece in it, and station 0 means no post.
MyAdviserData adviser(int guid, int adviserId, int titleLevel = 1, std::map<int, int> worn = {},
                      int station = 0) {
    MyAdviserData record = MyAdviserData::create();
    record._guid = guid;
    record._adviserId = adviserId;
    record._level = 1;
    record._titleLevel = titleLevel;
    record._skillLevel = 1;
    record._euqipmentMap = std::move(worn);
    record._mangerBuildingIdx = station;
    return record;
}

class Advisers : public ::testing::Test {
  protected:
    // Writes the tables, then starts the client.
    AdviserManager& start() {
        // The tables have to be in place before startClient, which loads them.
        files.packaged("C_item.t1", kTestItemTable + kEquipmentItems);
        files.packaged("C_manager.t1", kAdviserTable);
        files.packaged("C_skill.t1", kSkillTable);
        files.packaged("C_manager_title.t1", kTitleTable);
        files.packaged("C_equip.t1", kEquipmentTable);
        files.packaged("C_manager_get.t1", kRecruitTable);
        world.startClient();
        // Clears what the start logged, so a later check on the log can't be met or spoiled by it.
        world.log().clear();
        return *AdviserManager::getInstance();
    }

    // The guid list, then each adviser in list order as "guid:adviser Llevel Ttitle Sskill
    // {slot=piece} @ground".
    std::string state() const {
        std::string out;
        for (int guid : advisers._myAdviserGuidTab) {
            const MyAdviserData* a = advisers.getMyAdviserData(guid);
            // Stops at a listed guid that has no record, as there is nothing to print for it; the
            // text then fails the comparison and names the guid.
            if (!a) return out + "[" + std::to_string(guid) + " without a record]";
            out += (out.empty() ? "" : " ") + std::to_string(guid) + ":" + std::to_string(a->_adviserId) +
                   " L" + std::to_string(a->_level) + " T" + std::to_string(a->_titleLevel) + " S" +
                   std::to_string(a->_skillLevel) + " {";
            for (const auto& [slot, piece] : a->_euqipmentMap)
                out += std::to_string(slot) + "=" + std::to_string(piece) + ",";
            out += "} @" + std::to_string(a->_mangerBuildingIdx);
        }
        // Each listed guid was found in the map above, so with no guid listed twice an equal size
        // means that the map holds no record the list lacks.
        if (advisers._myAdviserMap.size() != advisers._myAdviserGuidTab.size())
            out += " [map and list differ]";
        return out;
    }

    // The order of these three members matters: they are initialised from top to bottom, files
    // needs world, and start() uses both.
    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
    AdviserManager& advisers = start();
};

TEST_F(Advisers, NewAdvisersArriveInOrderUnstationedAndUnknownIdsAddNothing) {
    // One good entry, one with numbers sent as text, and entries to be dropped: an unknown adviser
    // id, guid 0, no "MID" and a null. One bad entry must not cost the ones after it, so 30 still
    // arrives. The "IBP" of 6 is not taken over, as a new adviser starts without a post.
    world.deliver(R"({"ActionId":3336,"RE":[
        {"UNIID":12,"MID":10,"LV":1,"TL":1,"SL":1,"EQ":{"1":1005,"2":9999}},
        {"UNIID":"4","MID":"20","LV":3,"TL":2,"SL":1,"EQ":{},"IBP":6},
        {"UNIID":8,"MID":777,"LV":1,"TL":1,"SL":1,"EQ":{}},
        {"UNIID":0,"MID":10,"LV":1,"TL":1,"SL":1},
        {"UNIID":9,"LV":1,"TL":1,"SL":1},
        null,
        {"UNIID":30,"MID":30,"LV":2,"TL":1,"SL":1}]})",
                  3336);
    EXPECT_EQ(state(), "12:10 L1 T1 S1 {1=1005,} @0 4:20 L3 T2 S1 {} @0 30:30 L2 T1 S1 {} @0");
    EXPECT_TRUE(world.log().contains(
        "AdviserManager: equipment 9999 of adviser 12 is not in the equipment table, left off"));
    EXPECT_TRUE(world.log().contains(
        "AdviserManager: adviser 8 of adviser id 777 is not in the adviser table, not kept"));
    EXPECT_TRUE(
        world.log().contains("AdviserManager 3336 RE: an adviser without a whole number \"MID\", skipped"));

    // A guid reported again takes the new record and keeps its place.
    world.deliver(R"({"ActionId":3336,"RE":[{"UNIID":12,"MID":30,"LV":5,"TL":1,"SL":1}]})", 3336);
    // The record is replaced as a whole, so the piece 1005 that adviser 12 wore is gone along with
    // the old id and level.
    EXPECT_EQ(state(), "12:30 L5 T1 S1 {} @0 4:20 L3 T2 S1 {} @0 30:30 L2 T1 S1 {} @0");
    // An "RE" that is no array, or is absent, adds nothing and raises no error in the observer.
    world.deliver(R"({"ActionId":3336,"RE":{"UNIID":13}})", 3336);
    world.deliver(R"({"ActionId":3336})", 3336);
    EXPECT_EQ(advisers._myAdviserMap.size(), 3u);
    EXPECT_FALSE(world.log().contains("Net observer failed"));
}

TEST_F(Advisers, RepliesChangeTheNamedAdviserOnSuccessOnly) {
    // One message and the whole roster expected after it, written in the format of state().
    struct Case {
        const char* message;
        int actionId;
        const char* after;
    };
    // Guids 5, 43, 7 are deliberately not in rising order, so a reply that reorders the list is
    // noticed.
    const char* before =
        "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3";
    // A new piece goes to the slot of its own type: 1007 takes the place of 1005 in slot 1, and
    // 2003 fills the empty slot 2 of adviser 43. A promotion whose "ML" is text still raises the
    // title but removes no copies. Entries that can't be used, such as piece 9999 or slot "x", are
    // passed over while the rest of the same message applies.
    const std::vector<Case> cases = {
        {R"({"ActionId":1009,"ret":1,"UNIID":5})", 1009,
         "5:10 L2 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1009,"ret":0,"UNIID":5})", 1009, before},
        {R"({"ActionId":1009,"ret":1,"UNIID":99})", 1009, before},
        {R"({"ActionId":1009,"ret":1})", 1009, before},
        {R"({"ActionId":1008,"ret":1,"UNIID":"7"})", 1008,
         "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S2 {} @3"},
        {R"({"ActionId":1010,"ret":1,"UNIID":5,"ML":[43]})", 1010,
         "5:10 L1 T2 S1 {1=1005,2=2005,3=3005,4=4005,} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1010,"ret":7,"UNIID":5,"ML":[43]})", 1010, before},
        {R"({"ActionId":1010,"ret":1,"UNIID":5,"ML":"43"})", 1010,
         "5:10 L1 T2 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1016,"ret":1,"UNIID":5,"EQPID":1007})", 1016,
         "5:10 L1 T1 S1 {1=1007,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1016,"ret":1,"UNIID":43,"EQPID":2003})", 1016,
         "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {2=2003,} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1016,"ret":1,"UNIID":5,"EQPID":9999})", 1016, before},
        {R"({"ActionId":1016,"ret":3,"UNIID":5,"EQPID":1007})", 1016, before},
        {R"({"ActionId":1017,"ret":1,"UNIID":5,"EQPID":2005})", 1017,
         "5:10 L1 T1 S1 {1=1005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1018,"ret":1,"UNIID":5})", 1018,
         "5:10 L1 T1 S1 {} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1018,"ret":0,"UNIID":5})", 1018, before},
        // Only the types named change.
        {R"({"ActionId":1019,"ret":1,"UNIID":5,"EQ":{"2":2003}})", 1019,
         "5:10 L1 T1 S1 {1=1005,2=2003,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1019,"ret":1,"UNIID":43,"EQ":{"1":1003,"2":9999,"x":1}})", 1019,
         "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {1=1003,} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1019,"ret":1,"UNIID":5,"EQ":null})", 1019, before},
        // Stationing applies whatever "ret" says; advisers not named keep their ground.
        {R"({"ActionId":1023,"ret":0,"MIB":{"43":5,"99":2}})", 1023,
         "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @5 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1023,"ret":1,"MIB":{"7":0,"5":-2}})", 1023,
         "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 43:10 L1 T1 S1 {} @0 7:20 L1 T1 S1 {} @0"},
        {R"({"ActionId":1023,"ret":1})", 1023, before},
        // A decompose applies on success or without a code, never on a failure.
        {R"({"ActionId":1024,"ret":1,"UNIID":[43,99]})", 1024,
         "5:10 L1 T1 S1 {1=1005,2=2005,3=3005,4=4005,} @0 7:20 L1 T1 S1 {} @3"},
        {R"({"ActionId":1024,"UNIID":[5,7]})", 1024, "43:10 L1 T1 S1 {} @0"},
        {R"({"ActionId":1024,"ret":0,"UNIID":[43]})", 1024, before},
    };
    for (const Case& c : cases) {
        // Rebuilt for each message, so no case depends on what the one before it left.
        advisers.resetMyAdviserData();
        advisers.addAdviser(adviser(5, 10, 1, {{1, 1005}, {2, 2005}, {3, 3005}, {4, 4005}}));
        advisers.addAdviser(adviser(43, 10));
        advisers.addAdviser(adviser(7, 20, 1, {}, 3));
        // Fatal, since every later comparison would mislead if the start state were wrong.
        ASSERT_EQ(state(), before);
        world.deliver(c.message, c.actionId);
        EXPECT_EQ(state(), c.after) << c.message;
    }
    // The log isn't cleared between cases, so these look for lines left by any of them.
    EXPECT_TRUE(world.log().contains(
        "AdviserManager 1016: equipment \"EQPID\" is not in the equipment table, skipped"));
    EXPECT_TRUE(world.log().contains("AdviserManager 1023: adviser 99 is not owned, skipped"));
    EXPECT_TRUE(world.log().contains("AdviserManager 1009: no adviser \"UNIID\", skipped"));
    EXPECT_FALSE(world.log().contains("Net observer failed"));
}

TEST_F(Advisers, RemovedAdvisersLeaveTheBuildingTheyWorkedIn) {
    BuildingManager& registry = *BuildingManager::getInstance();
    // The buildings must exist before the message below, which puts advisers into them.
    registry.initBuildingDatas(1);
    for (int guid : {5, 6, 7, 8}) advisers.addAdviser(adviser(guid, 10));
    // The post is kept on both sides: "MIB" gives each adviser its ground, "BM" gives each
    // building its advisers. Removing an adviser must therefore clean up the building's list too.
    world.deliver(R"({"ActionId":1023,"ret":1,"MIB":{"5":2,"6":2,"7":3,"8":3},"BM":{"2":[5,6],"3":[7,8]}})",
                  1023);
    ASSERT_EQ(registry.getBuildingData2(2)->_adviserGuidTab, (std::vector<int64_t>{5, 6}));

    world.deliver(R"({"ActionId":1024,"ret":1,"UNIID":[5]})", 1024);
    // Adviser 7 is used up as a copy in the promotion of 6, a second way to leave besides
    // dismissal, and has to vacate building 3 just the same.
    world.deliver(R"({"ActionId":1010,"ret":1,"UNIID":6,"ML":[7]})", 1010);
    EXPECT_EQ(registry.getBuildingData2(2)->_adviserGuidTab, (std::vector<int64_t>{6}));
    EXPECT_EQ(registry.getBuildingData2(3)->_adviserGuidTab, (std::vector<int64_t>{8}));
    EXPECT_EQ(advisers.getMyAdviserData(5), nullptr);
    EXPECT_EQ(state(), "6:10 L1 T2 S1 {} @2 8:10 L1 T1 S1 {} @3");
}

TEST_F(Advisers, GuidListIsTheManagersOwnAndChangesInPlace) {
    for (int guid : {30, 10, 20}) advisers.addAdviser(adviser(guid, 10));
    std::vector<int>& list = advisers.getMyAdviserGuidTab();
    // Sorts through the returned reference, which changes the manager's own list from 30, 10, 20
    // to 10, 20, 30.
    std::ranges::sort(list);
    world.deliver(R"({"ActionId":3336,"RE":[{"UNIID":15,"MID":20,"LV":1,"TL":1,"SL":1}]})", 3336);
    world.deliver(R"({"ActionId":1024,"ret":1,"UNIID":[20]})", 1024);
    // A new adviser goes to the end and isn't sorted in, and removing 20 closes the gap without
    // disturbing the others.
    EXPECT_EQ(advisers.getMyAdviserGuidTab(), (std::vector<int>{10, 30, 15}));
    // The same address after adding and removing: whoever holds the reference keeps seeing the
    // current list.
    EXPECT_EQ(&list, &advisers.getMyAdviserGuidTab());
}

TEST_F(Advisers, FreeRecruitEndPointsAreReplacedByEachReport) {
    // Moves the clock off its start, so that an end point stored as bare seconds would differ from
    // now plus seconds.
    world.advance(10);
    const double t = world.clock().now();
    world.deliver(R"({"ActionId":1006,"ret":0,"DCDS":{"3":50}})", 1006);
    // The message gives seconds left, kept as a point in time: now + 50. This report counts in
    // spite of its "ret" of 0.
    EXPECT_EQ(advisers.getFreeRecruitEndTime(3), t + 50);
    EXPECT_FALSE(advisers.CheckFreeRecruitOver());

    // A type the recruit table lacks is logged and left out.
    world.deliver(R"({"ActionId":1012,"ret":1,"DCD":{"1":0,"2":3600,"9":5}})", 1012);
    // With 0 seconds left the end point is now, so the recruit is free at once. Type 3 is gone
    // because a report replaces the whole map and doesn't merge into it.
    EXPECT_EQ(advisers.getFreeRecruitEndTime(1), t);
    EXPECT_EQ(advisers.getFreeRecruitEndTime(2), t + 3600);
    EXPECT_EQ(advisers.getFreeRecruitEndTime(3), std::nullopt);
    EXPECT_EQ(advisers.getFreeRecruitEndTime(9), std::nullopt);
    EXPECT_TRUE(advisers.CheckFreeRecruitOver());
    EXPECT_TRUE(
        world.log().contains("AdviserManager 1012 DCD: recruit type 9 is not in the recruit table, skipped"));

    // Unlike 1006, this reply is judged by its "ret"; otherwise the empty block would wipe both
    // end points.
    world.deliver(R"({"ActionId":1012,"ret":6,"DCD":{}})", 1012);
    EXPECT_EQ(advisers._freeRecruitMap.size(), 2u) << "a failed recruit keeps the end points";
    world.deliver(R"({"ActionId":1006,"DCDS":{"2":100}})", 1006);
    EXPECT_FALSE(advisers.CheckFreeRecruitOver());
    // Half a second before the 100 are up the answer is still no; one second later, at 100.5, it
    // is yes.
    world.advance(99.5);
    EXPECT_FALSE(advisers.CheckFreeRecruitOver());
    world.advance(1);
    EXPECT_TRUE(advisers.CheckFreeRecruitOver());

    world.deliver(R"({"ActionId":1006,"DCDS":[1,2]})", 1006);
    EXPECT_EQ(advisers._freeRecruitMap.size(), 1u) << "a block of the wrong type is skipped";
    // A report without the block clears the map, whereas a block of the wrong type leaves it
    // alone. With no end points nothing counts as over.
    world.deliver(R"({"ActionId":1006,"ret":1})", 1006);
    EXPECT_TRUE(advisers._freeRecruitMap.empty());
    EXPECT_FALSE(advisers.CheckFreeRecruitOver());
}

TEST_F(Advisers, PropertySumOfStationedAdvisers) {
    advisers.addAdviser(adviser(1, 10, 1, {{1, 1005}}, 4));  // property 1: 300 + title 60 + piece 120
    advisers.addAdviser(
        adviser(2, 20, 2, {{2, 2003}}, 7));               // property 2 of its own, a piece of property 1: 50
    advisers.addAdviser(adviser(3, 30, 2, {{1, 1007}}));  // not stationed
    // 300 + 60 + 120 from adviser 1, plus 50 from the piece adviser 2 wears: 530. Adviser 3 would
    // add to this property too but has no post.
    EXPECT_EQ(advisers.getAddPropertyInBuildingByProperty(1), 530);
    EXPECT_EQ(advisers.getAddPropertyInBuildingByProperty(2), 80 + 90);
    EXPECT_EQ(advisers.getAddPropertyInBuildingByProperty(4), 0);

    // A title rank the table lacks adds nothing of its own.
    advisers._myAdviserMap.at(1)._titleLevel = 8;
    // Only the title's 60 drops out, 530 - 60 = 470; base value and piece still count.
    EXPECT_EQ(advisers.getAddPropertyInBuildingByProperty(1), 470);
    EXPECT_TRUE(world.log().contains("MyAdviserData: no title row 8 for adviser 1"));
}

TEST_F(Advisers, SkillBonusForAnIndustry) {
    MyAdviserData clerk = adviser(1, 10);
    EXPECT_EQ(clerk.getIndustryAddtionPercentValue(IndustryType::FARM), 15);
    // Skill 50 raises industry 12 alone, so any other one gets 0 without a log line being asked
    // for.
    EXPECT_EQ(clerk.getIndustryAddtionPercentValue(IndustryType::FACOTRY), 0);
    clerk._skillLevel = 2;
    EXPECT_EQ(clerk.getIndustryAddtionPercentValue(IndustryType::FARM), 15.5);
    clerk._skillLevel = 9;
    // A skill level without a row gives 0 and is logged, while the misuse below, with no industry
    // or no guid, is an assertion.
    EXPECT_EQ(clerk.getIndustryAddtionPercentValue(IndustryType::FARM), 0);
    EXPECT_TRUE(world.log().contains("MyAdviserData: no skill row 50 level 9 for adviser 1"));

    EXPECT_EQ(assertionMessageOf([&] { clerk.getIndustryAddtionPercentValue(IndustryType::INVALID); }),
              "assert:getIndustryAddtionPercentValue of no industry");
    // A record straight from create() has no guid yet, and that is checked even though 12 is a
    // valid industry.
    EXPECT_EQ(assertionMessageOf([] { MyAdviserData::create().getIndustryAddtionPercentValue(12); }),
              "assert:getIndustryAddtionPercentValue of an adviser without a guid");
}

TEST_F(Advisers, BetterEquipmentRules) {
    struct Case {
        std::map<int, double> bag;  // equipment item -> count
        std::map<int, int> worn;
        int station;
        bool better;
    };
    // A piece counts as better only if at least one is held and the adviser has a post; then an
    // empty slot or a higher id of the same type will do. In the last case the better 1007 has a
    // count of 0, and the 1003 that is held is lower than the 1005 worn.
    const std::vector<Case> cases = {
        {{}, {}, 4, false},                    // the bag never held equipment
        {{{1007, 0}}, {}, 4, false},           // only a count of 0
        {{{1007, 1}}, {}, 0, false},           // not stationed
        {{{1003, 1}}, {}, 4, true},            // wears nothing
        {{{1003, 1}}, {{1, 1005}}, 4, false},  // a lower id of the same type
        {{{1007, 1}}, {{1, 1005}}, 4, true},   // a higher id of the same type
        {{{2003, 1}}, {{1, 1005}}, 4, true},   // a type worn empty
        {{{2003, 1}}, {{2, 2005}}, 4, false},
        {{{1007, 0}, {1003, 2}}, {{1, 1005}}, 4, false},
    };
    GameItemManager& bag = *GameItemManager::getInstance();
    for (const Case& c : cases) {
        // Emptied for each case, because an item set to 0 is a case of its own, apart from one
        // that was never held.
        bag.reset();
        for (const auto& [item, count] : c.bag) bag.setItem(item, count);
        advisers.resetMyAdviserData();
        advisers.addAdviser(adviser(6, 10, 1, c.worn, c.station));
        EXPECT_EQ(advisers.checkHaveBetterEquipment(6), c.better)
            << c.bag.size() << " bag items, " << c.worn.size() << " worn, ground " << c.station;
    }
    // A guid nobody owns gives false instead of an assertion.
    EXPECT_FALSE(advisers.checkHaveBetterEquipment(99));
}

TEST_F(Advisers, TitleUpgradeCopiesInAscendingGuid) {
    for (int guid : {9, 4, 17}) advisers.addAdviser(adviser(guid, 10, 1));
    advisers.addAdviser(adviser(2, 10, 2));
    advisers.addAdviser(adviser(3, 20, 1));
    // Arguments are adviser id, title, number wanted and a guid to leave out. Of 9, 4 and 17 the
    // two lowest are taken, in rising order and not in that of arrival; 2 has another title and 3
    // is another adviser.
    EXPECT_EQ(advisers.getAdviserArray(10, 1, 2, 0), (std::vector<int>{4, 9}));
    // Three match and four are wanted, so the answer is nothing at all, not a shorter list a
    // caller might send off.
    EXPECT_EQ(advisers.getAdviserArray(10, 1, 4, 0), std::nullopt);
    // Leaving out 4, the adviser to be promoted in real use, moves the choice on to 9 and 17. That
    // leaves two, so asking for three fails.
    EXPECT_EQ(advisers.getAdviserArray(10, 1, 2, 4), (std::vector<int>{9, 17}));
    EXPECT_EQ(advisers.getAdviserArray(10, 1, 3, 4), std::nullopt);
    EXPECT_EQ(advisers.getBreakAdviserCount(10, 1, 4), 2);
    EXPECT_EQ(advisers.getBreakAdviserCount(10, 2, 0), 1);
    // Asking for no copies, or for copies of adviser id 0, is a caller's mistake and asserts, so
    // it can't be confused with finding none.
    EXPECT_EQ(assertionMessageOf([&] { advisers.getAdviserArray(10, 1, 0, 0); }),
              "assert:getAdviserArray of no advisers");
    EXPECT_EQ(assertionMessageOf([&] { advisers.getBreakAdviserCount(0, 1, 0); }),
              "assert:the duplicates of an adviser need its id and title");
}

}  // namespace
