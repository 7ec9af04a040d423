#include <gtest/gtest.h>

#include <string>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/ItemHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/Building/BuildGroundUI.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Building/ClickFetchLayer.h"
#include "app/UI/Building/MergeGroundUI.h"
#include "app/UI/Building/UpgradeBuildingUI.h"
#include "app/UI/Event/EventDialogUI.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "host/UIManager.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/ScrollView.h"
#include "main.h"
#include "support/MessageBuilders.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

// The packaged building table with the farm (building 3, food) harvesting 10 a tap from a pool
// of 100.
std::string buildingTableWithFarmPool() {
    std::string table = testing_world::packagedTableText("C_build.t1");
    const std::string farm = " 101 5 500 20 30 ";
    // Turns 5 a tap into 10 and the pool of 20 into 100. The spaces at both ends keep the match to
    // whole fields. Should the packaged row read differently, find returns npos and replace throws
    // std::out_of_range, so the tests cannot run on other numbers unnoticed.
    table.replace(table.find(farm), farm.size(), " 101 10 500 100 30 ");
    return table;
}

// A ground screen standing in for the real one: what it was given when it entered and set up.
template <class UI>
class StandInGroundScreen : public baseLayer, public UI {
  public:
    static std::shared_ptr<StandInGroundScreen> create() { return createView<StandInGroundScreen>(); }
    void onEnter() override {
        // Copied at enter rather than read later, which shows that the ground was set before the
        // screen entered the scene; it stays 0 on a screen that has not entered.
        groundAtEnter = this->_groundIdx;
        if constexpr (std::is_same_v<UI, UpgradeBuildingUI>) aniAtEnter = this->_isAniEnter;
    }
    void setupUI() override { ++setups; }
    void playUpgradeFinishCsb() {}
    int groundAtEnter = 0;
    bool aniAtEnter = false;
    int setups = 0;
};
using StandInMerge = StandInGroundScreen<MergeGroundUI>;
using StandInBuild = StandInGroundScreen<BuildGroundUI>;
using StandInUpgrade = StandInGroundScreen<UpgradeBuildingUI>;

// An event dialog that ignores its set-up. The test just creates and holds it, without adding it
// to a scene, and that is enough for the widgets to treat the dialog as open.
class StandInEventDialog : public baseLayer, public EventDialogUI {
  public:
    static std::shared_ptr<StandInEventDialog> create() { return createView<StandInEventDialog>(); }
    void setupFromCar(int, CarNode*) override {}
};

// The sample player on the packaged city with the main scene up: ground 1 a finished city
// hall, 3 the farm, 5 the shop (coin, 10 a tap from 20).
class GroundTaps : public ::testing::Test {
  protected:
    GroundTaps() {
        files.packaged("C_build.t1", buildingTableWithFarmPool());
        world.startClient();
        // After the module load list, which puts the real screens there.
        ScreenRegistry::add("MergeGroundLayer", [] { return StandInMerge::create(); });
        ScreenRegistry::add("BuildGroundLayer", [] { return StandInBuild::create(); });
        ScreenRegistry::add("UpgradeBuildingLayer", [] { return StandInUpgrade::create(); });
        world.deliver(testing_world::LoginSnapshotBuilder::sample().text(), K_SOCKET_SHAKEHAND_GAME);
        PushMainScene();
        world.advance(1.0);  // the records' clocks pass the tap interval
        // Drops what start and login sent, so that sentOf finds just the requests a test causes.
        world.clearSent();
    }
    ~GroundTaps() override {
        for (const char* name : {"MergeGroundLayer", "BuildGroundLayer", "UpgradeBuildingLayer"})
            ScreenRegistry::remove(name);
    }

