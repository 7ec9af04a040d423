/*
 * Opens the player information and offline report popups on an otherwise empty scene and drives
 * them with taps, typed text and server replies. The fixture's helpers follow the opening order
 * the popups need, and the tests then read the popup's own nodes, the click sounds and the
 * messages sent. Closing is seen in two places: getInstance() gives null and the scene has no
 * children left. Tests that open several popups in a loop therefore close each one before the
 * next.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Headers.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/OfflineReportLayer.h"
#include "app/UI/Layers/PlayerInfoLayer.h"
#include "app/UI/Layers/ResourceSimpleCell.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/EditBox.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

// The popups the main scene adds as scene panels, on an empty scene.
class PanelPopups : public ::testing::Test {
  protected:
    // The client is started before the scene is run. The scene starts without children, which lets
    // the tests take a count of 0 as proof that the popup has gone.
    PanelPopups() {
        world.startClient();
        scene = world.runEmptyScene();
    }

    // As the main scene opens it: the reply's figures set after create(), then added, then filled.
    OfflineReportLayer* openReport(double offline, double work, std::map<std::string, double> amounts) {
        // The figures must be in place before setupUI(), which builds the texts and the grid from
        // them. The scene keeps the popup alive after the local pointer goes, so the returned raw
        // pointer is good only until the popup closes.
        auto report = OfflineReportLayer::create();
        report->_offlineDuration = offline;
        report->_workDuration = work;
        report->_resources = std::move(amounts);
        scene->addChild(report);
        report->setupUI();
        return report.get();
    }
    // The cells hang under a single node inside the scroll view's inner container. Any other
    // number of nodes gives an empty list, and a child of another type gives a null entry.
    static std::vector<ResourceSimpleCell*> cellsOf(const OfflineReportLayer& report) {
        std::vector<ResourceSimpleCell*> out;
        const auto& inner = report._harvestScrollView->getInnerContainer()->getChildren();
        if (inner.size() != 1) return out;
        for (const auto& child : inner[0]->getChildren())
            out.push_back(dynamic_cast<ResourceSimpleCell*>(child.get()));
        return out;
    }

    PlayerInfoLayer* openPlayerInfo() {
        auto popup = PlayerInfoLayer::create();
        scene->addChild(popup);
        popup->setupUI();
        world.advance(0.5);  // past the enter animation
        return popup.get();
    }

    testing_world::TestWorld world;
    std::shared_ptr<host::Node> scene;
};

// The panel of the player information popup spans x 45..705 and y 367..967 on the screen, with
// its title band up to 1057.
TEST_F(PanelPopups, ATouchEndingOutsideThePanelAndItsTitleBandCloses) {
    struct Case {
        double x, y;
        bool closes;
    };
    // Apart from the middle of the panel, the points lie one unit to either side of an edge: x 46
    // and 704 are inside 45 to 705, 44 and 706 outside; y 1056 is still in the title band, 1058 is
    // above it.
    for (Case c : {Case{375, 700, false}, Case{46, 368, false}, Case{704, 1056, false}, Case{375, 1058, true},
                   Case{44, 700, true}, Case{706, 700, true}, Case{375, 366, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        openPlayerInfo();
        size_t clicks = world.clickSounds();
        world.tapAt(c.x, c.y);
        EXPECT_EQ(PlayerInfoLayer::getInstance() == nullptr, c.closes);
        EXPECT_EQ(world.clickSounds(), clicks);  // the outside tap is silent
        // A popup that rightly stayed open is closed by hand, so the next case starts from an
        // empty scene.
        if (auto* open = PlayerInfoLayer::getInstance()) open->destroy7();
        EXPECT_EQ(scene->getChildrenCount(), 0u);
    }
}

TEST_F(PanelPopups, TheCloseAndConfirmButtonsCloseWithTheClick) {
    for (const char* button : {"_closeButton", "_sureButton"}) {
        SCOPED_TRACE(button);
        openPlayerInfo();
        size_t clicks = world.clickSounds();
        world.tap(button);
        EXPECT_EQ(PlayerInfoLayer::getInstance(), nullptr);
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        EXPECT_EQ(world.find("_bgImg"), nullptr);
    }
}

TEST_F(PanelPopups, RenamingReadsTheNameButChangesNothing) {
    PlayerInfoLayer* popup = openPlayerInfo();
    world.type("_nameEditBox", "新名字");
    size_t clicks = world.clickSounds();
    world.tap("_renameButton");
    EXPECT_EQ(PlayerInfoLayer::getInstance(), popup);
    EXPECT_EQ(popup->_nameEditBox->getText(), "新名字");
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(PanelPopups, OnlyASuccessfulStreetEventRewardClosesThePopup) {
    openPlayerInfo();
    // Each of the first two replies fails in one respect: the first is the right action with ret
    // 2, the second has ret 1 but belongs to another action. Only the third has both right.
    world.deliver(R"({"ActionId":1030,"ret":2})", K_SOCKET_EVENT_REWARD);
    world.deliver(R"({"ActionId":1004,"ret":1})", K_SOCKET_UPGRADE_BUILDING);
    ASSERT_NE(PlayerInfoLayer::getInstance(), nullptr);
    world.deliver(R"({"ActionId":1030,"ret":1})", K_SOCKET_EVENT_REWARD);
    EXPECT_EQ(PlayerInfoLayer::getInstance(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(PanelPopups, LoadingTheClientPutsThePopupsIntoTheScreenRegistry) {
    const char* const names[] = {"PlayerInfoLayer", "OfflineReportLayer", "ResureLayer", "CommonRewardLayer"};
    // The names are removed first so that finding them afterwards proves loadHeaders() put them
    // in, and not an earlier registration.
    for (const char* name : names) ScreenRegistry::remove(name);
    loadHeaders();
    for (const char* name : names) {
        auto screen = ScreenRegistry::create(name);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_EQ(screen->getResourceNode()->getName(), name);
    }
}

TEST_F(PanelPopups, TheReportTellsTheTimesAwayAndAtWorkByTheirLargestUnit) {
    // The time away is one day, one hour, one minute and one second, yet only the day is shown.
    // The 601 seconds at work give 10 minutes, with the odd second dropped.
    OfflineReportLayer* report = openReport(86400 + 3600 + 60 + 1, 601, {});
    EXPECT_EQ(report->_offlineTimeText->getString(), "距离您上次离开已经过去了1天");
    EXPECT_EQ(report->_workTimeText->getString(), "您的城市已经离线运作10分钟");
}

TEST_F(PanelPopups, TheAmountsFillAGridOfThreeARowFromTheTop) {
    // Large amounts are shortened in steps of 1024 and rounded down: 54000 / 1024 is 52.7, shown
    // as 52K, and 2000000 / 1048576 is 1.9, shown as 1M. 10240 is still written in full.
    OfflineReportLayer* report =
        openReport(700, 700, {{"100", 54000}, {"101", 10240}, {"102", 2000000}, {"201", 5}});
    EXPECT_FALSE(report->_harvestScrollView->isScrollBarEnabled());
    EXPECT_EQ(report->_harvestScrollView->getInnerContainerSize(), host::Size(660, 260));

    auto cells = cellsOf(*report);
    ASSERT_EQ(cells.size(), 4u);
    struct Expected {
        int item;
        const char* text;
        double x, y;
    };
    // Columns are 220 apart from x 30, and rows 80 apart down from the top: with a height of 260
    // the first row is at 260 - 80 = 180 and the fourth cell starts the second row at 100.
    const Expected expected[] = {
        {100, "52K", 30, 180}, {101, "10240", 250, 180}, {102, "1M", 470, 180}, {201, "5", 30, 100}};
    for (size_t k = 0; k < cells.size(); ++k) {
        SCOPED_TRACE(k);
        ResourceSimpleCell& cell = *cells[k];
        EXPECT_EQ(cell._itemType, expected[k].item);
        EXPECT_EQ(cell._iconSprite->getSpriteFrameName(),
                  "item_" + std::to_string(expected[k].item) + ".png");
        EXPECT_DOUBLE_EQ(cell._iconSprite->getScale(), 0.6);
        EXPECT_EQ(cell._valueText1->getString(), expected[k].text);
        EXPECT_EQ(cell._valueText1->getPosition(), host::Vec2(90, 55));
        EXPECT_EQ(cell._valueText1->getFontSize(), 36);
        EXPECT_EQ(cell._valueText1->getTextColor(), host::Color4B(255, 255, 255, 255));
        EXPECT_EQ(cell._valueText1->getOutlineColor(), host::Color4B(0, 161, 0, 255));
        EXPECT_EQ(cell._valueText1->getOutlineSize(), 3);
        EXPECT_EQ(cell.getPosition(), host::Vec2(expected[k].x, expected[k].y));
    }
}

TEST_F(PanelPopups, TheGridKeepsItsLeastHeightAndGrowsByRowsBeyondIt) {
    struct Case {
        int entries;
        double height;
    };
    // Nine entries make 3 rows, 240 high, so the least height of 260 holds; twelve make 4 rows and
    // 4 * 80 = 320 exceeds it.
    for (Case c : {Case{0, 260}, Case{9, 260}, Case{12, 320}}) {
        SCOPED_TRACE(c.entries);
        std::map<std::string, double> amounts;
        for (int i = 0; i < c.entries; ++i) amounts[std::to_string(100 + i)] = 1;
        OfflineReportLayer* report = openReport(700, 700, amounts);
        EXPECT_EQ(report->_harvestScrollView->getInnerContainerSize(), host::Size(660, c.height));
        auto cells = cellsOf(*report);
        ASSERT_EQ(cells.size(), static_cast<size_t>(c.entries));
        // Without entries there is no first cell to read. Otherwise it sits 80 below the top, so
        // it moves up as the grid grows.
        if (c.entries) {
            EXPECT_EQ(cells[0]->getPosition(), host::Vec2(30, c.height - 80));
        }
        report->destroy7();
    }
}

TEST_F(PanelPopups, TheReportIsOncePerRunAndItsCloseLeavesTheFlag) {
    // The flag is static and so not tied to one popup: opening sets it, and it must still be true
    // after the popup has closed.
    EXPECT_FALSE(OfflineReportLayer::_isShown);
    OfflineReportLayer* report = openReport(700, 700, {});
    EXPECT_EQ(OfflineReportLayer::getInstance(), report);
    EXPECT_TRUE(OfflineReportLayer::_isShown);
    world.advance(0.5);
    world.tap("_sureButton");
    EXPECT_EQ(OfflineReportLayer::getInstance(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(OfflineReportLayer::_isShown);

    // A successful street-event reward closes an open report too.
    openReport(700, 700, {});
    world.deliver(R"({"ActionId":1030,"ret":1})", K_SOCKET_EVENT_REWARD);
    EXPECT_EQ(OfflineReportLayer::getInstance(), nullptr);
}

}  // namespace
