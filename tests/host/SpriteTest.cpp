/*
 * Checks that sprites, and the nodes built around them, take their sizes from the resource
 * manifest. The fixture loads a small manifest text; adding an atlas then makes its frames
 * available by name, while a texture file is looked up by its path. The order of calls counts: a
 * frame the manifest lists still shows as missing until its atlas is added. Results are read from
 * getters, from dumpTree() and from the log, where a repeated miss must appear once. The last test
 * leaves the fixture out and loads seven atlases from the packaged manifest.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/UIManager.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/DrawNode.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/Sprite.h"
#include "host/scene/SpriteFrameCache.h"
#include "support/TestWorld.h"

namespace {

using host::Size;
using host::Sprite;

// Members are built in the order declared, so the world stands before the two singletons are
// fetched, and it is destroyed after the other members. The test framework makes a new fixture
// object for each test.
struct SpriteTest : ::testing::Test {
    testing_world::TestWorld world;
    host::ResourceManifest& manifest = *host::ResourceManifest::getInstance();
    host::SpriteFrameCache& frames = *host::SpriteFrameCache::getInstance();

    void SetUp() override {
        // The entries cover the edge cases: "bad.png" has one number, "neg.png" a negative one,
        // "broken.plist" is no object, and "empty.png" is in two atlases with different sizes. A
        // fraction such as 158.5 is a valid size. The second argument is the name that log
        // messages put in front.
        manifest.loadFromText(R"({
            "atlases": {
                "main_scene.plist": {"touxiang_di_1.png": [110, 96], "empty.png": [4, 4], "bad.png": [1],
                                     "neg.png": [-1, 2]},
                "Tech.plist": {"keji_di_2_1.png": [160, 158.5], "empty.png": [9, 9]},
                "broken.plist": 7
            },
            "textures": {"building/jianzhu_jiahao_0.png": [375, 300], "zero.png": [0, 0]}
        })",
                              "fixture.json");
    }
};

TEST_F(SpriteTest, FramesAndTexturesCarryTheirManifestSizes) {
    EXPECT_TRUE(frames.addSpriteFramesWithFile("main_scene.plist"));
    EXPECT_TRUE(frames.addSpriteFramesWithFile("Tech.plist"));
    auto head = Sprite::createWithSpriteFrameName("touxiang_di_1.png");
    EXPECT_EQ(head->getOriginalSize(), Size(110, 96));
    EXPECT_EQ(head->getContentSize(), Size(110, 96));
    EXPECT_EQ(head->getAnchorPoint(), host::Vec2(0.5, 0.5));
    EXPECT_FALSE(head->isPictureMissing());

    head->setSpriteFrame("keji_di_2_1.png");
    EXPECT_EQ(head->getOriginalSize(), Size(160, 158.5));
    EXPECT_EQ(frames.getSpriteFrameByName("keji_di_2_1.png")->atlas, "Tech.plist");
    // The first atlas loaded keeps a frame name they share.
    EXPECT_EQ(frames.getSpriteFrameByName("empty.png")->originalSize, Size(4, 4));

    auto building = Sprite::create("building/jianzhu_jiahao_0.png");
    EXPECT_EQ(building->getOriginalSize(), Size(375, 300));
    EXPECT_EQ(building->getTextureFile(), "building/jianzhu_jiahao_0.png");
    // A sprite made from a texture file belongs to no atlas frame, so its frame name stays empty.
    EXPECT_EQ(building->getSpriteFrameName(), "");
    EXPECT_TRUE(Sprite::create("zero.png")->getOriginalSize() == Size(0, 0));

    // Malformed entries were logged and left out; the rest of the file counts.
    EXPECT_TRUE(
        world.log().contains("fixture.json: atlas \"main_scene.plist\": \"bad.png\" needs [width, height]"));
    EXPECT_TRUE(world.log().contains("\"neg.png\" needs [width, height]"));
    EXPECT_TRUE(world.log().contains("fixture.json: atlas \"broken.plist\" needs an object of frames"));
    // An entry that was left out gives null, so a caller has to check the result before reading
    // through it.
    EXPECT_EQ(frames.getSpriteFrameByName("bad.png"), nullptr);
}

TEST_F(SpriteTest, AMissingPictureIsLoggedOnceAndShowsAnEmptyBox) {
    // Known to the manifest, but its atlas is not loaded yet.
    auto icon = Sprite::createWithSpriteFrameName("touxiang_di_1.png");
    // A second sprite with the same missing frame, there to show that the log line is written once
    // per name and not once per sprite.
    auto again = Sprite::createWithSpriteFrameName("touxiang_di_1.png");
    EXPECT_TRUE(icon->isPictureMissing());
    EXPECT_EQ(icon->getContentSize(), Size(0, 0));
    // The name asked for is kept even though the picture is missing.
    EXPECT_EQ(icon->getSpriteFrameName(), "touxiang_di_1.png");
    EXPECT_EQ(world.log().count("Sprite: frame \"touxiang_di_1.png\" is in no loaded atlas"), 1u);

    auto file = Sprite::create("building/none.png");
    file->setTexture("building/none.png");
    EXPECT_EQ(world.log().count("Sprite: picture \"building/none.png\" is not in the resource manifest"), 1u);
    EXPECT_EQ(file->dumpTree()["missing"], true);

    // The failure is returned on every call, although it is logged only the first time.
    EXPECT_FALSE(frames.addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_FALSE(frames.addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_EQ(world.log().count("atlas \"nowhere.plist\" is not in the resource manifest"), 1u);

    frames.addSpriteFramesWithFile("main_scene.plist");
    // Asking for the same name again after the atlas is loaded gives the sprite its real size.
    EXPECT_TRUE(icon->setSpriteFrame("touxiang_di_1.png"));
    EXPECT_EQ(icon->getContentSize(), Size(110, 96));
}

TEST_F(SpriteTest, GreyIsAFlagThatRepeatsHarmlessly) {
    auto* ui = host::UIManager::getInstance();
    auto packet = Sprite::create();
    ui->changeSpriteToGray(packet.get());
    ui->changeSpriteToGray(packet.get());
    EXPECT_TRUE(packet->isGray());
    EXPECT_EQ(packet->dumpTree()["gray"], true);
    ui->removeSpriteGrey(packet.get());
    ui->removeSpriteGrey(packet.get());
    // A null sprite is accepted and must leave the other sprite as it was.
    ui->changeSpriteToGray(nullptr);
    EXPECT_FALSE(packet->isGray());
}

TEST_F(SpriteTest, ClipProgressAndDotKeepWhatScreensSet) {
    frames.addSpriteFramesWithFile("main_scene.plist");
    auto clip = host::ClippingNode::create(Sprite::createWithSpriteFrameName("touxiang_di_1.png"));
    clip->setAlphaThreshold(0.05);
    clip->addChild(Sprite::createWithSpriteFrameName("empty.png"));
    auto clipDump = clip->dumpTree();
    EXPECT_EQ(clipDump["alphaThreshold"], 0.05);
    EXPECT_EQ(clipDump["stencil"]["frame"], "touxiang_di_1.png");
    // The stencil is dumped under its own key, so the first child is the node that was added and
    // not the shape.
    EXPECT_EQ(clipDump["children"][0]["frame"], "empty.png");
    EXPECT_EQ(clip->getStencil()->getParent(), nullptr);  // a shape, not a child

    auto ring = host::ProgressTimer::create(Sprite::createWithSpriteFrameName("touxiang_di_1.png"));
    EXPECT_EQ(ring->getType(), host::ProgressTimer::Type::Radial);
    EXPECT_EQ(ring->getContentSize(), Size(110, 96));
    EXPECT_EQ(ring->getPercentage(), 0);
    // Each pair holds the value given and the value kept. The range is 0 to 100: 140 becomes 100
    // and -3 becomes 0. NAN compares false with every number, so a plain clamp would let it
    // through; it has to become 0.
    for (auto [given, kept] :
         {std::pair{9.5, 9.5}, {100.0, 100.0}, {140.0, 100.0}, {-3.0, 0.0}, {NAN, 0.0}}) {
        ring->setPercentage(given);
        EXPECT_EQ(ring->getPercentage(), kept) << given;
    }
    // The loop ended on NAN and left the ring at 0, so a value is set again for the dump to show.
    ring->setPercentage(9.5);
    EXPECT_EQ(ring->dumpTree()["percentage"], 9.5);
    EXPECT_EQ(ring->dumpTree()["frame"], "touxiang_di_1.png");

    auto marker = host::DrawNode::create();
    marker->drawDot({0, 0}, 8, {255, 0, 0, 255});
    ASSERT_EQ(marker->getDots().size(), 1u);
    EXPECT_EQ(marker->getDots()[0].radius, 8);
    EXPECT_EQ(marker->dumpTree()["dots"][0]["color"], nlohmann::ordered_json({255, 0, 0, 255}));
}

// A plain TEST, so the fixture's SetUp does not load its small text. That text has no
// "girl1.plist", for one, so this passes only when the manifest singleton holds the packaged
// entries, whichever tests ran before.
TEST(PackagedManifest, ReadsCleanlyWithTheSevenAtlases) {
    testing_world::TestWorld world;
    auto& frames = *host::SpriteFrameCache::getInstance();
    for (const char* atlas : {"main_scene.plist", "main_city.plist", "Tech.plist", "girl1.plist",
                              "new_start.plist", "map.plist", "gift.plist"})
        EXPECT_TRUE(frames.addSpriteFramesWithFile(atlas)) << atlas;
    EXPECT_TRUE(host::ResourceManifest::getInstance()->textureSize("tanchuang_di_2_6.png").has_value());
    // The message is built only when the expectation fails, and then the log has at least one line
    // for front() to return.
    EXPECT_FALSE(world.log().contains("manifest.json")) << world.log().lines().front();
}

}  // namespace
