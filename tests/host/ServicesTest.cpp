/*
 * Exercises services that live as singletons for the whole process: the UI manager, the random
 * source and file look-up. All but the placeholder and random tests first build a TestWorld and go
 * through it to read the log and toast record or to move time by hand, so nothing here waits for
 * real seconds. The file tests write small files under the writable folder, add search paths, then
 * compare the resolved paths and the bytes read. Look-ups of packaged names work from remembered
 * folder listings, so the order of writing, looking up and forgetting matters there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/FileUtils.h"
#include "host/Random.h"
#include "host/UIManager.h"
#include "host/scene/Node.h"
#include "host/ui/Text.h"
#include "host/ui/ToastBand.h"
#include "support/TestWorld.h"

namespace {

TEST(UIManager, PlaceholderReplacement) {
    struct Case {
        const char* text;
        const char* placeholder;
        const char* value;
        const char* expected;
    };
    // A placeholder ends where its digits end: "#1" must not match inside "#10", though it does
    // match right before other text, as in "#1金币". Every occurrence is replaced, an empty value
    // just removes the placeholder, and a value that itself looks like a placeholder goes in as it
    // is, so "#2#1" with "#2" for "#1" gives "#2#2".
    const Case cases[] = {
        {"获得#1金币", "#1", "500", "获得500金币"},
        {"#1 and #1", "#1", "x", "x and x"},
        {"#10 stays, #1 goes", "#1", "v", "#10 stays, v goes"},
        {"no placeholder", "#2", "v", "no placeholder"},
        {"#2#1", "#1", "#2", "#2#2"},
        {"end #1", "#1", "", "end "},
    };
    auto* ui = host::UIManager::getInstance();
    for (const auto& c : cases)
        EXPECT_EQ(ui->stringReplacePlaceholders(c.text, c.placeholder, c.value), c.expected) << c.text;
}

TEST(UIManager, ToastsAreRecordedAndLogged) {
    testing_world::TestWorld world;
    host::UIManager::getInstance()->showToast("货币不足(错误码2)");
    // Asserted rather than expected, because the next line indexes the first entry and must not
    // run on an empty record.
    ASSERT_EQ(world.toasts().size(), 1u);
    EXPECT_EQ(world.toasts()[0], "货币不足(错误码2)");
    EXPECT_TRUE(world.log().contains("货币不足(错误码2)"));
}

TEST(UIManager, AToastShowsAboveThePresentedLayersForAboutTwoSecondsAndTheNewestWins) {
    testing_world::TestWorld world;
    auto* ui = host::UIManager::getInstance();
    auto scene = world.runEmptyScene();
    ui->presentLayer(host::Node::create());
    ui->showToast("条件受限(错误码8)");
    ui->showToast("货币不足(错误码2)");
    ui->presentLayer(host::Node::create());  // a screen opened after the toast still lies beneath it

    host::Node* band = ui->getShownToast();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(scene->getChildren().back().get(), band);
    size_t bands = 0;
    // Each match adds a true, that is 1. Two toasts were shown, so a count of 1 means the newer
    // one left no second band anywhere in the tree.
    scene->enumerateDescendants([&](host::Node& n) { bands += n.getName() == host::ToastBand::NAME; });
    EXPECT_EQ(bands, 1u);
    // The cast gives null both for a missing child and for one that is not a Text, so the single
    // assertion after it covers both.
    auto* text = dynamic_cast<host::Text*>(band->getChildByName(host::ToastBand::TEXT_NAME));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "货币不足(错误码2)");
    // Centred across the design area, on its upper third.
    EXPECT_EQ(band->getPosition(), host::Vec2(375, 1334.0 * 2 / 3));
    EXPECT_GE(band->getContentSize().width, text->getContentSize().width);

    // The steps add up: after 1.0 second the band is still fully opaque, after 2.1 it is gone.
    // `band` is a plain pointer that owns nothing, so it must not be read after the second step.
    world.advance(1.0);
    EXPECT_EQ(band->getDisplayedOpacity(), 255);
    world.advance(1.1);
    EXPECT_EQ(ui->getShownToast(), nullptr);
    EXPECT_EQ(world.toasts().size(), 2u) << "the record keeps both";
}

TEST(UIManager, SoundIdsAreNonNegativeUntilAFailureIsAskedFor) {
    testing_world::TestWorld world;
    auto* ui = host::UIManager::getInstance();
    int a = ui->playAudioEngineSound("sound/a.mp3", true, 1.0);
    int b = ui->playAudioEngineSound("sound/b.mp3", false, 0.5);
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    // The failure is used up by one call: "c" gets -1 and "d" gets an ordinary id again.
    ui->failNextSound();
    EXPECT_EQ(ui->playAudioEngineSound("sound/c.mp3", true, 1.0), -1);
    EXPECT_GE(ui->playAudioEngineSound("sound/d.mp3", true, 1.0), 0);
    ui->stopAudioEngineSound(a);
    // Of four requests "c" failed and "a" was stopped, which leaves "b" and "d" in the order they
    // were started.
    auto playing = ui->playingSounds();
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].path, "sound/b.mp3");
}

TEST(Clocks, ManualClockDrivesBothClocks) {
    testing_world::TestWorld world;
    auto* ui = host::UIManager::getInstance();
    world.clock().setWall(1000);
    // Only the difference from this reading is checked, so the test does not depend on where this
    // clock starts.
    double t0 = ui->getCurrentTime();
    world.clock().advance(2.5);
    EXPECT_DOUBLE_EQ(ui->getCurrentTime() - t0, 2.5);
    // 1000 plus 2.5 is 1002.5, and the whole-second reading drops the fraction.
    EXPECT_EQ(ui->getCurrentTimeSecond(), 1002);
}

TEST(Random, ScriptedAnswersComeFirstAndStayInRange) {
    auto& r = host::Random::getInstance();
    // Answers run from 1 to the given maximum, both included, and scripted ones are held to that
    // range: with a maximum of 10, 3 stays 3, 50 becomes 10 and 0 becomes 1.
    r.script({3, 50, 0});
    EXPECT_EQ(r.next(10), 3);
    EXPECT_EQ(r.next(10), 10);
    EXPECT_EQ(r.next(10), 1);
    // The three scripted answers are used up by now, so the draws below come from the generator,
    // and the same seed must repeat the same first draw.
    r.seed(42);
    int first = r.next(1000);
    r.seed(42);
    EXPECT_EQ(r.next(1000), first);
    for (int i = 0; i < 1000; ++i) {
        int v = r.next(6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
    }
}

TEST(FileUtils, SearchPathsWritableFolderAndReads) {
    testing_world::TestWorld world;
    auto& files = host::FileUtils::getInstance();
    const std::string& w = files.getWritablePath();
    ASSERT_FALSE(w.empty());
    // Names are appended straight to this path, here and below, so it has to end in a slash.
    EXPECT_EQ(w.back(), '/');
    files.writeStringToFile("hello", w + "pack/a.txt");
    files.addSearchPath(w + "pack");
    EXPECT_EQ(files.fullPathForFilename("a.txt"), w + "pack/a.txt");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "hello");
    EXPECT_TRUE(files.isFileExist(w + "pack/a.txt"));
    // A missing file reads as an empty string, the same as an empty file would; the log line is
    // what tells them apart.
    EXPECT_EQ(files.getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(world.log().contains("file not found: missing.txt"));
    // Cleared so that the last check sees only what the quiet look-up logs. Turning the notice off
    // silences the log but leaves the result, an empty path, unchanged.
    world.log().clear();
    files.setPopupNotify(false);
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    EXPECT_FALSE(world.log().contains("missing.txt"));
}

TEST(FileUtils, PackagedNamesResolveFromAListingTakenOnce) {
    testing_world::TestWorld world;
    auto& files = host::FileUtils::getInstance();
    const std::string& w = files.getWritablePath();
    files.writeStringToFile("b", w + "second/b.txt");
    files.writeStringToFile("sub", w + "second/sub/c.txt");
    files.writeStringToFile("first", w + "first/b.txt");
    files.addSearchPath(w + "first");
    files.addSearchPath(w + "second");
    // The order of the search paths, folders in the name, and misses as the direct look-up has them.
    for (const std::string& name :
         std::vector<std::string>{"b.txt", "sub/c.txt", "sub", "missing.txt", w + "second/b.txt"})
        EXPECT_EQ(files.fullPathForPackagedFilename(name), files.fullPathForFilename(name)) << name;
    EXPECT_EQ(files.fullPathForPackagedFilename("b.txt"), w + "first/b.txt");

    // A file that comes later is found once the listings are forgotten.
    files.writeStringToFile("late", w + "second/late.txt");
    // The look-ups above have already listed both folders, so a file that is on disk by now is
    // still not found.
    EXPECT_EQ(files.fullPathForPackagedFilename("late.txt"), "");
    files.forgetPackagedListings();
    EXPECT_EQ(files.fullPathForPackagedFilename("late.txt"), w + "second/late.txt");
}

TEST(FileUtils, PackagedBytesAreMappedAndWritableOnesRead) {
    testing_world::TestWorld world;
    auto& files = host::FileUtils::getInstance();
    // Copied rather than bound by reference, since the writable folder changes on the next line
    // while the packaged files stay under the old one.
    const std::string base = files.getWritablePath();
    files.setWritablePath(base + "writable");
    const std::string w = files.getWritablePath();
    files.writeStringToFile("packaged text", base + "pack/a.txt");
    files.writeStringToFile("", base + "pack/empty.txt");
    files.writeStringToFile("downloaded text", w + "a.txt");
    files.addSearchPath(base + "pack");

    host::FileBytes packaged = files.getFileBytes("a.txt");
    EXPECT_TRUE(packaged.isMapped());
    EXPECT_EQ(packaged.view(), "packaged text");
    // "packaged " is 9 bytes long, which leaves "text". The move has to carry this position along
    // with the bytes.
    packaged.skip(9);
    host::FileBytes moved = std::move(packaged);
    EXPECT_EQ(moved.view(), "text");
    moved.releasePages();
    EXPECT_EQ(moved.view(), "text") << "read back from the file";

    // A file under the writable folder is held as read, so that rewriting it in place (as the
    // game's own writes do) changes nothing already read.
    host::FileBytes downloaded = files.getFileBytes(w + "a.txt");
    EXPECT_FALSE(downloaded.isMapped());
    files.writeStringToFile("new", w + "a.txt");
    EXPECT_EQ(downloaded.view(), "downloaded text");

    // A mapping cannot have zero length, so an empty file is not mapped either; it gives the same
    // empty result as a missing one.
    for (const char* unread : {"empty.txt", "missing.txt"}) {
        const host::FileBytes none = files.getFileBytes(unread);
        EXPECT_FALSE(none.isMapped()) << unread;
        EXPECT_TRUE(none.empty()) << unread;
    }
}

}  // namespace
