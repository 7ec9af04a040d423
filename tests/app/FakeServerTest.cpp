/*
 * Pins down when the test world's fake server answers. An answer is queued under an action id and
 * used by a request for that action. Requests made inside an observer are answered once that
 * observer has returned, within the same delivery, while a request made outside any message waits
 * for the next frame. The observers write into a shared list, so the order of its entries is the
 * evidence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/GameNetManager.h"
#include "app/ObserverRegistry.h"
#include "support/MessageBuilders.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

struct Listener : ObserverOwner {};

TEST(FakeServer, AnswersArriveAfterTheCallbackThatAsked) {
    testing_world::TestWorld world;
    // One queued answer may hold several messages: the request for 1006 brings the bag change 3333
    // first, then 1006 itself.
    world.server().answer(K_SOCKET_GET_WORKING_TECH_BUILDING,
                          {{K_SOCKET_CHANGE_BAG_ITEM, testing_world::BagChangeBuilder(1006).text()},
                           {K_SOCKET_GET_WORKING_TECH_BUILDING, R"({"ActionId":1006,"ret":1})"}});
    world.server().answer(K_SOCKET_GET_CLICK_FETCH_INFO, R"({"ActionId":1013,"CN":{}})");

    Listener client;
    std::vector<std::string> events;
    Net_Add_Observer(
        &client,
        [&](const MessageEvent&) {
            GameNetManager::getInstance()->requestGetWorkingTechCD();
            events.push_back("sent 1006");
            GameNetManager::getInstance()->requestGetClickFetchInfo();
            events.push_back("1001 done");
        },
        K_SOCKET_SHAKEHAND_GAME);
    // The action is captured by value because the loop variable is gone by the time the callbacks
    // run.
    for (int action :
         {K_SOCKET_CHANGE_BAG_ITEM, K_SOCKET_GET_WORKING_TECH_BUILDING, K_SOCKET_GET_CLICK_FETCH_INFO})
        Net_Add_Observer(
            &client, [&, action](const MessageEvent&) { events.push_back(std::to_string(action)); }, action);

    world.deliver(testing_world::LoginSnapshotBuilder().text(), K_SOCKET_SHAKEHAND_GAME);
    EXPECT_EQ(events, (std::vector<std::string>{"sent 1006", "1001 done", "3333", "1006", "1013"}));
    EXPECT_EQ(world.sentActions(), (std::vector<int>{1006, 1013}));
    EXPECT_EQ(world.server().unusedAnswers(), 0u);

    // A request without an answer queued stays unanswered; one sent outside any message is answered
    // with the next frame.
    events.clear();
    GameNetManager::getInstance()->requestGetClickFetchInfo();
    world.server().answer(K_SOCKET_GET_CLICK_FETCH_INFO, R"({"ActionId":1013,"CN":{}})");
    GameNetManager::getInstance()->requestGetClickFetchInfo();
    // Two requests went out but one answer was queued, and it is held back until a frame runs.
    EXPECT_TRUE(events.empty());
    world.frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1013"}));
    EXPECT_EQ(testing_world::fieldsOf(world.sent().back()), (std::vector<std::string>{"ActionId=1013"}));
}

// Each 1002 makes the observer queue another answer and ask again, which would never end by
// itself, so the delivery has to stop with a runtime_error.
TEST(FakeServer, AnswersThatKeepAskingAreStopped) {
    testing_world::TestWorld world;
    Listener client;
    Net_Add_Observer(
        &client,
        [&](const MessageEvent&) {
            world.server().answer(K_SOCKET_SYNC_RESOURCE, R"({"ActionId":1002,"ret":1})");
            GameNetManager::getInstance()->requestSyncResource();
        },
        K_SOCKET_SYNC_RESOURCE);
    EXPECT_THROW(world.deliver(R"({"ActionId":1002,"ret":1})", K_SOCKET_SYNC_RESOURCE), std::runtime_error);
}

}  // namespace
