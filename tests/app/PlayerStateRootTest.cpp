/*
 * Checks what client start-up builds around UserData and what its teardown removes. The tests
 * start a simulated client, then read two sources: the captured log, whose lines show the order of
 * table reads and observer registrations, and the singletons themselves. Server messages are
 * injected with deliver(), and the results are checked straight afterwards, so handlers have to
 * run before deliver() returns. Registration order matters throughout, because several managers
 * listen to the same action and a later observer expects the earlier ones to have applied the
 * message. Tests that need a period write UserData::_period directly instead of delivering a
 * login.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/AchievedManager.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/ChatManager.h"
#include "app/Data/EventManager.h"
#include "app/Data/FriendsManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/RewardManager.h"
#include "app/Data/ShopManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "support/AssertionMessage.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::assertionMessageOf;

// Each registration as the log writes it: (action, sender), in registration order.
std::vector<std::pair<int, std::string>> registrations(const host::CapturingLog& log) {
    // The text has to match the log's wording exactly, including the trailing space, because the
    // number is cut out starting right after it.
    const std::string prefix = "Net_Add_Observer action = ";
    std::vector<std::pair<int, std::string>> out;
    for (const auto& line : log.lines()) {
        // rfind with position 0 can only match at the start of the line, so this is a prefix test
        // and other log lines are skipped.
        if (line.rfind(prefix, 0) != 0) continue;
        size_t comma = line.find(", sender = ");
        // The action is the text between the prefix and the separator, the sender everything after
        // it: "Net_Add_Observer action = 1006, sender = Probe" gives (1006, "Probe"). Every line
        // with the prefix must also carry the separator.
        out.emplace_back(std::stoi(line.substr(prefix.size(), comma - prefix.size())),
                         line.substr(comma + std::string(", sender = ").size()));
    }
    return out;
}

// Filters the registrations down to one action while keeping their order. An owner that registers
// twice for the action appears twice, and an action nobody registered for gives an empty list.
std::vector<std::string> sendersOf(const host::CapturingLog& log, int actionId) {
    std::vector<std::string> senders;
    for (const auto& [action, sender] : registrations(log))
        if (action == actionId) senders.push_back(sender);
    return senders;
}

// An observer registered after start-up, as the main scene and the screens are.
struct Probe : ObserverOwner {
    std::string observerName() const override { return "Probe"; }
};

// The fixture leaves the client stopped and each test calls startClient() itself, because the
// singleton test has to look at the state before the start.
class PlayerStateRoot : public ::testing::Test {
  protected:
    // The item table is put in place here so that it is ready before any test starts the client,
    // which reads its tables during the start.
    PlayerStateRoot() { files.packaged("C_item.t1", testing_world::kTestItemTable); }
    // world must stay declared before files: members are built in declaration order and files is
    // constructed from world.
    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
};

TEST_F(PlayerStateRoot, StartOrderTablesThenManagersThenTheRootsHandlers) {
    world.startClient();
    const auto& lines = world.log().lines();
    // The read of C_var.t1 marks the end of the table reading. If no line matches, the index
    // equals lines.size() and the assertion below ends the test.
    auto lastTableRead =
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& l) { return l.rfind("getDataSourceString C_var.t1", 0) == 0; }) -
        lines.begin();
    ASSERT_LT(lastTableRead, lines.size());
    size_t firstTableRead = 0;
    while (firstTableRead < lines.size() && lines[firstTableRead].rfind("getDataSourceString ", 0) != 0)
        ++firstTableRead;
    auto firstObserver =
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& l) { return l.rfind("Net_Add_Observer", 0) == 0; }) -
        lines.begin();
    // This has to be an ASSERT, since the next line indexes the log with firstTableRead.
    ASSERT_LT(firstTableRead, lines.size());
    EXPECT_NE(lines[firstTableRead].find("C_ground.t1"), std::string::npos) << lines[firstTableRead];
    EXPECT_LT(lastTableRead, firstObserver) << "every table is read before any manager subscribes";

    // Each manager subscribes its actions in its own order, the managers one after another.
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"AdviserManager", {3336, 1009, 1010, 1008, 1016, 1017, 1018, 1019, 1012, 1006, 1023, 1024}},
        {"GameItemManager", {3333}},
        {"TechManager", {1006, 3334, 1027}},
        {"BuildingManager", {1023, 1025}},
        {"EventManager", {1030}},
        {"ShopManager", {3337, 3362, 1006}},
        {"QuestManager", {3338, 1026, 3340, 1028}},
        {"RewardManager", {3333}},
        {"UnionManager", {1301, 1306, 1302, 1309, 3347, 3343, 1308, 1313, 1305, 3345, 1310,
                          1311, 3346, 1315, 1316, 1317, 1006, 1318, 1320, 1303, 3342, 3344}},
        {"AchievedManager", {1029}},
        {"FriendsManager", {1202, 1203, 1210, 1204, 1206, 1207, 1209, 1208, 3348, 3341, 3339, 1201}},
        {"ChatManager", {2000, 2002, 2004, 3355, 3356, 3358}},
        {"UserData", {1001, 1005, 3333, 1003, 1004, 3335, 1013, 1014, 1022, 3330}},
    };
    // Consecutive registrations by the same sender are folded into one group, so (3336,
    // AdviserManager), (1009, AdviserManager), (3333, GameItemManager) becomes two groups. A
    // manager that subscribed again after another one had started would open a second group and
    // fail the comparison, which is how interleaving is detected.
    std::vector<std::pair<std::string, std::vector<int>>> actual;
    for (const auto& [action, sender] : registrations(world.log())) {
        // The empty() test comes first because back() may not be called on an empty vector.
        if (actual.empty() || actual.back().first != sender) actual.push_back({sender, {}});
        actual.back().second.push_back(action);
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(PlayerStateRoot, SharedActionsReachTheManagersInStartOrderBeforeLaterObservers) {
    world.startClient();
    Probe probe;
    std::vector<std::string> seen;
    // The probe registers after the start and is therefore last in the chain for 3333. Its checks
    // run inside the delivery, so they prove that the managers have finished by then, not merely
    // that they finish eventually.
    Net_Add_Observer(
        &probe,
        [&](const MessageEvent&) {
            seen.push_back("3333");
            // The bag, the reward lists and the root have all applied the push.
            EXPECT_EQ(GameItemManager::getInstance()->getItemCount(101), 40);
            EXPECT_EQ(GameItemManager::getInstance()->_itemGetRecordMap.at(101), 40);
            EXPECT_NE(RewardManager::getInstance()->getDropItemTab(1029), nullptr);
        },
        K_SOCKET_CHANGE_BAG_ITEM);
    // The 1006 reply delivered below carries MCD 30, and the shop has to hold it as an end time,
    // the current clock plus 30, before the probe runs.
    Net_Add_Observer(
        &probe,
        [&](const MessageEvent&) {
            seen.push_back("1006");
            EXPECT_EQ(ShopManager::getInstance()->getMonthCardEndTimePoint(), world.clock().now() + 30);
        },
        K_SOCKET_GET_WORKING_TECH_BUILDING);
    Net_Add_Observer(
        &probe, [&](const MessageEvent&) { seen.push_back("1023"); }, K_SOCKET_EMPLOY_ADVISER);

    // These lists are the start order of the managers restricted to one action, with Probe at the
    // end. Changing the order in which managers start changes them too.
    EXPECT_EQ(
        sendersOf(world.log(), 1006),
        (std::vector<std::string>{"AdviserManager", "TechManager", "ShopManager", "UnionManager", "Probe"}));
    EXPECT_EQ(sendersOf(world.log(), 1023),
              (std::vector<std::string>{"AdviserManager", "BuildingManager", "Probe"}));
    EXPECT_EQ(sendersOf(world.log(), 3333),
              (std::vector<std::string>{"GameItemManager", "RewardManager", "UserData", "Probe"}));

    world.deliver(testing_world::BagChangeBuilder(1029).gain(101, 40).text(), 3333);
    world.deliver(R"({"ActionId":1006,"ret":1,"MCD":30})", 1006);
    world.deliver(R"({"ActionId":1023,"ret":1})", 1023);
    // One entry per delivery shows that the probe was called exactly once for each message.
    EXPECT_EQ(seen, (std::vector<std::string>{"3333", "1006", "1023"}));
}

TEST_F(PlayerStateRoot, SingletonsBeforeTheRootAndAfterItsTeardown) {
    // The bag, the ground registry and the street events are made by the root alone.
    EXPECT_EQ(GameItemManager::getInstance(), nullptr);
    EXPECT_EQ(BuildingManager::getInstance(), nullptr);
    EXPECT_EQ(EventManager::getInstance(), nullptr);
    // Passing the functions unevaluated lets assertionMessageOf make the call itself and return
    // the text of the assertion it raises.
    EXPECT_EQ(assertionMessageOf(GameItemManager::destroyInstance),
              "assert:destroyInstance without an instance");
    EXPECT_EQ(assertionMessageOf(UserData::getInstance), "assert:UserData does not exist yet");
    // The others come into being on first use.
    EXPECT_NE(ShopManager::getInstance(), nullptr);
    EXPECT_NE(RewardManager::getInstance(), nullptr);
    // No UserData exists at this point, yet the call still removes the ShopManager that the lines
    // above brought into being.
    UserData::destroyInstance();
    EXPECT_FALSE(ShopManager::hasInstance());

    world.startClient();
    UserData* root = UserData::getInstance();
    // The root's pointers and the singletons must be the same objects, otherwise code using one
    // route would miss changes made through the other.
    EXPECT_EQ(root->_gameItemManger, GameItemManager::getInstance());
    EXPECT_EQ(root->_shopManger, ShopManager::getInstance());
    EXPECT_EQ(assertionMessageOf(UserData::create), "assert:a second UserData is created");
    EXPECT_EQ(assertionMessageOf(ShopManager::create), "assert:a second ShopManager is created");

    UserData::destroyInstance();
    EXPECT_FALSE(UserData::hasInstance());
    // The actions mix ones with a single subscriber, such as 2000 for ChatManager, and shared ones
    // such as 1006. A count above zero would mean a handler outlived the teardown and would still
    // be reached by later messages.
    for (int action : {1001, 1006, 1023, 3333, 3330, 2000})
        EXPECT_EQ(ObserverRegistry::observerCount(action), 0u);
    EXPECT_EQ(GroundConfigManager::getInstance(), nullptr);
    EXPECT_EQ(GlobalValueSheetManager::getInstance(), nullptr);
    for (bool exists :
         {GameItemManager::hasInstance(), AdviserManager::hasInstance(), TechManager::hasInstance(),
          QuestManager::hasInstance(), UnionManager::hasInstance(), AchievedManager::hasInstance(),
          FriendsManager::hasInstance(), ChatManager::hasInstance()})
        EXPECT_FALSE(exists);

    // A fresh start after the teardown is a new world: an empty bag, one observer chain.
    world.startClient();
    // Three are GameItemManager, RewardManager and UserData. Handlers left over from the first
    // start would raise the count.
    EXPECT_EQ(ObserverRegistry::observerCount(3333), 3u);
    EXPECT_TRUE(GameItemManager::getInstance()->getAllMyItem().empty());
}

TEST_F(PlayerStateRoot, PlayerValuesBeforeAndAfterThePeriodIsKnown) {
    world.startClient();
    UserData* root = UserData::getInstance();
    EXPECT_EQ(root->getPlayerLevel(), 19);
    EXPECT_EQ(root->getHeart(), 0);
    EXPECT_EQ(root->getCoin(), 0);
    EXPECT_EQ(root->getDiamond(), 0);
    EXPECT_FALSE(root->isAccBuildingCD());
    // getMapSize() fails with the same message as getPeriod(), since the map size depends on the
    // period. The level and the currencies can be read earlier.
    EXPECT_EQ(assertionMessageOf([&] { root->getPeriod(); }),
              "assert:the period is not known before the login snapshot");
    EXPECT_EQ(assertionMessageOf([&] { root->getMapSize(); }),
              "assert:the period is not known before the login snapshot");

    // Coins and diamonds have no separate store to fill here: setting the bag items is enough for
    // getCoin() and getDiamond() to report them.
    GameItemManager::getInstance()->setItem(ItemType::COIN, 1200);
    GameItemManager::getInstance()->setItem(ItemType::DIAMOND, 35);
    EXPECT_EQ(root->getCoin(), 1200);
    EXPECT_EQ(root->getDiamond(), 35);

    // The width stays at 750 while the height grows by 250 with each period.
    const std::map<int, MapSize> sizes = {{1, {750, 2000}}, {2, {750, 2250}}, {3, {750, 2500}}};
    for (const auto& [period, size] : sizes) {
        root->_period = period;
        EXPECT_EQ(root->getPeriod(), period);
        EXPECT_EQ(root->getMapSize(), size) << "period " << period;
    }
    // A period beyond the known maps gets the largest one rather than stopping the app.
    root->_period = 4;
    EXPECT_EQ(root->getMapSize(), (MapSize{750, 2500}));
    // The message is expected as the very last log line, so nothing that logs may come between the
    // getMapSize() call and this check.
    EXPECT_EQ(world.log().lines().back(), "getMapSize: no map size for period 4, the largest is used");
}

TEST_F(PlayerStateRoot, SystemOpeningFollowsThePlayersPeriod) {
    world.startClient();
    UserData* root = UserData::getInstance();
    const auto* opening = SystemOpenSheetManager::getInstance();
    // The same opening pointer is used for both periods, so the rule must look up the player's
    // period on each call.
    root->_period = 1;
    // The optional has to be checked with ASSERT, because the next line dereferences it and an
    // empty optional may not be dereferenced.
    ASSERT_TRUE(opening->getSystemOpenTips(ESystemType::ESystem_Union).has_value());
    EXPECT_NE(opening->getSystemOpenTips(ESystemType::ESystem_Union)->find("需要时代2开放"), std::string::npos);
    root->_period = 2;
    EXPECT_FALSE(opening->getSystemOpenTips(ESystemType::ESystem_Union).has_value());
}

}  // namespace