    static MainScene& scene() { return *MainScene::getInstance(); }
    static BuildingData& record(int groundIdx) {
        return *BuildingManager::getInstance()->getBuildingData2(groundIdx);
    }
    static BuildingLayer& widget(int groundIdx) {
        return *CityMapLayer::getInstance()->getBuildingLayer(groundIdx);
    }
    // Writes a state straight into the ground's record. Left at -1, mergeStep becomes the last
    // merge step, so the ground counts as bought, and FINISH then also sets level 1. With an
    // explicit step the level stays: (1, FINISH, 0) gives step 0 at the old level, and isNeedMerge
    // becomes true. resetSheet comes last, once level and status hold their new values.
    static void setBuilding(int groundIdx, int status, int mergeStep = -1) {
        BuildingData& r = record(groundIdx);
        r._mergeStep = mergeStep < 0 ? r.getMaxMergeIdx() : mergeStep;
        r._buildingLevel = status == BuildingStatus::FINISH && mergeStep < 0 ? 1 : r._buildingLevel;
        r._buildingStatus = status;
        r.resetSheet();
    }
    // Scrolls the map so that the ground's tap area is in the middle of the screen, as far as the
    // map goes, and answers the area's centre on the screen.
    static host::Vec2 showGround(int groundIdx) {
        host::ScrollView* view = scene()._scrollView;
        double mapY = widget(groundIdx).getPositionY();
        // The container's y runs from this bound, where the map's top shows, up to 0, where its
        // bottom shows. For a view 1334 high and a map 3000 high it is -1666: a ground at y 1000
        // asks for -333 and gets it, one at y 500 asks for 167 and gets 0. std::clamp needs a
        // lower bound of at most 0, so the map must be at least as high as the view.
        double lowest = view->getContentSize().height - view->getInnerContainerSize().height;
        view->setInnerContainerPosition({0, std::clamp(667 - mapY, lowest, 0.0)});
        ScrollViewButton* area = widget(groundIdx)._innerButton;
        host::Size size = area->getContentSize();
        return area->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // A drag of the map up or down by `distance`, whichever way it can scroll from there.
    void dragMap(host::Vec2 from, double distance) {
        // The container stops at y 0, so near that end the finger goes down and elsewhere up: at y
        // -333 a distance of 30 drags by +30, at y 0 by -30.
        double y = scene()._scrollView->getInnerContainer()->getPositionY();
        world.dragFrom(from.x, from.y, 0, y < -10 ? distance : -distance);
    }
    // The requests of one action sent so far.
    std::vector<host::Request> sentOf(int actionId) {
        // Relies on ActionId being the last field of a request, as in POS=3, NUM=1, ActionId=1014.
        // The result holds copies, so it stays valid after clearSent.
        std::vector<host::Request> out;
        for (const auto& request : world.sent())
            if (testing_world::fieldsOf(request).back() == "ActionId=" + std::to_string(actionId))
                out.push_back(request);
        return out;
    }
    size_t soundsOf(const std::string& path) const {
        size_t n = 0;
        for (const auto& call : host::UIManager::getInstance()->sounds()) n += call.path == path;
        return n;
    }
    // Null when the building node has no child with the ring's tag, or one of another type, so a
    // null check tells whether the ring is there.
    static ClickFetchLayer* ring(int groundIdx) {
        return dynamic_cast<ClickFetchLayer*>(
            widget(groundIdx)._buildingNode->getChildByTag(ClickFetchLayer::kRingTag));
    }
    static std::vector<std::string> ringLabels(ClickFetchLayer& r) {
        std::vector<std::string> texts;
        for (const auto& child : r.getChildren())
            if (auto* label = dynamic_cast<host::Label*>(child.get())) texts.push_back(label->getString());
        return texts;
    }

    testing_world::TestWorld world;
    testing_world::SheetFiles files{world};
};

TEST_F(GroundTaps, ADragOfThirtyPointsGivesNoClickAndTwentyNineOpensTheUpgradeScreenATenthLater) {
    host::Vec2 hall = showGround(1);
    dragMap(hall, 30);
    world.advance(0.3);
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), nullptr);

    // The first drag moved the map, so the hall's point on the screen is taken anew.
    hall = showGround(1);
    dragMap(hall, 29);
    // Five frames fall short of the tenth of a second and two more pass it, which pins the delay
    // from both sides.
    world.frames(5);
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), nullptr);
    world.frames(2);
    auto* upgrade = dynamic_cast<StandInUpgrade*>(UpgradeBuildingUI::getInstance());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(upgrade->getParent(), &scene());
    EXPECT_EQ(upgrade->getPosition(), host::Vec2(0, 0));
    EXPECT_EQ(upgrade->groundAtEnter, 1);
    EXPECT_TRUE(upgrade->aniAtEnter);
    EXPECT_EQ(upgrade->setups, 1);

    // While it is open no tap opens anything, and a reopening opens it without its animation.
    EXPECT_EQ(widget(1).onClickEvent(true), nullptr);
    upgrade->removeFromParent();
    world.frames(1);
    auto* reopened = dynamic_cast<StandInUpgrade*>(widget(1).onClickEvent(false));
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->aniAtEnter);
}

TEST_F(GroundTaps, APressShrinksAnOrdinaryBuildingAndTheReleaseSpringsItBack) {
    auto* touches = host::TouchDispatcher::getInstance();
    host::Vec2 hall = showGround(1);
    touches->touchBegan(0, hall);
    world.frames(6);
    EXPECT_NEAR(widget(1)._rootNode->getScale(), 0.9, 1e-9);
    EXPECT_TRUE(widget(1)._isPressing);
    touches->touchEnded(0, hall);
    // The flag drops with the release itself, while the scale takes time to come back and is read
    // 0.35 s later.
    EXPECT_FALSE(widget(1)._isPressing);
    world.advance(0.35);
    EXPECT_NEAR(widget(1)._rootNode->getScale(), 1.0, 1e-9);

    // A tap-to-harvest building does not shrink.
    host::Vec2 farm = showGround(3);
    touches->touchBegan(0, farm);
    world.frames(6);
    EXPECT_DOUBLE_EQ(widget(3)._rootNode->getScale(), 1.0);
    touches->touchEnded(0, farm);
}

