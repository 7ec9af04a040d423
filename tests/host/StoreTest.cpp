/*
 * Checks that the integer store keeps its file whole through restarts, damage, failing writes and
 * killed processes. Values are set in memory, flush() writes them out as one JSON object, and
 * reload() goes back to what the file holds, which is how the tests play a restart. The file lies
 * in the writable folder that FileUtils reports, so changing that folder moves the store too.
 * Several tests plant a damaged or leftover file, reload, then look at the values, the folder and
 * the log. The last one forks real processes that flush without end and kills them.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/FileUtils.h"
#include "host/KeyValueStore.h"
#include "support/TestWorld.h"

namespace {

TEST(KeyValueStore, MissingKeyReadsZeroAndFlushSurvivesReload) {
    testing_world::TestWorld world;
    auto& store = host::KeyValueStore::getInstance();
    // A missing key reads as 0, so a caller cannot tell it from a stored 0.
    EXPECT_EQ(store.getIntegerForKey("eventHappenId7"), 0);
    store.setIntegerForKey("eventHappenId7", 1700000123);
    // 1LL << 40 is 1099511627776, which does not fit in 32 bits, so a value narrowed anywhere on
    // the way to the file and back would show here.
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

// Gives an empty string when the file cannot be opened; the test with killed clients relies on
// that for rounds where nothing was written yet. Binary mode keeps the bytes exact for comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the file before the caller reloads.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A damaged file is moved aside byte for byte, never overwritten; the pairs read before the
// damage survive the next flush, and no refused value comes back wrapped.
TEST(KeyValueStore, ADamagedFileGoesAsideAndItsCompletePairsSurvive) {
    struct Case {
        const char* name;
        std::string bytes;
        // True where "a" and "b" stand complete in the bytes, so that 1 and 2 are expected back;
        // otherwise both must read 0.
        bool keepsPairs;
        const char* logged;
    };
    // Broken syntax ends the reading at the damage: the truncated text stops inside the name "c",
    // after "a" and "b". A refused value costs only its own key, so "b" survives although it
    // follows "t". 18446744073709551615 is 2^64 - 1 and would wrap to -1 as a signed value. The
    // garbage is given its length, 11, because it contains zero bytes that would otherwise end the
    // string early.
    const Case cases[] = {
        {"truncated", R"({"a": 1, "b": 2, "c)", true, "cannot be read past byte"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11), false, "cannot be read past byte"},
        {"uint64 max", R"({"a":1,"b":2,"big":18446744073709551615})", true,
         "refusing key big: 18446744073709551615, outside the signed 64-bit range"},
        {"text", R"({"a":1,"t":"x","b":2})", true, "refusing key t: a text"},
        {"fraction", R"({"a":1,"b":2,"f":1.5})", true, "refusing key f: 1.5, a fraction"},
        {"not an object", "[1,2]", false, "the file is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, because the checks expect the plain ".corrupt" name: a side
        // file left by the case before would push this one to ".corrupt.1".
        testing_world::TestWorld world;
        auto& store = host::KeyValueStore::getInstance();
        writeFile(store.filePath(), c.bytes);
        store.reload();
        EXPECT_TRUE(world.log().contains(c.logged));
        EXPECT_TRUE(world.log().contains("the file moved to " + store.filePath() + ".corrupt"));
        store.setIntegerForKey("n", 7);
        EXPECT_TRUE(store.flush());
        // Compared after the flush, to show that writing the new store file leaves the damaged
        // copy untouched.
        EXPECT_EQ(readFile(store.filePath() + ".corrupt"), c.bytes);

        // Reloaded once more so that the values below come from the flushed file and not from
        // memory. Refused keys read 0 like missing ones, not -1 for "big" or 1 for "f".
        store.reload();
        EXPECT_EQ(store.getIntegerForKey("n"), 7);
        EXPECT_EQ(store.getIntegerForKey("a"), c.keepsPairs ? 1 : 0);
        EXPECT_EQ(store.getIntegerForKey("b"), c.keepsPairs ? 2 : 0);
        EXPECT_EQ(store.getIntegerForKey("big"), 0);
        EXPECT_EQ(store.getIntegerForKey("t"), 0);
        EXPECT_EQ(store.getIntegerForKey("f"), 0);
    }
}

TEST(KeyValueStore, EachDamageKeepsItsOwnSideFile) {
    testing_world::TestWorld world;
    auto& store = host::KeyValueStore::getInstance();
    for (const char* bytes : {"first", "second", "third"}) {
        writeFile(store.filePath(), bytes);
        // Each reload moves the damaged file away under the next free name, so the following write
        // creates a new file instead of changing the one set aside.
        store.reload();
    }
    EXPECT_EQ(readFile(store.filePath() + ".corrupt"), "first");
    EXPECT_EQ(readFile(store.filePath() + ".corrupt.1"), "second");
    EXPECT_EQ(readFile(store.filePath() + ".corrupt.2"), "third");
}

TEST(KeyValueStore, AnUnfinishedFlushOfAKilledClientIsRemovedAtStart) {
    testing_world::TestWorld world;
    auto& store = host::KeyValueStore::getInstance();
    store.setIntegerForKey("a", 1);
    ASSERT_TRUE(store.flush());
    const std::string stale = store.filePath() + ".tmp.Ab12Cd";
    // The text breaks off after the key, as if the process had died while writing. The value must
    // still come from the store file, not from this leftover.
    writeFile(stale, R"({"a":)");
    store.reload();
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(store.getIntegerForKey("a"), 1);
    // Only the store and nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.writableDir()),
                            std::filesystem::directory_iterator()),
              1);
}

// A folder that cannot be written: flush says so, and the log says why once per run of failures.
TEST(KeyValueStore, AFailingFlushSaysSoAndLogsOnceUntilItWorksAgain) {
    testing_world::TestWorld world;
    auto& files = host::FileUtils::getInstance();
    const std::string folder = files.getWritablePath();
    const std::string blocked = folder + "blocked";
    // A plain file in place of the folder makes every path beneath it fail, even for a user whom
    // folder permissions would not stop.
    writeFile(blocked, "a file where the folder should be");
    files.setWritablePath(blocked);
    auto& store = host::KeyValueStore::getInstance();
    store.reload();
    store.setIntegerForKey("a", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(world.log().count("KeyValueStore: cannot flush"), 1u);
    EXPECT_TRUE(world.log().contains("Not a directory")) << world.log().lines().back();

    files.setWritablePath(folder);
    // The value set while the folder was blocked is still in memory and gets written now. This
    // success also arms the log again, so the next failure adds a second line.
    EXPECT_TRUE(store.flush());
    files.setWritablePath(blocked);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(world.log().count("KeyValueStore: cannot flush"), 2u);
    files.setWritablePath(folder);
}

// Flushes generation after generation from the store's last one: every key holds the generation.
[[noreturn]] void flushGenerationsForever() {
    auto& store = host::KeyValueStore::getInstance();
    // A forked client starts with a copy of the parent's memory, so it reads the file first to
    // continue from the last generation written there.
    store.reload();
    // The loop has no end condition: the function must not return, or the forked client would run
    // on into the rest of the test.
    for (int64_t generation = store.getIntegerForKey("gen") + 1;; ++generation) {
        for (int k = 0; k < 16; ++k) store.setIntegerForKey("k" + std::to_string(k), generation);
        store.setIntegerForKey("gen", generation);
        store.flush();
    }
}

// Clients killed at any point of a flush, alone or two sharing the folder: what is read after
// each kill is one whole generation, never older than the one before.
TEST(KeyValueStore, AKilledClientLeavesOneWholeGenerationThatNeverGoesBack) {
    testing_world::TestWorld world;
    const std::string path = host::KeyValueStore::getInstance().filePath();
    // The fixed seed repeats the same delays in every run, although the scheduling of the
    // processes still differs.
    std::mt19937 random(43);
    int64_t last = 0;
    int advanced = 0;
    for (int round = 0; round < 200; ++round) {
        const int children = round % 2 == 0 ? 1 : 2;
        std::vector<pid_t> pids;
        for (int c = 0; c < children; ++c) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) flushGenerationsForever();
            pids.push_back(pid);
        }
        // Killed once flushing is under way (however loaded the machine), at a random point.
        const auto started = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
            // With exceptions turned off, a missing or unreadable file gives a value that is not
            // an object, and the wait simply goes on, for 5 seconds at most.
            const auto doc = nlohmann::json::parse(readFile(path), nullptr, false);
            if (doc.is_object() && doc.value("gen", int64_t{0}) > last) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // A further 0 to 4999 microseconds, so that the kill lands at a different point of a flush
        // from round to round.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 5000));
        // SIGKILL cannot be caught: the client finishes no flush and runs no destructors, so its
        // copy of the world cleans up nothing in the shared folder.
        for (pid_t pid : pids) kill(pid, SIGKILL);
        // Once waitpid returns the process can write no more, so the file read next is final for
        // this round.
        for (pid_t pid : pids) waitpid(pid, nullptr, 0);

        const std::string text = readFile(path);
        // Once a generation has been seen, an empty file is no longer excused: it fails the object
        // check below.
        if (text.empty() && last == 0) continue;  // killed before the first flush
        const auto doc = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "round " << round << ": " << text;
        // The default of -1 is below any earlier generation, so a file without "gen" fails the
        // next assertion.
        const int64_t generation = doc.value("gen", int64_t{-1});
        ASSERT_GE(generation, last) << "round " << round;
        // "k0" to "k15" and "gen" make 17 keys. All must hold the same number, since a mix of two
        // flushes would show as differing values.
        ASSERT_EQ(doc.size(), 17u) << text;
        for (const auto& [key, value] : doc.items()) ASSERT_EQ(value, generation) << key << " in " << text;
        advanced += generation > last;
        last = generation;
    }
    // Guards against passing with nothing written: at least 191 of the 200 rounds must have moved
    // the generation forward.
    EXPECT_GT(advanced, 190);
    // The next start clears what the killed flushes left half done, and finds nothing damaged.
    auto& store = host::KeyValueStore::getInstance();
    store.reload();
    EXPECT_EQ(store.getIntegerForKey("gen"), last);
    EXPECT_FALSE(world.log().contains("damaged"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.writableDir()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
