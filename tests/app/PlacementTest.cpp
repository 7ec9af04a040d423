#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GroundScreenFixture.h"
#include "app/CommonDef.h"
#include "app/Data/ItemPair.h"
#include "app/UI/Event/EventDialogLayer.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/PopChooseEquipmentLayer.h"
#include "app/UI/Layers/ResureLayer.h"
#include "host/UIManager.h"
#include "host/scene/Director.h"
#include "host/ui/ScrollView.h"
#include "support/PlacementCheck.h"

namespace {

using namespace harbor;
using testing_world::PlacementRules;

// The panels of texts that do not stand on their screen's `_bgImg`, and what the screens place
// across a panel or over another text on purpose. A new screen adds its own entries here.
const PlacementRules kRules = {
    .panels =
        {
            // The hub: the bars' texts on their bars; the side buttons and the quest bar stand free.
            {"_topBar", "_topBarBg"},
            {"_bottomMenubutton", "_bottomMenubutton"},
            {"_sideButtons", ""},
            // Popup titles stand on their title bars above the panel; close buttons on its corner.
            {"_titleText", "_titleBg"},
            {"_closeButton", ""},
            // The reward popup is its banner, with the hint to collect far below it.
            {"CommonRewardLayer/_actText", ""},
            {"CommonRewardLayer", "_bgSpr"},
            // The offline report's grid stands on the pattern of the frame behind it.
            {"_harvestScrollView", "_patternSprite"},
            // The resource panel: the list and its column heads in their frame, the title above it.
            {"ResourceDetailLayer/_titleText", ""},
            {"ResourceDetailLayer", "_listFrame"},
        },
    // An entry reads {PlacementFault::Overlap, "_text", "_other", "why it stands so"}.
    .exceptions =
        {
            {testing_world::PlacementFault::OverPanel, "_sideButtons", "AdviserDetailLayer",
             "the hub draws its side buttons and quest bar above the tab pages"},
        },
};

class Placement : public testing_world::GroundScreenFixture {
  public:
    Placement() {
        // A path in a free corner of the map, where the street car can be tapped.
        files.packaged("C_path.t1", testing_world::packagedTableText("C_path.t1") +
                                        "9 1 680 950\n9 2 680 1150\n9 3 500 1150\n");
    }
    using GroundScreenFixture::adviser;
    using GroundScreenFixture::building;
    using GroundScreenFixture::deliver;
    using GroundScreenFixture::files;
    using GroundScreenFixture::snapshot;
    using GroundScreenFixture::start;
    using GroundScreenFixture::world;

