/*
 * Sends bag-change pushes and checks the gains kept from them, once per action id and once for the
 * latest push whatever its action. A push with readable gains replaces the list of its own action
 * and leaves those of other actions alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Data/RewardManager.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;

class RewardList : public testing_world::ClientFixture {
  protected:
    const RewardManager& rewards = *RewardManager::getInstance();
};

TEST_F(RewardList, KeepsThePositiveGainsOfTheLatestPushPerActionInAscendingId) {
    EXPECT_EQ(rewards.getDropItemTab(1029), nullptr);
    // Zero and negative counts are dropped and the rest is sorted by id, not by arrival: 5, 2, 1,
    // 101 becomes {1, 7}, {5, 3}.
    push(BagChangeBuilder(1029).gain(5, 3).gain(2, 0).gain(1, 7).gain(101, -4));
    const std::vector<ItemPair> first = {{1, 7}, {5, 3}};
    ASSERT_NE(rewards.getDropItemTab(1029), nullptr);
    EXPECT_EQ(*rewards.getDropItemTab(1029), first);
    EXPECT_EQ(rewards._rewardItemTab, first);
    EXPECT_EQ(*rewards.getDropItemTab(1029), first) << "reading leaves the list";

    push(BagChangeBuilder(1028).gain(301, 0.5));
    push(BagChangeBuilder(1029).gain(201, 2));
    EXPECT_EQ(*rewards.getDropItemTab(1029), (std::vector<ItemPair>{{201, 2}}))
        << "replaced by the next push";
    EXPECT_EQ(*rewards.getDropItemTab(1028), (std::vector<ItemPair>{{301, 0.5}}));
    EXPECT_EQ(rewards._rewardItemTab, (std::vector<ItemPair>{{201, 2}}));

    // Without gains, or with gains that do not read, the earlier list stays.
    push(BagChangeBuilder(1029).block("RE", nullptr).consume(2, 5));
    push(BagChangeBuilder(1029).consume(2, 5));
    push(BagChangeBuilder(1029).block("RE", "x"));
    EXPECT_EQ(*rewards.getDropItemTab(1029), (std::vector<ItemPair>{{201, 2}}));
    EXPECT_TRUE(world.log().contains(
        "RewardManager 3333: \"RE\" is not an object, drop list of 1029 left as it was"));

    // Gains whose counts are all 0 still replace the list: the action brought nothing this time.
    push(BagChangeBuilder(1029).gain(2, 0));
    // Empty but not null: null is what an action without any gains so far returns.
    EXPECT_TRUE(rewards.getDropItemTab(1029)->empty());
}

}  // namespace
