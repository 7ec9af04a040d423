/*
 * Fills a request field by field on the shared writer, sends it through the net manager and reads
 * it back from the test world's list of sent requests. The writer is one shared instance whose
 * fields stay until they are reset, so each test resets it before its first write.
 */
#include <gtest/gtest.h>

#include "host/NetManager.h"
#include "host/RequestWriter.h"
#include "support/TestWorld.h"

namespace {

TEST(RequestWriter, KeepsFieldOrderAndKinds) {
    testing_world::TestWorld world;
    host::RequestWriter::resetData();
    auto* w = host::RequestWriter::getInstance();
    w->writeInt32("POS", 5);
    w->writeString("GUIDS", "[1,2]");
    // The lowest 32-bit value is reached by subtraction, because 2147483648 does not fit a 32-bit
    // int and so cannot be written and then negated as one.
    w->writeInt32("NEG", -2147483647 - 1);
    w->writeInt32("ActionId", 1003);
    host::NetManager::getInstance()->requestSendData();
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"POS=5", "GUIDS=\"[1,2]\"", "NEG=-2147483648", "ActionId=1003"}));
    EXPECT_EQ(world.sent()[0].actionId(), 1003);
    EXPECT_EQ(world.sent()[0].toJson(), R"([["POS",5],["GUIDS","[1,2]"],["NEG",-2147483648],["ActionId",1003]])");
}

TEST(RequestWriter, ResetStartsTheNextRequestEmpty) {
    testing_world::TestWorld world;
    auto* w = host::RequestWriter::getInstance();
    host::RequestWriter::resetData();
    w->writeInt32("A", 1);
    host::NetManager::getInstance()->requestSendData();
    host::RequestWriter::resetData();
    w->writeInt32("ActionId", 1002);
    host::NetManager::getInstance()->requestSendData();
    ASSERT_EQ(world.sent().size(), 2u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[1]), (std::vector<std::string>{"ActionId=1002"}));
}

TEST(RecordingTransport, SendsNothingBack) {
    testing_world::TestWorld world;
    host::RequestWriter::resetData();
    host::RequestWriter::getInstance()->writeInt32("ActionId", 1002);
    host::NetManager::getInstance()->requestSendData();
    // The frames give a reply time to show up, so the missing log entry means that none came.
    world.frames(3);
    EXPECT_EQ(world.sent().size(), 1u);
    EXPECT_FALSE(world.log().contains("__TCPRequestReceived"));
}

}  // namespace