    // The countdowns of the running constructions, as the server answers 1006.
    void countdowns(const Json& seconds) {
        deliver({{"ActionId", K_SOCKET_GET_WORKING_TECH_BUILDING},
                 {"ret", 1},
                 {"MCD", 0},
                 {"DCDS", seconds},
                 {"TCDS", Json::object()},
                 {"ICDS", Json::object()}});
        world.advance(0.5);
    }
    void openGround(int groundIdx) {
        open(groundIdx);
        world.advance(0.5);  // past the enter animation
    }
    // The running scene passes the check.
    void expectPlaced() {
        const host::Node* shown = host::Director::getInstance()->getRunningScene();
        ASSERT_NE(shown, nullptr);
        std::vector<std::string> problems = testing_world::placementProblems(*shown, kRules);
        std::string lines;
        for (const std::string& line : problems) lines += "\n  " + line;
        EXPECT_TRUE(problems.empty()) << lines;
    }
    // Adviser 3001 (one star, idle) wearing `worn`, and the packaged equipment in the item table.
    void equippedAdviser(const Json& worn) {
        std::string items = testing_world::kTestItemTable;
        std::istringstream packaged(testing_world::packagedTableText("C_item.t1"));
        for (std::string line; std::getline(packaged, line);) {
            std::istringstream cells(line);
            std::string id, name, desc, icon, kind;
            if (cells >> id >> name >> desc >> icon >> kind && kind == "6") items += line + "\n";
        }
        files.packaged("C_item.t1", items);
        adviser(3001, 1001, 1);
        snapshot.userdata()["MMM"]["MM"].back()["EQ"] = worn;
    }
    // The adviser's detail on its equipment tab.
    void openAdviserEquipment() {
        world.tapAt(220, 56);
        world.advance(0.5);
        world.tapAt(130, 920);
        world.advance(0.5);
        world.tapAt(280, 665);
        ASSERT_NE(world.find("_equipAllBtn"), nullptr);
    }
    void present(std::shared_ptr<host::Node> layer) {
        host::UIManager::getInstance()->presentLayer(layer, true);
    }
};

struct Shown {
    const char* name;
    std::function<void(Placement&)> show;
};

// Every screen built so far, in the states that move its texts.
const Shown kScreens[] = {
    {"hub, grounds built, under construction, upgrading and to be merged",
     [](Placement& t) {
         t.building(1, 1, 2, BuildingStatus::IN_UPGRADING);
         t.building(2, 2, 1, BuildingStatus::FINISH);
         t.building(3, 3, 1, BuildingStatus::IN_BUILDING);
         t.snapshot.userdata()["BDM"]["LS"]["4"] = 1;
         t.start();
         t.countdowns({{"1", 30}, {"3", 45}});
     }},
    {"hub, the map scrolled to its top and its bottom",
     [](Placement& t) {
         t.building(1, 1, 2, BuildingStatus::IN_UPGRADING);
         t.building(3, 3, 1, BuildingStatus::IN_BUILDING);
         t.start();
         t.countdowns({{"1", 30}, {"3", 45}});
         auto* map = dynamic_cast<host::ScrollView*>(t.world.find("_mapScrollView"));
         ASSERT_NE(map, nullptr);
         map->jumpToTop();
         t.expectPlaced();
         map->jumpToBottom();
     }},
    {"hub with the resource panel open",
     [](Placement& t) {
         t.building(3, 3, 1, BuildingStatus::FINISH, 2);
         t.start();
         t.world.tap("_resourceDetailButton");
         t.world.advance(0.5);
     }},
    {"player information",
     [](Placement& t) {
         t.start();
         t.world.tap("_headButton");
         t.world.advance(0.5);
     }},
    {"offline report",
     [](Placement& t) {
         t.start();
         t.deliver({{"ActionId", K_SOCKET_SYNC_RESOURCE},
                    {"ret", 1},
                    {"PT", 90061},
                    {"RT", 3600},
                    {"PD", {{"2", 54000}, {"100", 12}, {"101", 864}, {"201", 300}, {"301", 2000000}}}});
         t.world.advance(0.5);
     }},
    {"build screen with its conditions",
     [](Placement& t) {
         t.start();
         t.openGround(4);
     }},
    {"build screen without conditions",
     [](Placement& t) {
         t.start();
         t.openGround(3);
     }},
    {"build screen counting down",
     [](Placement& t) {
         t.building(3, 3, 1, BuildingStatus::IN_BUILDING);
         t.start();
         t.countdowns({{"3", 3725}});
         t.openGround(3);
     }},
    {"upgrade screen with workers and a third row of costs",
     [](Placement& t) {
         t.building(3, 3, 1, BuildingStatus::FINISH, 2);
         t.start();
         t.openGround(3);
     }},
    {"upgrade screen of a house, without workers",
     [](Placement& t) {
         t.building(2, 2, 1, BuildingStatus::FINISH);
         t.start();
         t.openGround(2);
     }},
    {"upgrade screen at the top level",
     [](Placement& t) {
         t.building(3, 3, 3, BuildingStatus::FINISH, 2);
         t.start();
         t.openGround(3);
     }},
    {"upgrade screen counting down",
     [](Placement& t) {
         t.building(3, 3, 3, BuildingStatus::IN_UPGRADING, 2);
         t.start();
         t.countdowns({{"3", 3725}});
         t.openGround(3);
     }},
    {"street event dialog with three options",
     [](Placement& t) {
         t.start();
         CityMapLayer::getInstance()->createCar(1, 3, 9);
         t.world.tap(std::string(K_CAR_NAME));
         t.world.advance(0.5);
         ASSERT_NE(EventDialogLayer::getInstance(), nullptr);
     }},
    {"reward popup of two rows",
     [](Placement& t) {
         t.start();
         auto popup = CommonRewardLayer::create();
         t.present(popup);
         popup->setDropItemTab(std::vector<ItemPair>{{2, 54000}, {1, 5}, {101, 300}, {201, 20}, {301, 7}});
         t.world.advance(0.5);
     }},
    {"confirmation with rewards",
     [](Placement& t) {
         t.start();
         auto dialog = ResureLayer::create();
         t.present(dialog);
         dialog->setTitleAndContent("解雇", "确定要解雇这位顾问吗？");
         dialog->setRewardTab({{2, 500}, {1, 5}, {101, 300}});
         t.world.advance(0.5);
     }},
    {"adviser detail on its equipment tab, one slot filled",
     [](Placement& t) {
         t.equippedAdviser({{"3", 6302}});
         t.start();
         t.openAdviserEquipment();
     }},
    {"equipment picker with two rows",
     [](Placement& t) {
         t.equippedAdviser(nlohmann::ordered_json::object());
         for (int id : {6101, 6102, 6201, 6301, 6302, 6401}) t.snapshot.item(6, id, 3);
         t.start();
         auto picker = PopChooseEquipmentLayer::create();
         picker->setEquipmentData(1, 3001);
         t.present(picker);
         t.world.advance(0.5);
     }},
    {"dismissal confirmation over the adviser detail",
     [](Placement& t) {
         t.equippedAdviser({{"2", 6201}, {"4", 6402}});
         t.start();
         t.openAdviserEquipment();
         t.world.tap("_decomposeBtn");
         t.world.advance(0.5);
     }},
};

class EveryScreen : public Placement, public ::testing::WithParamInterface<Shown> {};

TEST_P(EveryScreen, KeepsItsTextsInTheDesignAreaOnTheirPanelsAndApart) {
    GetParam().show(*this);
    ASSERT_FALSE(HasFatalFailure());
    expectPlaced();
}

INSTANTIATE_TEST_SUITE_P(Placement, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
