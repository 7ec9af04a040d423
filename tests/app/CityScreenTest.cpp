/*
 * Runs the city map and its top bar inside a simulated client and checks the widgets, cars, sounds
 * and requests that come out. Each test calls start(), which installs the tables, starts the
 * client, delivers a login snapshot and pushes the main scene, in that order. From there a test
 * writes a ground's record or delivers a server reply, then lets frames pass or refreshes the
 * widget so that the screen catches up. Sounds, log lines and sent actions are read back from the
 * records that the host and the test world keep. A rebuild of the map replaces the widgets, so
 * they are looked up by ground index each time instead of being held.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Event/CarNode.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "main.h"
#include "support/MessageBuilders.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;

// The packaged level table with one row's build time changed.
std::string levelTableWithNeedTime(int buildingId, int level, int seconds) {
    std::stringstream in(testing_world::packagedTableText("C_build_lvup.t1")), out;
    // The trailing space ends the level cell: for building 3 at level 1 the key is "3 1 ", which
    // does not match a row that starts with "3 10 ".
    const std::string key = std::to_string(buildingId) + " " + std::to_string(level) + " ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) {
            std::stringstream cells(line);
            std::vector<std::string> row;
            for (std::string cell; cells >> cell;) row.push_back(cell);
            // The build time is the ninth cell, so a matching row needs at least nine of them.
            row[8] = std::to_string(seconds);
            line.clear();
            // The cells are joined again with single spaces. Rows that do not match are written
            // out as they were read.
            for (const auto& cell : row) line += (line.empty() ? "" : " ") + cell;
        }
        out << line << "\n";
    }
    return out.str();
}

// The sample player in period 1 of the packaged tables, with the city on screen. Building 3 on
// ground 3 takes 100 s at level 1; path 9 is a right angle of two 400-point legs.
class CityScreen : public ::testing::Test {
  protected:
    // The tables have to be in place before the client starts, and the snapshot before the scene
    // is pushed, because the scene is built from both. A failed ASSERT in here leaves start()
    // only, so the calling test still runs on.
    void start(LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample()) {
        files.packaged("C_build_lvup.t1", levelTableWithNeedTime(3, 1, 100));
        // The one street event never happens by itself: the tests make its car.
        files.packaged("C_npc.t1", "1 car_1_ 1 1 0 300 1 car_horn.mp3\n");
        // The added rows hold path, point number, x and y: path 9 runs from (0, 0) to (400, 0) and
        // then up to (400, 400).
        files.packaged("C_path.t1",
                       testing_world::packagedTableText("C_path.t1") + "9 1 0 0\n9 2 400 0\n9 3 400 400\n");
        world.startClient();
        world.deliver(snapshot.text(), K_SOCKET_SHAKEHAND_GAME);
        // Drops what the start-up sent, so that sentActions() later holds only what the scene
        // itself asks for.
        world.clearSent();
        PushMainScene();
        ASSERT_NE(MainScene::getInstance(), nullptr) << testing::PrintToString(world.log().lines());
    }
    static MainScene& scene() { return *MainScene::getInstance(); }
    static CityMapLayer& map() { return *CityMapLayer::getInstance(); }
    // Gives the manager's own record, not a copy, so a test's writes are what the widget reads
    // next. The ground must exist, as the pointer is dereferenced unchecked.
    static BuildingData& record(int groundIdx) {
        return *BuildingManager::getInstance()->getBuildingData2(groundIdx);
    }
    static BuildingLayer& widget(int groundIdx) {
        BuildingLayer* layer = map().getBuildingLayer(groundIdx);
        // A missing widget fails the test with its ground number instead of crashing on a null
        // pointer. The returned reference holds only until the next rebuild of the map.
        if (!layer) throw std::logic_error("no widget of ground " + std::to_string(groundIdx));
        return *layer;
    }
    // Changes the record alone; the widget shows it at its next 0.2-second mark or when it is
    // refreshed by hand. The merge step goes to its maximum so that the ground counts as merged,
    // and resetSheet() comes last, once the new id and level are in place.
    static void setBuilding(int groundIdx, int buildingId, int status, int countdown = 0) {
        BuildingData& r = record(groundIdx);
        r._mergeStep = r.getMaxMergeIdx();
        r._buildingSheetIdx = buildingId;
        r._buildingLevel = 1;
        r._buildingStatus = status;
        r._buildingServerUUID = 7000 + groundIdx;
        r._buildingCD = countdown;
        r.resetSheet();
    }
    // Returns copies, so a sound stopped later still reads as playing in an older result. Ask
    // again after time has passed.
    static std::vector<host::UIManager::SoundCall> soundsOf(const std::string& path) {
        std::vector<host::UIManager::SoundCall> out;
        for (const auto& call : host::UIManager::getInstance()->sounds())
            if (call.path == path) out.push_back(call);
        return out;
    }

    // Declared before files, which is built with a reference to it; members are built in this
    // order and destroyed in reverse.
    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
};

TEST_F(CityScreen, TheMainSceneShowsTheCityOfThePeriodAndItsTopBar) {
    auto snapshot = LoginSnapshotBuilder::sample();
    // The 50000 of item 100 appear in slot 1 below as "+10K/s", a fifth of it per second.
    snapshot.userdata()["GIM"]["PD"]["100"] = 50000;
    start(snapshot);

    for (const char* atlas : {"main_scene.plist", "main_city.plist", "Tech.plist", "girl1.plist",
                              "new_start.plist", "map.plist", "gift.plist"})
        EXPECT_TRUE(host::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(atlas)) << atlas;

    host::ScrollView* scroll = scene()._scrollView;
    // The size follows from the tiles, which are 250 points a side: 3 columns make 750 and 8 rows
    // make 2000.
    EXPECT_EQ(scroll->getInnerContainerSize().width, 750);
    EXPECT_EQ(scroll->getInnerContainerSize().height, 2000);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_EQ(map().getParent(), scroll->getInnerContainer());

    // 3 columns, 8 rows, the bottom row first.
    const auto& tiles = map()._mapNode->getChildren();
    ASSERT_EQ(tiles.size(), 24u);
    auto* first = dynamic_cast<host::Sprite*>(tiles.front().get());
    auto* last = dynamic_cast<host::Sprite*>(tiles.back().get());
    EXPECT_EQ(first->getTextureFile(), "map/map_1_0_0.png");
    EXPECT_EQ(first->getPosition(), host::Vec2(0, 0));
    // The file name ends in row and column, both from 0, so row 7 and column 2 stand at (2 * 250,
    // 7 * 250).
    EXPECT_EQ(last->getTextureFile(), "map/map_1_7_2.png");
    EXPECT_EQ(last->getPosition(), host::Vec2(500, 1750));

    // One widget per ground of period 1, in ascending index, drawn lower-in-front.
    ASSERT_EQ(map()._buildingArray.size(), 5u);
    for (size_t i = 0; i < map()._buildingArray.size(); ++i) {
        BuildingLayer* w = map()._buildingArray[i];
        EXPECT_EQ(w->_groundIdx, int(i) + 1);
        EXPECT_EQ(w->getName(), "buildingName10566");
        // The order falls as the widget stands higher: ground 1 at y 1000 gets 7000 and is covered
        // by a widget at y 900, which gets 7100.
        EXPECT_EQ(w->getLocalZOrder(), 8000 - int(w->getPositionY()));
    }
    EXPECT_EQ(widget(1).getPosition(), host::Vec2(375, 1000));
    // An unknown ground gives null, which widget() above relies on for its error.
    EXPECT_EQ(map().getBuildingLayer(99), nullptr);

    EXPECT_EQ(host::UIManager::getInstance()->currentMusic(), "shidai01_bj.mp3");
    EXPECT_DOUBLE_EQ(host::UIManager::getInstance()->currentMusicVolume(), 0.2);
    EXPECT_EQ(map()._skyNode->getChildrenCount(), 2u);
    EXPECT_EQ(map()._groundDecorationNode->getChildrenCount(), 2u);

    EXPECT_EQ(scene()._heartText->getString(), "0%");
    EXPECT_EQ(scene()._playerLevelText->getString(), "LV.19");
    EXPECT_EQ(scene()._coinText->getString(), "5000");
    EXPECT_EQ(scene()._diamondText->getString(), "120");
    EXPECT_EQ(scene()._specialItemIdTab, (std::vector<int>{100, 101, 102}));
    // The id list counts from 0, while the sprites and texts of the slots count from 1: id 100 at
    // index 0 is drawn in slot 1.
    EXPECT_EQ(scene()._specialItemSpr.at(1)->getSpriteFrameName(), "item_100.png");
    EXPECT_EQ(scene()._speedText.at(1)->getString(), "+10K/s");
    EXPECT_EQ(scene()._speedText.at(3)->getString(), "+0/s");
    EXPECT_EQ(scene()._specialItemValueText.at(2)->getString(), "300");
    EXPECT_EQ(scene()._headNode->getChildrenCount(), 1u);

    EXPECT_TRUE(gIsEnterGame);
    // The sample player has no union, so the sync is the single request.
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_SYNC_RESOURCE});
}

TEST_F(CityScreen, APlayerInAUnionAsksForItsUnionBeforeTheSync) {
    auto snapshot = LoginSnapshotBuilder::sample();
    snapshot.userdata()["MUM"]["UNID"] = 88;
    start(snapshot);
    // Comparing whole vectors pins the order as well: the union request has to leave before the
    // sync.
    EXPECT_EQ(world.sentActions(), (std::vector<int>{K_SOCKET_UNION_GET_INFO, K_SOCKET_SYNC_RESOURCE}));
}

TEST_F(CityScreen, APeriodUpgradeRebuildsTheMapAtItsNewSize) {
    start();
    world.deliver(R"({"ActionId": 1022, "ret": 1, "CT": 2, "PD": {}})", K_SOCKET_UPGRADE_PERIOD);
    // Period 2 has one more row: 9 rows of 250 points make 2250, and 9 rows of 3 tiles make the 27
    // below.
    EXPECT_EQ(scene()._scrollView->getInnerContainerSize().height, 2250);
    EXPECT_EQ(map()._mapNode->getChildrenCount(), 27u);
    EXPECT_EQ(map()._buildingArray.size(), 7u);
    EXPECT_EQ(host::UIManager::getInstance()->currentMusic(), "bj02.mp3");
    // Still two, not four: the sky of period 1 is cleared before the new one is added. The
    // decorations drop from two to none for the same reason.
    EXPECT_EQ(map()._skyNode->getChildrenCount(), 2u);
    EXPECT_EQ(map()._groundDecorationNode->getChildrenCount(), 0u);
}

TEST_F(CityScreen, TheCountdownBarTheHammerAndTheFinishEffect) {
    start();
    // A server countdown longer than the table's 100 s keeps the bar at its start.
    setBuilding(3, 3, BuildingStatus::IN_BUILDING, 6204);
    world.frames(12);  // the next 0.2-second mark
    EXPECT_EQ(widget(3)._cdValueText->getString(), "0%");
    EXPECT_EQ(widget(3)._cdFgSprite->getScaleX(), 0);

    // With 37 of 100 seconds left, 63 are done, which gives "63%" and a bar scaled to 0.63.
    setBuilding(3, 3, BuildingStatus::IN_BUILDING, 37);
    world.frames(12);
    EXPECT_TRUE(widget(3)._cdNode->isVisible());
    EXPECT_EQ(widget(3)._cdValueText->getString(), "63%");
    EXPECT_NEAR(widget(3)._cdFgSprite->getScaleX(), 0.63, 1e-9);
    EXPECT_NE(widget(3)._hammerAni, nullptr);

    // Noted while the hammer still works, so that the same sound can be found again after the
    // widget has stopped it.
    const int soundId = widget(3)._hammerSoundId;
    const size_t started = soundsOf("sound/shengji01.mp3").size();
    auto hammerOf3 = [&] {
        for (const auto& call : soundsOf("sound/shengji01.mp3"))
            if (call.id == soundId) return call;
        // Without a match this is a default SoundCall, so the lambda has a value to return on
        // every path.
        return host::UIManager::SoundCall{};
    };
    // One second covers five marks; a sound started anew at each would raise the count.
    world.advance(1.0);
    EXPECT_EQ(soundsOf("sound/shengji01.mp3").size(), started);  // started once, kept across marks
    EXPECT_TRUE(hammerOf3().loop);
    EXPECT_FALSE(hammerOf3().stopped);

    setBuilding(3, 3, BuildingStatus::FINISH);
    world.frames(12);
    EXPECT_FALSE(widget(3)._cdNode->isVisible());
    EXPECT_EQ(widget(3)._hammerAni, nullptr);
    EXPECT_TRUE(hammerOf3().stopped);
    EXPECT_EQ(soundsOf("sound/yanhua.mp3").size(), 1u);
    // The finish sound belongs to the change from building to finished, so a second mark in the
    // finished state must not repeat it.
    world.frames(12);
    EXPECT_EQ(soundsOf("sound/yanhua.mp3").size(), 1u);
}

TEST_F(CityScreen, AHammerWithoutSoundWorksSilentlyAndARebuiltWidgetShowsNoFinish) {
    start();
    setBuilding(3, 3, BuildingStatus::IN_BUILDING, 50);
    // Has to come before the frames in which the hammer starts, since it makes the next sound
    // fail. The widget then keeps -1 as its sound id but still shows the hammer.
    host::UIManager::getInstance()->failNextSound();
    world.frames(12);
    EXPECT_NE(widget(3)._hammerAni, nullptr);
    EXPECT_EQ(widget(3)._hammerSoundId, -1);
    EXPECT_TRUE(
        world.log().contains("BuildingLayer: the hammer sound did not start; the hammer works silently"));

    setBuilding(3, 3, BuildingStatus::FINISH);
    // No frame passes between the new status and the rebuild, so the old widget never sees the
    // finish. The new one starts out finished, sees no change and stays quiet.
    map().resetAllBuildings();
    world.frames(12);
    EXPECT_TRUE(soundsOf("sound/yanhua.mp3").empty());
}

TEST_F(CityScreen, GroundStatesAndAnUnknownStatus) {
    start();
    // Ground 4 is merged and waits for its building; ground 5 still has to be merged.
    record(4)._mergeStep = record(4).getMaxMergeIdx();
    // Refreshed by hand, so the result can be checked without waiting for a mark.
    widget(4).refreshBuildingLayerUI();
    EXPECT_TRUE(widget(4)._buildNode->isVisible());
    EXPECT_FALSE(widget(4)._mergeNode->isVisible());
    EXPECT_EQ(widget(4)._groundSprite->getTextureFile(), "building/jianzhu_jiahao_0.png");
    EXPECT_TRUE(widget(5)._mergeNode->isVisible());
    EXPECT_TRUE(widget(1)._buildingNode->isVisible());
    EXPECT_EQ(widget(1)._groundSprite->getSpriteFrameName(), "empty.png");
    // A release build names no state.
    for (int groundIdx : {1, 4, 5}) EXPECT_EQ(widget(groundIdx)._debugText->getString(), "");

    // Ground 1 showed its building just before. With a status the widget does not know, all three
    // nodes are hidden and the log names the ground and the value.
    record(1)._buildingStatus = 7;
    widget(1).refreshBuildingLayerUI();
    EXPECT_FALSE(widget(1)._buildingNode->isVisible());
    EXPECT_FALSE(widget(1)._mergeNode->isVisible());
    EXPECT_FALSE(widget(1)._buildNode->isVisible());
    EXPECT_TRUE(world.log().contains("BuildingLayer: ground 1 has the unknown status 7"));
}

TEST_F(CityScreen, AFinishedProducerShowsItsBubbleEveryFiveSeconds) {
    start();
    setBuilding(3, 3, BuildingStatus::FINISH);  // level 1: 2 food per 5 s
    setBuilding(5, 5, BuildingStatus::FINISH);  // level 1: coin
    widget(3).refreshBuildingLayerUI();
    widget(5).refreshBuildingLayerUI();
    EXPECT_EQ(widget(3)._produceText->getString(), "+2");
    EXPECT_EQ(widget(3)._produceSpr->getSpriteFrameName(), "item_101.png");

    int bubbles = 0, coinCasts = 0;
    // 900 frames are 15 seconds, so a bubble every 5 seconds makes three.
    for (int frame = 0; frame < 60 * 15; ++frame) {
        uint8_t before = widget(3)._produceSpr->getOpacity();
        world.frames(1);
        // A bubble appears by a jump in opacity, so stepping one frame at a time and counting the
        // rises counts the bubbles.
        if (widget(3)._produceSpr->getOpacity() > before) ++bubbles;
        // This counts the frames in which the coin effect is present, not the effects, so the
        // check below only asks for more than zero.
        if (widget(5)._buildingNode->getChildByName("UI_jinbi_cast_01")) ++coinCasts;
    }
    EXPECT_EQ(bubbles, 3);
    EXPECT_GT(coinCasts, 0);
    // A few frames later the bubble's text has already risen above 50.
    world.frames(6);
    EXPECT_GT(widget(3)._produceText->getPositionY(), 50);
}

TEST_F(CityScreen, ACarDrivesItsPathTurnsAtCornersAndLeavesAfterItsEventWasAnswered) {
    start();
    map().createCar(1, 1, 9);
    // The car is keyed by 1, yet 0 finds it too: 0 asks whether there is a car at all. Key 2
    // matches nothing.
    ASSERT_TRUE(map().isHaveCar(0));
    EXPECT_TRUE(map().isHaveCar(1));
    EXPECT_FALSE(map().isHaveCar(2));
    CarNode* car = map()._carArray.at(1);
    EXPECT_EQ(car->getName(), "carName33211");
    EXPECT_EQ(car->_currentDegree, 315);
    EXPECT_EQ(car->_carCsb->getName(), "car_1_1");
    EXPECT_EQ(car->_carCsb->getScaleX(), 1);

    world.frames(299);  // 400 points at 80 a second: just short of the corner
    // The leg takes 400 / 80 = 5 seconds, or 300 frames. After 299 the car is one step of 80 / 60,
    // about 1.33 points, short of the corner.
    EXPECT_NEAR(car->getPositionX(), 400 - 80.0 / 60, 1e-6);
    EXPECT_EQ(car->_currentDegree, 315);
    world.frames(1);
    EXPECT_EQ(car->getPosition(), host::Vec2(400, 0));
    // The turn happens in the very frame that reaches the corner. The second leg uses another
    // picture, mirrored by a scale of -1.
    EXPECT_EQ(car->_currentDegree, 135);
    EXPECT_EQ(car->_carCsb->getName(), "car_1_2");
    EXPECT_EQ(car->_carCsb->getScaleX(), -1);
    // Up the second leg it is drawn in front of what lies above it on the map.
    world.advance(2.0);
    // Two seconds at 80 points a second make 160.
    EXPECT_NEAR(car->getPositionY(), 160, 2);
    EXPECT_EQ(car->getLocalZOrder(), 8000 - int(car->getPositionY()));

    car->_remindSprite->setVisible(false);  // the dialog's answer
    // From y 160 the end of the path is 240 points or 3 seconds away. The remaining 2 seconds are
    // spent on the way back, hence the new heading.
    world.advance(5.0);
    EXPECT_EQ(car->_currentDegree, 225);
    // The way back is 800 points or 10 seconds, of which 2 have passed. These 8 bring the car to
    // its start, where it is removed from the car list and from the map's nodes.
    world.advance(8.0);
    EXPECT_FALSE(map().isHaveCar(0));
    EXPECT_EQ(map()._buildingNode->getChildByName("carName33211"), nullptr);
}

TEST_F(CityScreen, ACarPlaysItsEventSoundOnce) {
    start();
    map().createCar(1, 1, 9);
    // Nine seconds are 720 of the path's 800 points. The 20 after that are twice the time of a
    // full pass, and the horn still must not sound again.
    world.advance(9.0);
    EXPECT_EQ(soundsOf("sound/car_horn.mp3").size(), 1u);
    world.advance(20.0);
    EXPECT_EQ(soundsOf("sound/car_horn.mp3").size(), 1u);
}

}  // namespace

namespace {

TEST_F(CityScreen, AHarvestIconFliesToItsCountInTheTopBar) {
    start();
    // The farm on ground 3 gives food by tap: it flies to the food slot and is gone after 0.6 s.
    ASSERT_EQ(record(3).getClickFetchItemIdx(), 101);
    scene().flyResource(&widget(3));
    ASSERT_EQ(scene()._flyResourceNode->getChildrenCount(), 1u);
    host::Node* icon = scene()._flyResourceNode->getChildren()[0].get();
    const host::Node* slot = scene()._specialItemSpr.at(2);
    // The slot sits elsewhere in the node tree, so its anchor point is taken to world space and
    // then into the scene's space, where it can be compared with the icon's position.
    host::Vec2 target = scene().convertToNodeSpace(slot->convertToWorldSpace(slot->getAnchorPointInPoints()));
    scene().flyResource(&widget(3));  // a quick second tap flies on its own
    EXPECT_EQ(scene()._flyResourceNode->getChildrenCount(), 2u);
    // 30 frames are 0.5 seconds, still short of the 0.6-second flight. The icon pointer is read
    // here for the last time, because the 7 frames that follow end the flight and remove both
    // icons.
    world.frames(30);
    EXPECT_NE(icon->getPosition(), target);
    world.frames(7);
    EXPECT_EQ(scene()._flyResourceNode->getChildrenCount(), 0u);
}

TEST_F(CityScreen, BuildRepliesRebuildTheWidgetsOrToastTheirFailure) {
    start();
    BuildingLayer* before = &widget(1);
    world.deliver(R"({"ActionId": 1003, "ret": 2})", K_SOCKET_BUILD_BUILDING);
    // The same address means that the failed reply did not rebuild the widgets.
    EXPECT_EQ(&widget(1), before);  // left as it was
    ASSERT_EQ(world.toasts().size(), 1u);
    // Checks that the toast ends with the error code: the last match has to start exactly one
    // suffix length before the end.
    EXPECT_EQ(world.toasts()[0].rfind("(错误码2)"),
              world.toasts()[0].size() - std::string("(错误码2)").size());

    // A tag is used and not the address, because a new widget may be allocated where the old one
    // stood.
    widget(1).setTag(4242);  // marks the widget that a rebuild replaces
    world.deliver(R"({"ActionId": 1004, "ret": 1})", K_SOCKET_UPGRADE_BUILDING);
    EXPECT_NE(widget(1).getTag(), 4242);
    // The five widgets were replaced, not added to.
    EXPECT_EQ(map()._buildingArray.size(), 5u);
}

}  // namespace

namespace {

TEST_F(CityScreen, ARebuildInTheMiddleOfACountdownStopsTheOldHammerAndShowsTheBarAgain) {
    start();
    setBuilding(3, 3, BuildingStatus::IN_BUILDING, 50);
    world.frames(12);
    // Saved before the rebuild, which destroys the widget that holds it. An id of 0 or more means
    // that the sound did start.
    const int oldSound = widget(3)._hammerSoundId;
    ASSERT_GE(oldSound, 0);

    map().resetAllBuildings();
    bool oldStopped = false;
    for (const auto& call : host::UIManager::getInstance()->sounds())
        if (call.id == oldSound) oldStopped = call.stopped;
    EXPECT_TRUE(oldStopped);
    // A new widget keeps its bar hidden until its first mark, which then reads the running
    // countdown: 50 of 100 seconds left give 50%.
    EXPECT_FALSE(widget(3)._cdNode->isVisible());
    world.frames(12);
    EXPECT_TRUE(widget(3)._cdNode->isVisible());
    EXPECT_EQ(widget(3)._cdValueText->getString(), "50%");
    EXPECT_TRUE(soundsOf("sound/yanhua.mp3").empty());
}

}  // namespace