TEST_F(GroundTaps, ATapOpensTheScreenThatTheGroundsStateCallsFor) {
    setBuilding(1, BuildingStatus::FINISH, 0);  // not bought yet
    ASSERT_TRUE(record(1).isNeedMerge());
    auto* merge = dynamic_cast<StandInMerge*>(widget(1).onClickEvent(true));
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->groundAtEnter, 1);
    merge->removeFromParent();
    world.frames(1);

    setBuilding(2, BuildingStatus::IN_BUILDING);
    auto* build = dynamic_cast<StandInBuild*>(widget(2).onClickEvent(true));
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->groundAtEnter, 2);
    EXPECT_EQ(build->setups, 1);
    build->removeFromParent();
    world.frames(1);

    // A status the client does not know opens nothing and says so.
    record(2)._buildingStatus = 7;
    EXPECT_EQ(widget(2).onClickEvent(true), nullptr);
    EXPECT_TRUE(
        world.log().contains("BuildingLayer: ground 2 has the unknown status 7; the tap opens nothing"));

    // Nothing opens while the event dialog is open, not even a harvest.
    auto dialog = StandInEventDialog::create();
    record(3).setClickFetchCurrentStorageCount(100);
    setBuilding(1, BuildingStatus::FINISH);
    EXPECT_EQ(widget(1).onClickEvent(true), nullptr);
    widget(3).onClickEvent(true);
    // A tap on a pool too small to harvest still shows the ring, so its absence means the tap did
    // not get as far as the harvest.
    EXPECT_EQ(ring(3), nullptr);
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), nullptr);
}

TEST_F(GroundTaps, AHarvestTakesTheWholeAmountCreditsTheBagAndIsReportedInABatch) {
    record(3).setClickFetchCurrentStorageCount(100);
    double food = GameItemManager::getInstance()->getItemCount(101);
    world.tapAt(showGround(3).x, showGround(3).y);
    world.frames(7);

    ClickFetchLayer* r = ring(3);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->_progressTimer->getPercentage(), 100);
    EXPECT_EQ(ringLabels(*r), std::vector<std::string>{"+10"});
    EXPECT_EQ(r->_resourceSprite->getSpriteFrameName(), getItemPic(101));
    // Bag and pool change on the client at once, without waiting for the server; the request is
    // still unsent at this point.
    EXPECT_DOUBLE_EQ(GameItemManager::getInstance()->getItemCount(101), food + 10);
    EXPECT_DOUBLE_EQ(record(3).getClickFetchCurrentStorageCount(), 90);
    EXPECT_EQ(soundsOf("sound/jinbi.mp3"), 1u);
    EXPECT_NE(widget(3)._buildingNode->getChildByName("UI_jinbi_cast_01"), nullptr);
    EXPECT_TRUE(sentOf(1014).empty());

    // The food icon flies to its slot in the top bar.
    ASSERT_EQ(scene()._flyResourceNode->getChildrenCount(), 1u);
    host::Node* flying = scene()._flyResourceNode->getChildren()[0].get();
    // Keeps the icon alive, since flying is a bare pointer to a child that may be removed when the
    // flight ends.
    auto held = flying->shared();
    world.advance(0.7);
    host::Node* slot = nullptr;
    // The id table counts from 0 and the sprite table from 1, so the id at index 2 belongs to
    // sprite 3.
    for (size_t i = 0; i < scene()._specialItemIdTab.size(); ++i)
        if (scene()._specialItemIdTab[i] == 101) slot = scene()._specialItemSpr.at(int(i) + 1);
    ASSERT_NE(slot, nullptr);
    host::Vec2 end = slot->convertToWorldSpace(slot->getAnchorPointInPoints());
    EXPECT_NEAR(flying->convertToWorldSpace({0, 0}).x, end.x, 1e-6);
    EXPECT_NEAR(flying->convertToWorldSpace({0, 0}).y, end.y, 1e-6);

    // At the first whole second more than 3 s after the tap: one report of one tap; the ring has
    // gone.
    world.advance(3.5);
    ASSERT_EQ(sentOf(1014).size(), 1u);
    // NUM counts taps, not food: the one tap that brought 10 is reported as 1.
    EXPECT_EQ(testing_world::fieldsOf(sentOf(1014)[0]),
              (std::vector<std::string>{"POS=3", "NUM=1", "ActionId=1014"}));
    EXPECT_EQ(ring(3), nullptr);
}

