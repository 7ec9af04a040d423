#include <gtest/gtest.h>

#include <fstream>

#include "host/KeyValueStore.h"
#include "support/TestWorld.h"

namespace {

TEST(KeyValueStore, MissingKeyReadsZeroAndFlushSurvivesReload) {
    testing_world::TestWorld world;
    auto& store = host::KeyValueStore::getInstance();
    EXPECT_EQ(store.getIntegerForKey("eventHappenId7"), 0);
    store.setIntegerForKey("eventHappenId7", 1700000123);
    store.setIntegerForKey("big", 1LL << 40);
    store.flush();
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("eventHappenId7"), 1700000123);
    EXPECT_EQ(store.getIntegerForKey("big"), 1LL << 40);
}

TEST(KeyValueStore, UnflushedValuesAreLostButFlushedOnesStay) {
    testing_world::TestWorld world;
    auto& store = host::KeyValueStore::getInstance();
    store.setIntegerForKey("a", 1);
    store.flush();
    store.setIntegerForKey("a", 2);
    store.reload();  // as after a crash
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
}

TEST(KeyValueStore, CorruptOrTruncatedFileReadsEmptyWithALogLine) {
    for (const char* content : {"{\"a\": 1, \"b\"", "garbage", "[1,2]", ""}) {
        testing_world::TestWorld world;
        auto& store = host::KeyValueStore::getInstance();
        std::ofstream(store.filePath(), std::ios::trunc) << content;
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("a"), 0) << content;
        EXPECT_TRUE(world.log().contains("is corrupt")) << content;
    }
}

TEST(KeyValueStore, NonIntegerValuesAreSkipped) {
    testing_world::TestWorld world;
    auto& store = host::KeyValueStore::getInstance();
    std::ofstream(store.filePath(), std::ios::trunc) << R"({"a": 5, "b": "x", "c": 1.5})";
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("a"), 5);
    EXPECT_EQ(store.getIntegerForKey("b"), 0);
    EXPECT_EQ(store.getIntegerForKey("c"), 0);
}

}  // namespace
