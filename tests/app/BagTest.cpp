/*
 * Checks the bag's counts, production figures and obtained totals in two ways: by calling the
 * manager directly, and by delivering bag-change messages that reach it through the client's
 * network path. The bag is a singleton, so tests that run several cases reset it and seed known
 * amounts before each one. Expected maps are compared whole, so an item that appears without being
 * expected fails a case just as a wrong count does. Messages carry gains in RE, consumption in CO,
 * final counts in GI and production in PD.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Data/GameItemManager.h"
#include "support/AssertionMessage.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::assertionMessageOf;
using testing_world::BagChangeBuilder;
using Json = nlohmann::ordered_json;

// Every count in the bag by item id, whatever its kind.
std::map<int, double> countsOf(const GameItemManager& bag) {
    // Flattening drops the kind. If one id sat under two kinds, the later kind in the iteration
    // would overwrite the earlier, so tests about kinds look at getItemMapByType instead.
    std::map<int, double> counts;
    for (const auto& [kind, items] : bag.getAllMyItem())
        for (const auto& [id, count] : items) counts[id] = count;
    return counts;
}

class Bag : public testing_world::ClientFixture {
  protected:
    // Base classes are constructed before members, so the instance is fetched once the client
    // fixture is up.
    GameItemManager& bag = *GameItemManager::getInstance();
};

TEST_F(Bag, KindRuleKeepsOneEntryPerItemUnderTheTablesKind) {
    // No kind is passed, so the item table supplies it: 101 is filed under EItem_Special.
    bag.addItem(101, 2.4);
    EXPECT_EQ(bag.getItemMapByType(EItemType::EItem_Special), (GameItemManager::ItemCountMap{{101, 2.4}}));

    // A kind given in error is corrected to the table's, so later changes meet the same entry.
    bag.setItem(201, 5, EItemType::EItem_Common);
    // The correction is logged rather than asserted, so a wrong kind does not stop the caller.
    EXPECT_TRUE(world.log().contains(
        "GameItemManager: item 201 given as kind 4, kept under the item table's kind 3"));
    // A kind that holds nothing gives an empty result that tests false, not an empty map.
    EXPECT_FALSE(bag.getItemMapByType(EItemType::EItem_Common));
    // The add meets the entry stored above under the table's kind, 5 + 1 = 6. Had the given kind
    // been kept, the two changes would sit in separate entries.
    bag.addItem(201, 1);
    EXPECT_EQ(bag.getItemCount(201), 6);

    // An item the table lacks is kept under the kind given, and counts as none.
    bag.setItem(888, 3, EItemType::EItem_Gift);
    EXPECT_EQ(bag.getItemMapByType(EItemType::EItem_Gift), (GameItemManager::ItemCountMap{{888, 3}}));
    EXPECT_EQ(bag.getItemCount(888), 0);
    // The text overload reads the id from the string, and text that is no id counts as 0 instead
    // of asserting.
    EXPECT_EQ(bag.getItemCount("201"), 6);
    EXPECT_EQ(bag.getItemCount("abc"), 0);
}

TEST_F(Bag, ProgrammingErrorsOfCallersAssert) {
    // The calls are stored unrun, so each can be made inside assertionMessageOf, which hands back
    // the assertion's text for comparison.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { bag.setItem(0, 1); }, "item id 不能为0"},
        {[&] { bag.addItem(-3, 1); }, "item id 不能为0"},
        {[&] { bag.setItem(101, 1, 0); }, "itemType不能为0"},  // a kind of 0 does not fall back
        {[&] { bag.addItem(888, 1); }, "itemType不能为0"},  // no kind and none in the table
        {[&] { bag.addItem(9, 1); }, "itemType不能为0"},  // the table's kind is 0
        {[&] { bag.setProduce(0, 1); }, "item id 不能为0"},
        {[&] { bag.getProduce(0); }, "item id 不能为0"},
    };
    for (const auto& [call, message] : cases) EXPECT_EQ(assertionMessageOf(call), "assert:" + message);
    // The checks come before the write: after seven refused calls no entry has been left behind.
    EXPECT_TRUE(bag.getAllMyItem().empty());
}

TEST_F(Bag, CountsMapsCopiesAndReset) {
    EXPECT_EQ(bag.getItemCount(101), 0);
    EXPECT_FALSE(bag.getItemMapByType(EItemType::EItem_Gift));
    bag.setItem(7, 1);
    bag.addItem(7, -1);
    EXPECT_EQ(bag.getItemMapByType(EItemType::EItem_Gift), (GameItemManager::ItemCountMap{{7, 0}}))
        << "a used-up item stays listed";
    // Item 5 has no entry yet, so the add starts from 0 and stores -2.
    bag.addItem(5, -2);
    EXPECT_EQ(bag.getItemCount(5), -2) << "nothing clamps";

    // Writing 99 into the copy must not show in the manager, whose count of item 7 is still 0.
    auto copy = bag.getAllMyItem();
    copy[EItemType::EItem_Gift][7] = 99;
    EXPECT_EQ(bag.getItemCount(7), 0);

    EXPECT_EQ(bag.getProduce(101), 0);
    bag.setProduce(101, 15);
    // The obtained total is set before the reset so that its survival can be told apart from a
    // total never recorded.
    bag.addItemGetRecord(101, 4);
    bag.reset();
    EXPECT_TRUE(bag.getAllMyItem().empty());
    EXPECT_EQ(bag.getProduce(101), 0);
    EXPECT_EQ(bag._itemGetRecordMap.at(101), 4) << "the obtained totals stay";
}

struct BagChangeCase {
    const char* name;
    BagChangeBuilder change;
    std::map<int, double> counts;   // expected bag counts afterwards
    std::map<int, double> produce;  // expected production afterwards
};

// Consumption is subtracted, while final counts and production figures replace what was there. In
// the second case 100 coins less 30 leave 70, wood is set to 8 whatever it was, and food
// production goes from 10 to 12.
TEST_F(Bag, BagChangeAppliesGainsConsumptionFinalCountsAndProduction) {
    // Every case starts from the same bag: 100 coins, 50 food, 20 wood; food and wood produce.
    const std::vector<BagChangeCase> cases = {
        {"gains only, other blocks null",
         BagChangeBuilder(6666).gain(301, 444).block("CO", nullptr).block("GI", nullptr).block("PD", nullptr),
         {{2, 100}, {101, 50}, {201, 20}, {301, 444}},
         {{101, 10}, {201, 5}}},
        {"consumption with gains null still applies the final counts and production",
         BagChangeBuilder(1021).block("RE", nullptr).consume(2, 30).finalCount(3, 201, 8).produce(101, 12),
         {{2, 70}, {101, 50}, {201, 8}},
         {{101, 12}, {201, 5}}},
        {"final counts under kind 0 are ignored",
         BagChangeBuilder(1020).finalCount(0, 101, 1).finalCount(3, 201, 2),
         {{2, 100}, {101, 50}, {201, 2}},
         {{101, 10}, {201, 5}}},
        {"a gain and a final count of one item end at the final count",
         BagChangeBuilder(1026).gain(101, 10).finalCount(3, 101, 75),
         {{2, 100}, {101, 75}, {201, 20}},
         {{101, 10}, {201, 5}}},
        {"fractions are kept",
         BagChangeBuilder(1014).gain(101, 0.4).consume(201, 2.5).produce(201, 0.2),
         {{2, 100}, {101, 50.4}, {201, 17.5}},
         {{101, 10}, {201, 0.2}}},
        {"a final count under another kind than the table's lands on the table's entry",
         BagChangeBuilder(1028).finalCount(4, 101, 9),
         {{2, 100}, {101, 9}, {201, 20}},
         {{101, 10}, {201, 5}}},
        {"ids of 0 or less are left out",
         BagChangeBuilder(1030).gain(0, 5).consume(-1, 5).produce(0, 3),
         {{2, 100}, {101, 50}, {201, 20}},
         {{101, 10}, {201, 5}}},
    };
    for (const BagChangeCase& c : cases) {
        // The reset clears counts and production left by the previous case. Obtained totals
        // survive it and pile up from case to case, which is why they are not compared here.
        bag.reset();
        bag.setItem(2, 100);
        bag.setItem(101, 50);
        bag.setItem(201, 20);
        bag.setProduce(101, 10);
        bag.setProduce(201, 5);
        push(c.change);
        // Map equality compares doubles exactly, with no tolerance, so a new fractional case needs
        // figures whose arithmetic lands on the written literal.
        EXPECT_EQ(countsOf(bag), c.counts) << c.name;
        EXPECT_EQ(bag._myProduceMap, c.produce) << c.name;
    }
}

// The total of 101 starts at 5 and gains 10, giving 15. Consuming 4 lowers the count in the bag
// but not the total. In the second message the gain is added after the null block and still
// arrives, giving item 1 its total of 1.
TEST_F(Bag, GainsAddToTheObtainedTotals) {
    bag.addItemGetRecord(101, 5);
    push(BagChangeBuilder(1029).gain(101, 10).gain(2, 3).consume(101, 4));
    push(BagChangeBuilder(1029).block("RE", nullptr).gain(1, 1));
    EXPECT_EQ(bag._itemGetRecordMap, (GameItemManager::ItemCountMap{{1, 1}, {2, 3}, {101, 15}}));
}

// Bad entries are skipped one by one, so valid neighbours in the same block still count: with
// "abc" for 101 and 3 for 201, the bag goes from 50 and 20 to 50 and 23. An item whose table kind
// is 0, such as 9, is treated like one the table lacks. Numeric text is accepted with its sign, so
// consuming "-2" raises 20 to 22.
TEST_F(Bag, MalformedBagChangesApplyOnlyTheirValidEntries) {
    struct Case {
        const char* name;
        Json push;
        std::map<int, double> counts;
        std::vector<std::string> logLines;
    };
    const std::vector<Case> cases = {
        {"strings and unknown ids among the gains",
         {{"ActionId", 3333},
          {"ACT", 1029},
          {"RE", {{"101", "abc"}, {"201", 3}, {"xyz", 1}, {"888", 2}, {"9", 1}}}},
         {{101, 50}, {201, 23}},
         {"UserData 3333 RE: \"101\" skipped, its value is not a number",
          "UserData 3333 RE: \"xyz\" skipped, its key is not an id",
          "UserData 3333 RE: item 888 is not in the item table, skipped",
          "UserData 3333 RE: item 9 is not in the item table, skipped"}},
        {"numbers sent as text count",
         {{"ActionId", 3333}, {"ACT", "1029"}, {"RE", {{"101", "12.5"}}}, {"CO", {{"201", "-2"}}}},
         {{101, 62.5}, {201, 22}},
         {"onSocketChangeBagItem ACT = 1029"}},
        {"blocks of the wrong type and null entries",
         {{"ActionId", 3333},
          {"ACT", 1020},
          {"RE", "lots"},
          {"CO", Json::array({1, 2})},
          {"GI", {{"3", "oops"}, {"2", {{"2", nullptr}}}, {"4", nullptr}}},
          {"PD", {{"101", Json::object()}}}},
         {{101, 50}, {201, 20}},
         {"UserData 3333 RE: not an object, skipped", "UserData 3333 CO: not an object, skipped",
          "UserData 3333 GI: \"3\" skipped, its value is not an object",
          "UserData 3333 GI: \"2\" skipped, its value is not a number",
          "UserData 3333 PD: \"101\" skipped, its value is not a number"}},
        {"no causing action",
         {{"ActionId", 3333}, {"RE", {{"101", 1}}}},
         {{101, 51}, {201, 20}},
         {"onSocketChangeBagItem ACT = none",
          "RewardManager 3333: no causing action \"ACT\", drop list not stored"}},
    };
    for (const Case& c : cases) {
        bag.reset();
        bag.setItem(101, 50);
        bag.setItem(201, 20);
        // Without this, a line logged by an earlier case could satisfy the checks of a later one.
        world.log().clear();
        // The raw text is delivered, so parsing is exercised along with the bag's own handling.
        world.deliver(c.push.dump(), 3333);
        EXPECT_EQ(countsOf(bag), c.counts) << c.name;
        for (const std::string& line : c.logLines)
            EXPECT_TRUE(world.log().contains(line)) << c.name << ": " << line;
        // Bad input has to be handled entry by entry; an observer that gave up on the message
        // would leave this line in the log.
        EXPECT_FALSE(world.log().contains("Net observer failed")) << c.name;
    }

    // A text that is not JSON reaches no observer and changes nothing.
    world.deliver("{\"ActionId\":3333,\"RE\":{\"101\":5", 3333);
    // The bag still holds the last case's 50 + 1. Had the cut-off message been applied, its gain
    // of 5 would give 56.
    EXPECT_EQ(bag.getItemCount(101), 51);
    EXPECT_TRUE(world.log().contains(
        "__TCPRequestReceived: the message of action 3333 is not a JSON object, dropped"));
}

}  // namespace