TEST_F(GroundTaps, APoolBelowTheTapAmountGivesNothingButShowsTheRing) {
    record(3).setClickFetchCurrentStorageCount(9.5);
    double food = GameItemManager::getInstance()->getItemCount(101);
    widget(3).govTouched();
    ClickFetchLayer* r = ring(3);
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->_progressTimer->getPercentage(), 9.5);
    EXPECT_TRUE(ringLabels(*r).empty());
    EXPECT_DOUBLE_EQ(GameItemManager::getInstance()->getItemCount(101), food);
    EXPECT_EQ(soundsOf("sound/jinbi.mp3"), 0u);
    world.advance(4.0);
    EXPECT_TRUE(sentOf(1014).empty());
    EXPECT_EQ(ring(3), nullptr);
}

TEST_F(GroundTaps, HoldingAHarvestBuildingHarvestsAtEachMarkOnceTheIntervalHasPassed) {
    record(3).setClickFetchCurrentStorageCount(100);
    auto* touches = host::TouchDispatcher::getInstance();
    host::Vec2 farm = showGround(3);
    touches->touchBegan(0, farm);
    world.advance(0.6);  // attempts every 0.05 s; the interval of 0.5 s lets two through
    // Two harvests of 10 from 100. A third would need a full second from the first.
    EXPECT_DOUBLE_EQ(record(3).getClickFetchCurrentStorageCount(), 80);
    touches->touchEnded(0, farm);
    world.advance(0.2);  // the click after the release comes within the interval
    EXPECT_DOUBLE_EQ(record(3).getClickFetchCurrentStorageCount(), 80);
}

TEST_F(GroundTaps, ACoinHarvestFliesToTheCoinInTheTopBar) {
    setBuilding(5, BuildingStatus::FINISH);
    record(5).setClickFetchCurrentStorageCount(20);
    double coin = GameItemManager::getInstance()->getItemCount(ItemType::COIN);
    widget(5).govTouched();
    EXPECT_DOUBLE_EQ(GameItemManager::getInstance()->getItemCount(ItemType::COIN), coin + 10);
    ASSERT_EQ(scene()._flyResourceNode->getChildrenCount(), 1u);
    auto flying = scene()._flyResourceNode->getChildren()[0];
    world.advance(0.7);
    // Coin has a sprite of its own and is not looked up in the special item table as food is.
    host::Sprite* target = scene()._coinSprite;
    host::Vec2 end = target->convertToWorldSpace(target->getAnchorPointInPoints());
    EXPECT_NEAR(flying->convertToWorldSpace({0, 0}).x, end.x, 1e-6);
    EXPECT_NEAR(flying->convertToWorldSpace({0, 0}).y, end.y, 1e-6);
}

TEST_F(GroundTaps, AWidgetTakenOffTheMapBeforeItsClickOpensNothing) {
    host::Vec2 hall = showGround(1);
    world.tapAt(hall.x, hall.y);
    BuildingLayer& hallWidget = widget(1);
    // Held so that the widget survives its removal and can be put back at the end. The parent is
    // read before the removal, since a removed node has none.
    auto held = hallWidget.shared();
    host::Node* map = held->getParent();
    held->removeFromParent();
    world.frames(10);
    EXPECT_EQ(UpgradeBuildingUI::getInstance(), nullptr);
    map->addChild(held);
}

TEST_F(GroundTaps, TheTapAnimationStandsInForTheFaceOneAtATime) {
    record(3).setClickFetchCurrentStorageCount(100);
    ASSERT_NE(widget(3)._buildingFaceCsb, nullptr);
    widget(3).govTouched();
    std::shared_ptr<host::Node> cast = widget(3)._clickAni;
    ASSERT_NE(cast, nullptr);
    EXPECT_EQ(cast->getParent(), widget(3)._buildingSprite);
    EXPECT_EQ(widget(3)._buildingFaceCsb, nullptr);

    // A second harvest during it still takes its amount but starts no second animation.
    world.advance(0.6);
    // 0.6 s is past the harvest interval of 0.5 s but still within the animation.
    widget(3).govTouched();
    EXPECT_DOUBLE_EQ(record(3).getClickFetchCurrentStorageCount(), 80);
    EXPECT_EQ(widget(3)._clickAni, cast);

    world.advance(5.0);
    EXPECT_EQ(widget(3)._clickAni, nullptr);
    EXPECT_EQ(cast->getParent(), nullptr);
    // The face is absent while the animation plays, so code that reads _buildingFaceCsb has to
    // expect null then.
    ASSERT_NE(widget(3)._buildingFaceCsb, nullptr);
    EXPECT_EQ(widget(3)._buildingFaceCsb->getParent(), widget(3)._buildingSprite);
}

}  // namespace
