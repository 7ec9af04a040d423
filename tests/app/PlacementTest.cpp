/*
 * Brings the app's screens into chosen states and checks that their texts stand in the design
 * area, on their panels and apart. Each entry of kScreens holds a function that drives the
 * Placement fixture: it first fills the packaged tables and the player's snapshot, then calls
 * start(), then taps, delivers server packets and lets time pass. The parameterized test runs that
 * function, stops if a step failed fatally, and passes the running scene with kRules to
 * placementProblems. The helpers build on one another, from opening a tab to opening a popup on
 * it, so most of them call start() themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GroundScreenFixture.h"
#include "app/CommonDef.h"
#include "app/ConfigSheet/TechSheet.h"
#include "app/Data/ItemPair.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/Adviser/AdviserDetailLayer.h"
#include "app/UI/Adviser/AdviserComposeLayer.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Adviser/AdviserPhotoLayer.h"
#include "app/UI/Adviser/PopChooseAdviserLayer.h"
#include "app/UI/Adviser/UpgradeAdviserTitleLayer.h"
#include "app/UI/Event/EventDialogLayer.h"
#include "app/UI/Friend/FindFriendLayer.h"
#include "app/UI/Friend/FriendScene.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/BagItemDetailLayer.h"
#include "app/UI/Layers/BagLayer.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ConsoleLayer.h"
#include "app/UI/Layers/FirstRechargeLayer.h"
#include "app/UI/Layers/GiftComposeLayer.h"
#include "app/UI/Layers/GiftDetailLayer.h"
#include "app/UI/Layers/GiftLayer.h"
#include "app/UI/Layers/GiftSellLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Layers/MeetLayer.h"
#include "app/UI/Layers/MonthCardLayer.h"
#include "app/UI/Layers/PopChooseEquipmentLayer.h"
#include "app/UI/Layers/QuestAndAchievedLayer.h"
#include "app/UI/Layers/ResureLayer.h"
#include "app/UI/Layers/ShopLayer.h"
#include "app/UI/Mails/MailContentLayer.h"
#include "app/UI/Mails/MailsLayer.h"
#include "app/UI/Market/MarketLayer.h"
#include "app/UI/Period/UpgradePeriodSpecContainer.h"
#include "app/UI/Period/UpgradePeriodTitleLayer.h"
#include "app/UI/Tech/TechCell.h"
#include "app/UI/Tech/TechLayer.h"
#include "app/UI/Tech/TechTimeCell.h"
#include "app/UI/Layers/HomeLayer.h"
#include "app/UI/Union/MyGuildLayer.h"
#include "app/UI/Union/UnionRedPackeLayer.h"
#include "app/UI/Union/UnionMemberInfoLayer.h"
#include "host/UIManager.h"
#include "host/scene/Director.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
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
            {"_titleLabel", "_titleBg"},
            {"_closeButton", ""},
            // The reward popup is its banner, with the hint to collect far below it.
            {"CommonRewardLayer/_actText", ""},
            {"CommonRewardLayer", "_bgSpr"},
            // The offline report's grid stands on the pattern of the frame behind it.
            {"_harvestScrollView", "_patternSprite"},
            // The resource panel: the list and its column heads in their frame, the title above it.
            {"ResourceDetailLayer/_titleText", ""},
            {"ResourceDetailLayer", "_listFrame"},
            // The chat: its tabs' titles on the tabs above the panel, the back button beside them.
            {"ChatLayer", "_blueBgImg"},
            {"_checkBtn", "_checkBtn"},
            {"_backBtn", ""},
            // The friends: the pages on the screen's panel, their tabs above it.
            {"FriendScene", "_blueBgImg"},
            {"friend_row", "_bgImg"},
            {"FriendScene/_menuBtn", "_menuBtn"},
            // The union's investments fill the screen's picture; the opened red packet stands free.
            {"UnionInvestLayer", "_bgSprite2"},
            {"OpenRedPackageLayer", ""},
            // The bag: its tabs' labels on the tabs above the panel, the help beside the title.
            {"BagLayer/_tabButton", "_tabButton"},
            {"_helpButton", ""},
            // The tasks window: its pages on its frame, the tabs above it; rows on their own
            // backgrounds, the day's boxes on the strip at the top of the daily page.
            {"QuestAndAchievedLayer", "_blueBgImg"},
            {"QuestAndAchievedLayer/_menuBtn", "_menuBtn"},
            {"QuestLayer", "_topBg"},
            {"quest_row", "_rowBg"},
            {"achieved_row", "_rowBg"},
        },
    // An entry reads {PlacementFault::Overlap, "_text", "_other", "why it stands so"}.
    .exceptions =
        {
            {testing_world::PlacementFault::OffPanel, "_tabText", "_tabButton",
             "the bag's labels stand at the heights of the tab art; on a flat tab their line box "
             "reaches a little above it"},
        },
};

// The using declarations make the inherited members public, because the functions in kScreens are
// not members and reach the fixture only through a Placement reference. Helpers that change tables
// or the snapshot belong before start(), and those that deliver or tap belong after it.
class Placement : public testing_world::GroundScreenFixture {
  public:
    // Runs before the screen's function and so before start(). The rows are added to the packaged
    // table, whose own paths remain, and the street event screen uses the new one through the 9 it
    // passes to createCar.
    Placement() {
        // A path in a free corner of the map, where the street car can be tapped.
        files.packaged("C_path.t1", testing_world::packagedTableText("C_path.t1") +
                                        "9 1 680 950\n9 2 680 1150\n9 3 500 1150\n");
    }
    using GroundScreenFixture::adviser;
    using GroundScreenFixture::building;
    using GroundScreenFixture::buildingTable;
    using GroundScreenFixture::record;
    using GroundScreenFixture::files;
    using GroundScreenFixture::deliver;
    using GroundScreenFixture::snapshot;
    using GroundScreenFixture::start;
    using GroundScreenFixture::techs;
    using GroundScreenFixture::world;

    // The countdowns of the running constructions, as the server answers 1006.
    void countdowns(const Json& seconds) {
        deliver({{"ActionId", K_SOCKET_GET_WORKING_TECH_BUILDING},
                 {"ret", 1},
                 {"MCD", 0},
                 {"DCDS", seconds},
                 {"TCDS", Json::object()},
                 {"ICDS", Json::object()}});
        // Gives the app half a second to show the new times before the caller goes on.
        world.advance(0.5);
    }
    void openGround(int groundIdx) {
        open(groundIdx);
        // Measured earlier, the texts could still be on their way to their final places.
        world.advance(0.5);  // past the enter animation
    }
    // The running scene passes the check.
    void expectPlaced() {
        // Checks whatever is shown at the moment of the call, so a screen's function may also call
        // it between two states, as the map scrolling does. All problems go into one failure
        // message, a line each, so one run shows the whole list.
        const host::Node* shown = host::Director::getInstance()->getRunningScene();
        ASSERT_NE(shown, nullptr);
        std::vector<std::string> problems = testing_world::placementProblems(*shown, kRules);
        std::string lines;
        for (const std::string& line : problems) lines += "\n  " + line;
        EXPECT_TRUE(problems.empty()) << lines;
    }
    // The stage map of ground 4 on the packaged purchase steps, `bought` of its three steps bought.
    void openStageMap(int bought) {
        // The table and the snapshot have to be ready before start(). With bought = 1 the first
        // step is passed, the second is current and the third is locked; with bought = 2 the third
        // is the current one.
        files.packaged("C_ground_buy.t1", testing_world::packagedTableText("C_ground_buy.t1"));
        snapshot.userdata()["BDM"]["LS"]["4"] = bought;
        snapshot.item(1, 1, 500);
        start();
        openGround(4);
    }
    // Opens the negotiation of the current step (the dots of the packaged table) and waits.
    void negotiate(int step, double seconds) {
        // The step counts from 1 to 3 and picks dots[step - 1]; another value would read outside
        // the array. It has to be the step after the bought ones, so openStageMap(1) goes with
        // negotiate(2, ...) and openStageMap(2) with negotiate(3, ...). The seconds choose the
        // moment that is checked.
        const host::Vec2 dots[] = {{150, 700}, {300, 500}, {450, 700}};
        world.tapAt(dots[step - 1].x, dots[step - 1].y);
        world.advance(seconds);
        EXPECT_EQ(world.presented(), (std::vector<std::string>{"NegotiationLayer"}));
    }
    // Needs the open negotiation that negotiate() leaves behind. The expected list holds the
    // result layer alone, so the negotiation must be gone by then as well.
    void finishNegotiation() {
        world.tap("_oneClickButton");
        world.advance(1.5);
        EXPECT_EQ(world.presented(), (std::vector<std::string>{"NegotiationOverLayer"}));
    }
    // Adviser 3001 (one star, idle) wearing `worn`, and the packaged equipment in the item table.
    void equippedAdviser(const Json& worn) {
        std::string items = testing_world::kTestItemTable;
        std::istringstream packaged(testing_world::packagedTableText("C_item.t1"));
        // Keeps the packaged rows whose fifth column is 6. A row such as "8001 item_name_8001
        // item_desc_8001 item_8001.png 8 3" has 8 there and is passed over, as is a line with
        // fewer than five columns, on which the reading fails.
        for (std::string line; std::getline(packaged, line);) {
            std::istringstream cells(line);
            std::string id, name, desc, icon, kind;
            if (cells >> id >> name >> desc >> icon >> kind && kind == "6") items += line + "\n";
        }
        // Sets the same table as withItems(), so a screen uses one of the two.
        files.packaged("C_item.t1", items);
        adviser(3001, 1001, 1);
        // The entry meant is the adviser added on the line before, found at the end of the list.
        // The keys of worn are slots and the values item ids, as in {"3", 6302}; an adviser
        // wearing nothing gets an empty object.
        snapshot.userdata()["MMM"]["MM"].back()["EQ"] = worn;
    }
    // Does not wait for the opening, so callers let time pass themselves, after they have given
    // the layer its data where that comes later.
    void present(std::shared_ptr<host::Node> layer) {
        host::UIManager::getInstance()->presentLayer(layer, true);
    }
    // A tap on the middle of a node, and the half second of an opening.
    void tapNode(const host::Node& node) {
        tapCentre(node);
        world.advance(0.5);
    }
    // The adviser tab with seven advisers, the first (of three stars) at the top of its title's levels.
    void openAdviserPage() {
        // The five guids give the ids 1004, 1005, 1006, 1001 and 1002, since 3003 leaves 3 when
        // divided by 6 and 3006 leaves 0. The page therefore shows different advisers.
        for (int guid = 3003; guid <= 3007; ++guid) adviser(guid, 1001 + guid % 6, 1);
        snapshot.userdata()["MMM"]["MM"][0]["LV"] = 10;
        snapshot.userdata()["MMM"]["MM"][0]["MID"] = 1006;
        start();
        world.tapAt(220, 56);
        world.advance(0.5);
        // Like the other checks at the end of the helpers, this makes sure the tap opened the
        // page; a missed tap would leave the hub on show, and the hub could pass the placement
        // check in its place.
        ASSERT_NE(AdviserLayer::getInstance(), nullptr);
    }
    // The detail of the first card.
    void openAdviserDetail() {
        openAdviserPage();
        // Goes from the table's first cell in use to its row node and there to the child tagged 1,
        // the first card. The cells exist only once the page is open.
        host::TableViewCell* row = AdviserLayer::getInstance()->_tableView->getCellsInUse().at(0);
        auto* card = dynamic_cast<AdviserCell*>(row->getChildByName("adviser_row")->getChildByTag(1));
        ASSERT_NE(card, nullptr);
        tapNode(*card->_infoBtn);
        ASSERT_NE(AdviserDetailLayer::getInstance(), nullptr);
    }
    // That detail on its equipment tab.
    void openAdviserEquipment() {
        // Builds on the open detail, which starts the app. Anything that prepares the snapshot,
        // such as equippedAdviser(), has to be called before this.
        openAdviserDetail();
        tapNode(*nodeAt(AdviserDetailLayer::getInstance()->_menuBtn, AdviserDetailLayer::kEquipTab));
    }
    // The mailbox open on a reward mail with seven attachments and a long text, and a read one.
    void openMailbox() {
        start();
        present(MailsLayer::create());
        // Starts from an explicit array, so that each push_back adds one attachment object.
        Json items = Json::array();
        for (int i = 0; i < 7; ++i) items.push_back({{"I", 1}, {"C", 50}});
        auto mail = [](int id, int type, bool read, const char* title, const char* text, Json in) {
            return Json{{"MID", id}, {"MIT", type}, {"TIT", title}, {"HR", read}, {"IR", false},
                        {"T", "2024-05-01 08:30:00"}, {"D", 7}, {"MT", text}, {"TID", 0}, {"MSID", 0},
                        {"VL", Json::array()}, {"IN", in}};
        };
        // Arrives after the mailbox is presented, so the open layer has to take the list in. Mail
        // 1 is the one the mail view opens by its id, and the second mail carries an empty array
        // for its attachments.
        deliver({{"ActionId", K_SOCKET_GET_MAIL_LIST},
                 {"ML",
                  {mail(1, 2, false, "开服礼包：感谢市长的支持与陪伴",
                        "市长大人：港城的建设离不开您的努力，这是我们为您准备的一份礼物，请在七天之内领取，"
                        "过期之后邮件将会自动删除。祝您在港城的每一天都顺利。",
                        items),
                   mail(2, 1, true, "维护补偿", "", Json::array())}}});
        world.advance(0.5);
    }
    // The recruit tab holding tickets, type 1's free draw ready and type 2 counting down.
    void openRecruitPage() {
        // Has to come before start(), like the ticket counts below, because the item rows and the
        // bag are part of what the app starts with.
        withItems("8001 item_name_8001 item_desc_8001 item_8001.png 8 3 0 0 0 4\n"
                  "8002 item_name_8002 item_desc_8002 item_8002.png 8 5 0 0 0 4\n");
        snapshot.item(8, 8001, 12).item(8, 8002, 3);
        start();
        // The 363599 seconds are 100 hours, 59 minutes and 59 seconds, a countdown with three
        // digits of hours. The zero for type 1 makes its draw free now.
        deliver({{"ActionId", K_SOCKET_GET_WORKING_TECH_BUILDING}, {"ret", 1}, {"DCDS", {{"1", 0}, {"2", 363599}}}});
        // Finds the tab by its index in the bottom menu, not by fixed coordinates, so the tap
        // follows the button if the bar is laid out anew.
        tapCentre(*nodeAt(MainScene::getInstance()->_bottomMenubutton, BottomMenuIdx::MEET));
        world.advance(0.5);
        ASSERT_NE(MeetLayer::getInstance(), nullptr);
    }
    // Ten advisers of a draw, dealt; `opened`: all turned face up.
    void revealTen(bool opened) {
        openRecruitPage();
        // A failed ASSERT leaves only the function it stands in, so openRecruitPage() may return
        // without its page. Asking here keeps the draw from being delivered to a screen that is
        // not there.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Json list = Json::array();
        // The ten get unique ids from 6001 to 6010, while the adviser ids run from 1001 to 1006
        // and then start again, so 1001 to 1004 come twice.
        for (int i = 0; i < 10; ++i)
            list.push_back({{"UNIID", 6001 + i}, {"MID", 1001 + i % 6}, {"LV", 1}, {"TL", 1}, {"SL", 1}, {"EQ", Json::object()}});
        deliver({{"ActionId", K_SOCKET_GET_ADVISER}, {"ACT", K_SOCKET_RECRUIT_ADVISER}, {"RE", list}});
        // Waits until the cards are dealt. The face-down state ends here, and the tap that turns
        // them all has to come after it.
        world.advance(1.2);
        if (!opened) return;
        world.tapAt(30, 700);
        world.advance(1.0);
    }
    // Rows of the packaged item table beside the test's own.
    void withItems(const std::string& rows) { files.packaged("C_item.t1", testing_world::kTestItemTable + rows); }
    // The friend screen with three friends, an applicant and two recommended players, long
    // names among them, on tab `tab` (0: as it opens).
    void openFriends(int tab) {
        start();
        auto player = [](int64_t id, int level, const char* name) {
            return Json{{"UID", id}, {"L", level}, {"UN", name}, {"UI", 1}, {"IF", 1}, {"VIP", 0}};
        };
        // Registers an answer for a request yet to come, unlike deliver(), which sends a packet at
        // once. That is why the three answers are set before the tap that opens the friend screen.
        auto answer = [this](int actionId, Json players) {
            world.server().answer(actionId, Json{{"ActionId", actionId}, {"ret", 1}, {"FL", players}}.dump());
        };
        answer(K_SOCKET_REQUEST_GET_FRIENDS_LIST,
               Json::array({player(20001, 12, "北风"), player(20002, 3, "南方的一位名字很长很长很长的朋友啊"),
                            player(20003, 30, "Captain_Longname_Harbor_Of_The_North")}));
        answer(K_SOCKET_REQUEST_GET_APPLY_LIST, Json::array({player(20011, 5, "WWWWWWWWWWWWWWWWWWWWWWWWWWWW")}));
        answer(K_SOCKET_GET_RECOMMENT_LIST,
               Json::array({player(20021, 8, "东海渔夫"), player(20022, 9, "一二三四五六七八九十一二三四五六七八九十")}));
        world.tap("_friendBtn");
        world.advance(0.5);
        if (tab > 0) tapNode(*nodeAt(friendScene()._menuBtn, tab));
        // On the find page the helper also applies to the first recommended player, so that the
        // check sees a row after its button was used next to an untouched one. The list must have
        // at least one cell by then, which the answer with two players provides.
        if (tab == Menu_Type::Menu_FriendFind) {
            auto* page = dynamic_cast<FindFriendLayer*>(friendScene()._layerTable.at(tab));
            host::TableViewCell* cell = page->_tableView->view().getCellsInUse().at(0);
            tapNode(*FriendTable<Cell_FindFriend>::rowOf(*cell)->_addBtn);
        }
    }
    // The bag with items of every bag type, a large count among them.
    void openBag() {
        for (const char* table : {"C_item.t1", "C_equip.t1", "C_prop.t1", "C_language.t1"})
            files.packaged(table, testing_world::packagedTableText(table));
        // The first argument is the bag type, here 4 to 8. The order of the ids matters to the
        // item detail screen, which taps a cell by its position, and 123456 gives the widest
        // count.
        snapshot.item(4, 201, 50).item(4, 301, 30).item(4, 411, 6).item(5, 5002, 123456);
        snapshot.item(6, 6101, 1).item(6, 6301, 3).item(7, 7001, 12).item(8, 8001, 2);
        start();
        world.tap("_curtainBagButton");
        world.advance(0.5);
        ASSERT_NE(BagLayer::getInstance(), nullptr);
    }
    // Expects the friend screen to be the topmost presented layer, so it may be called only after
    // _friendBtn was tapped and before another layer is opened above it.
    static FriendScene& friendScene() {
        return *dynamic_cast<FriendScene*>(host::UIManager::getInstance()->getPresentedLayers().back());
    }
    // Takes half the content size in the node's own coordinates and converts that point to the
    // world, so the anchor, the parents' positions and a scrolled list are accounted for. The
    // place is worked out at the call, so the node has to be at rest and on show.
    void tapCentre(const host::Node& node) {
        const host::Size& size = node.getContentSize();
        const host::Vec2 at = node.convertToWorldSpace({size.width / 2, size.height / 2});
        world.tapAt(at.x, at.y);
    }
    // The tech tab over the packaged techs, 101 researched and 102 in research with 450 s left.
    void openTechPage() {
        files.packaged("C_tech.t1", testing_world::packagedTableText("C_tech.t1"));
        techs({101});
        start();
        tapCentre(*nodeAt(MainScene::getInstance()->_bottomMenubutton, BottomMenuIdx::TECH));
        // The running research is delivered after the tab was tapped, so the open page has to take
        // it in. The second that follows brings the 450 seconds down to about 449.
        deliver({{"ActionId", K_SOCKET_GET_WORKING_TECH_BUILDING}, {"ret", 1}, {"TCDS", {{"102", 450}}}});
        world.advance(1.0);
        ASSERT_NE(TechLayer::getInstance(), nullptr);
    }
    void openTechDetail(int techId) {
        // Looks for the cell by tech id, so a screen can ask for a tech without knowing where it
        // stands. With an id that no cell has, nothing is tapped and the assertion below fails.
        for (TechCell* node : TechLayer::getInstance()->_techTimeCell->_allTechObjTab)
            if (node->_techSheet->_techId == techId) tapCentre(*node);
        world.advance(0.5);
        ASSERT_EQ(world.presented(), std::vector<std::string>{"TechInfoLayer"});
    }
    // The union tab in period 2, where it opens: the lobby, or with `unionId` the member's page of
    // that union with the player as `rank`.
    void openUnionTab(int64_t unionId = 0, int rank = 0) {
        // The period, the union and the rank have to be in the snapshot before start(). A union id
        // of 0 stands for a player without a union and leads to the lobby.
        snapshot.period(2);
        snapshot.userdata()["MUM"]["UNID"] = unionId;
        snapshot.userdata()["MUM"]["UNL"] = rank;
        snapshot.userdata()["MUM"]["CD"] = 0;
        start();
        tapCentre(*nodeAt(MainScene::getInstance()->_bottomMenubutton, BottomMenuIdx::HOME));
        world.advance(0.5);
    }
    // The member's page of a union with the longest name and notice the forms let through, and
    // members of the longest names, as its leader.
    void openUnionPage() {
        openUnionTab(900, 1);
        auto member = [](int64_t id, const std::string& name, int rank, int offline) {
            return Json{{"UID", id}, {"UN", name}, {"L", 1}, {"UNM", rank}, {"CD", offline}};
        };
        // The tab opens with only the union's id known; this packet brings the content of the
        // page. A name of 21 letters W and one of seven Chinese characters are both 21 bytes in
        // UTF-8, yet differ in width. The offline times of 61, 3601 and 90000 seconds lie just
        // past a minute, an hour and a day, so each asks for another unit.
        deliver({{"ActionId", K_SOCKET_UNION_GET_INFO},
                 {"ret", 1},
                 {"UNC",
                  {{"UNID", 900},
                   {"N", "七个字的商会名"},
                   {"UL", 1},
                   {"UND", std::string(179, 'W')},
                   {"LL", 1},
                   {"AL", {member(30001, "新人", 0, 0)}},
                   {"US",
                    {member(10001, std::string(21, 'W'), 1, 0), member(20001, "七个字的名字啊", 2, 3601),
                     member(20002, "Sailor", 3, 90000), member(20003, "水手", 3, 61)}},
                   {"LG",
                    {{{"N", std::string(21, 'W')}, {"V", 2}, {"LT", 3}, {"T", "2026-12-01 10:00:00"}},
                     {{"N", "七个字的名字啊"}, {"V", 1}, {"LT", 3}, {"T", "2026-12-01 10:00:00"}},
                     {{"N", std::string(21, 'W')}, {"V", 0}, {"LT", 2}, {"T", "2026-12-01 10:00:00"}}}}}}});
        world.advance(0.5);
        ASSERT_NE(MyGuildLayer::getInstance(), nullptr);
    }
    // One of the member's page popups.
    void openUnionPopup(const char* button) {
        openUnionPage();
        // Without the page there would be no button of that name to tap.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        world.tap(button);
        world.advance(0.5);
    }
    // Packets openable, sold out, expired, from givers of the longest names.
    static Json redPackets() {
        auto packet = [](int64_t id, int left, int cd, const std::string& giver) {
            return Json{{"RUID", id}, {"AC", 100}, {"NC", left}, {"CD", cd}, {"G", {{"L", 100}, {"UNN", giver}}}};
        };
        // Packet 41 has 99 shares and a day less a second left, 42 has time but no share, and 43
        // has shares but no time. The openable one has to stay first, because the opened-packet
        // screen taps row 0 and answers for 41.
        return {{"ActionId", K_SOCKET_REQ_RED_PACKAGE_LIST},
                {"ret", 1},
                {"RBC",
                 {packet(41, 99, 86399, std::string(21, 'W')), packet(42, 0, 600, "七个字的名字啊"),
                  packet(43, 5, 0, "Sailor")}}};
    }
    // The member popup of the player's own row.
    void openOwnMember() {
        openUnionPage();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Row 0 is the player's own, the member 10001 who stands first in the list openUnionPage()
        // delivers.
        tapCentre(*MyGuildLayer::getInstance()->_tableView->cellAtIndex(0)->getChildByName("member_row"));
        world.advance(0.5);
        ASSERT_EQ(world.presented(), std::vector<std::string>{"UnionMemberInfoLayer"});
    }
};

using ChatJson = nlohmann::ordered_json;

// A chat message object as the server sends it.
ChatJson chatMessage(int64_t uid, const std::string& name, const std::string& text) {
    // The sender's id decides whose message it is: 10001 is the player, the same id as in the
    // union's member list, and the others are other people. The remaining fields are alike for all
    // messages.
    return {{"UID", uid}, {"UN", name}, {"L", 12}, {"UI", 1}, {"IF", 1},
            {"VIP", 0},   {"MG", text}, {"TM", 0}, {"UL", 1}, {"UNN", "远航商会"}};
}

// The name also becomes the name of the test, so two entries must still differ once everything but
// letters and digits is dropped. The function has to leave the screen at rest in the state to be
// checked.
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
         // One step bought leaves ground 4 on its way to being merged, the fourth state beside the
         // three set by building().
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
         // One entry covers two positions: the call in the middle checks the map at its top, and
         // the test itself checks it at its bottom after this function returns.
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
         // Read as seconds, 90061 is one day, one hour, one minute and one second, so every unit
         // of the time is in use. The count of 2000000 tries a large number in the grid.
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
         // The 3725 seconds are 1 hour, 2 minutes and 5 seconds. The ground has to be under
         // construction in the snapshot already, and the time must be known before its screen
         // opens.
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
         // Level 3 is the top level here, and the next entry uses it too while an upgrade is
         // running.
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
         // Puts a car on the street at once instead of waiting for one to come, on the path the
         // constructor added, where it can be tapped by its name.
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
         // The rewards are set on the presented popup. Five of them are more than one row holds,
         // which brings up the second row.
         popup->setDropItemTab(std::vector<ItemPair>{{2, 54000}, {1, 5}, {101, 300}, {201, 20}, {301, 7}});
         t.world.advance(0.5);
     }},
    {"merge stage map with a passed, a current and a locked step",
     [](Placement& t) { t.openStageMap(1); }},
    {"negotiation typing its first round",
     [](Placement& t) {
         t.openStageMap(1);
         // After 2.8 seconds the text is still being typed; the next entry waits 6 seconds on the
         // same step to see both lines complete.
         t.negotiate(2, 2.8);
     }},
    {"negotiation waiting after a round, both lines said",
     [](Placement& t) {
         t.openStageMap(1);
         t.negotiate(2, 6.0);
     }},
    {"negotiation result of an earlier step, three rewards",
     [](Placement& t) {
         t.openStageMap(1);
         t.negotiate(2, 2.0);
         t.finishNegotiation();
     }},
    {"negotiation result of the last step with its building",
     [](Placement& t) {
         // With two steps bought the third is the last one, and only its result shows a building.
         t.openStageMap(2);
         t.negotiate(3, 2.0);
         t.finishNegotiation();
     }},
    {"adviser page with seven advisers", [](Placement& t) { t.openAdviserPage(); }},
    {"adviser detail of an owned adviser", [](Placement& t) { t.openAdviserDetail(); }},
    {"title promotion popup",
     [](Placement& t) {
         t.openAdviserDetail();
         // Keeps the tap below from reaching for a detail layer that never opened.
         ASSERT_FALSE(::testing::Test::HasFatalFailure());
         t.tapNode(*AdviserDetailLayer::getInstance()->_upgradeBtn);
         ASSERT_NE(UpgradeAdviserTitleLayer::getInstance(), nullptr);
     }},
    {"mailbox with an unread reward mail and a read one", [](Placement& t) { t.openMailbox(); }},
    {"recruit page, a free draw ready and a long countdown", [](Placement& t) { t.openRecruitPage(); }},
    {"recruit reveal of ten cards face down", [](Placement& t) { t.revealTen(false); }},
    {"recruit reveal of ten cards face up", [](Placement& t) { t.revealTen(true); }},
    {"adviser compose",
     [](Placement& t) {
         t.withItems("7002 item_name_7002 item_desc_7002 item_7002.png 7 3 0 0 0 3\n");
         t.snapshot.item(7, 7002, 12345);
         t.start();
         auto layer = AdviserComposeLayer::create();
         t.present(layer);
         // The item is set once the layer is presented, and the half second after it lets the
         // layer show the count of 12345.
         layer->setItemId(7002);
         t.world.advance(0.5);
     }},
    {"adviser portrait",
     [](Placement& t) {
         t.openAdviserDetail();
         ASSERT_FALSE(::testing::Test::HasFatalFailure());
         t.tapNode(*AdviserDetailLayer::getInstance()->_photoButton);
         ASSERT_NE(AdviserPhotoLayer::getInstance(), nullptr);
     }},
    {"mail view with seven attachments and a long text",
     [](Placement& t) {
         t.openMailbox();
         auto view = MailContentLayer::create();
         // Names the unread mail of openMailbox(), the one with the seven attachments and the long
         // text.
         view->setMailId(1);
         t.present(view);
         t.world.advance(0.5);
     }},
    {"tech page, a research running", [](Placement& t) { t.openTechPage(); }},
    {"tech detail counting down with the speed-up",
     [](Placement& t) {
         t.openTechPage();
         // Tech 102 is the one openTechPage() puts in research, 101 the one it marks as
         // researched, and 104 is neither. The three detail entries thus show the three forms of
         // the same layer.
         t.openTechDetail(102);
     }},
    {"tech detail with its costs, out of reach",
     [](Placement& t) {
         t.openTechPage();
         t.openTechDetail(104);
     }},
    {"tech detail of a researched tech",
     [](Placement& t) {
         t.openTechPage();
         t.openTechDetail(101);
     }},
    {"research-finished popup",
     [](Placement& t) {
         t.openTechPage();
         // Finishes the research that openTechPage() left running, and the popup has to come up by
         // itself, without a tap.
         t.deliver({{"ActionId", K_SOCKET_STUDY_TECH_OVER}, {"TE", {102}}});
         t.world.advance(0.5);
         ASSERT_EQ(t.world.presented(), std::vector<std::string>{"TechStudyOverLayer"});
     }},
    {"period upgrade with both sections open",
     [](Placement& t) {
         t.building(2, 2, 3, BuildingStatus::FINISH);
         t.techs({101});
         t.start();
         t.world.tap("_periodButton");
         t.world.advance(0.5);
         auto* list = UpgradePeriodSpecContainer::getInstance();
         ASSERT_NE(list, nullptr);
         // Each tap works out its place when it is made, so the second finds the tech title
         // wherever the opened building section has moved it.
         t.tapNode(*list->_buildingTitle->_extendButton);
         t.tapNode(*list->_techTitle->_extendButton);
     }},
    {"period reached",
     [](Placement& t) {
         // Lists the same four grounds under 1 and under 2 in the first column, so the period
         // reached through CT 2 has its grounds as well. The table has to be set before start().
         t.files.packaged("C_ground.t1",
                          "1 1 1 375 1000 1\n1 2 2 180 1350 2\n1 3 3 560 1400 3\n1 4 4 200 600 4\n"
                          "2 1 1 375 1000 1\n2 2 2 180 1350 2\n2 3 3 560 1400 3\n2 4 4 200 600 4\n");
         t.start();
         t.deliver({{"ActionId", K_SOCKET_UPGRADE_PERIOD},
                    {"ret", 1},
                    {"CT", 2},
                    {"PD", nlohmann::ordered_json::object()}});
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
    {"union lobby",
     [](Placement& t) {
         t.openUnionTab();
         ASSERT_NE(HomeLayer::getInstance(), nullptr);
     }},
    {"union join list with the longest names",
     [](Placement& t) {
         t.openUnionTab();
         t.world.tap("_joinHomeButton");
         t.world.advance(0.5);
         auto entry = [](int id, const std::string& name, int level, int limit) {
             return nlohmann::ordered_json{{"UNID", id}, {"UN", name}, {"UL", level}, {"NUM", 19}, {"LL", limit}};
         };
         // Six unions with levels 1 and 2 and limits from 0 to 3 give rows of different states,
         // with the widest name in the first.
         t.deliver({{"ActionId", K_SOCKET_GET_UNION_LIST},
                    {"ret", 1},
                    {"UNL",
                     {entry(7001, std::string(21, 'W'), 2, 3), entry(7002, "七个字的商会名", 1, 0),
                      entry(7003, "Harbor", 2, 2), entry(7004, "北港", 1, 1), entry(7005, "南港", 1, 1),
                      entry(7006, "西港", 1, 1)}}});
         t.world.advance(0.5);
     }},
    {"union create form filled to its limits",
     [](Placement& t) {
         t.openUnionTab();
         t.world.tap("_createHomeButton");
         t.world.advance(0.5);
         t.world.type("_nameEditBox", std::string(21, 'W'));
         t.world.type("_noticeEditBox", std::string(179, 'W'));
     }},
    {"union create form with Chinese texts",
     [](Placement& t) {
         t.openUnionTab();
         t.world.tap("_createHomeButton");
         t.world.advance(0.5);
         std::string notice;
         // A character takes 3 bytes in UTF-8, so 59 of them make 177 bytes. One more would make
         // 180, above the 179 letters of the entry before.
         for (int i = 0; i < 59; ++i) notice += "港";
         t.world.type("_nameEditBox", "七个字的商会名");
         t.world.type("_noticeEditBox", notice);
     }},
    {"union page with the longest notice and names", [](Placement& t) { t.openUnionPage(); }},
    {"union member popup of the leader's own row", [](Placement& t) { t.openOwnMember(); }},
    {"union applicants", [](Placement& t) { t.openUnionPopup("_applyListBtn"); }},
    {"union log with the longest names", [](Placement& t) { t.openUnionPopup("_logBtn"); }},
    {"union donations", [](Placement& t) { t.openUnionPopup("_donateBtn"); }},
    {"union investments, one running",
     [](Placement& t) {
         t.openUnionPopup("_signInBtn_1");
         t.deliver({{"ActionId", K_SOCKET_UNION_INVEST}, {"ret", 2}, {"IID", 1}, {"ICDS", {{"1", 3700}}}});
     }},
    {"union red packets in every state",
     [](Placement& t) {
         t.openUnionPopup("_redPacketBtn");
         t.deliver(t.redPackets());
     }},
    {"red packet opened",
     [](Placement& t) {
         t.openUnionPopup("_redPacketBtn");
         t.deliver(t.redPackets());
         // Row 0 is packet 41, the same id the answer below carries. The bag change with the 8888
         // gained is delivered before that answer, as a packet of its own.
         t.tapCentre(*dynamic_cast<UnionRedPackeLayer*>(t.world.topLayer())
                             ->_tableView->cellAtIndex(0)
                             ->getChildByName("red_packet_row"));
         t.world.tap("_maskButton");
         t.world.deliver(testing_world::BagChangeBuilder(K_SOCKET_OPEN_RED_PACKAGE).gain(2, 8888).text(),
                         K_SOCKET_CHANGE_BAG_ITEM);
         t.deliver({{"ActionId", K_SOCKET_OPEN_RED_PACKAGE}, {"ret", 1}, {"RUID", 41}});
         t.world.advance(0.5);
     }},
    {"union dissolve confirmation",
     [](Placement& t) {
         t.openOwnMember();
         ASSERT_FALSE(::testing::Test::HasFatalFailure());
         t.tapNode(*dynamic_cast<UnionMemberInfoLayer*>(t.world.topLayer())->_exitBtn);
         // The order counts: the confirmation has to lie on top of the member popup, which stays
         // open beneath it.
         ASSERT_EQ(t.world.presented(), (std::vector<std::string>{"UnionMemberInfoLayer", "ResureLayer"}));
     }},
    {"chat, the public channel with long names and messages",
     [](Placement& t) {
         t.start();
         t.world.tap("_chatButton");
         ChatJson list = ChatJson::array();
         list.push_back(chatMessage(20001, "一二三四五六七八九十一二三四五六七八九十", "短"));
         list.push_back(
             chatMessage(20002, "Captain_Longname_Harbor_Of_The_North",
                         "Anyone selling stone? I need 300 for the lighthouse upgrade, will pay well, "
                         "and then some more for the second harbour wall."));
         list.push_back(
             chatMessage(10001, "海港船长",
                         "名字太长只显示前十四个字。这条消息也很长，用来看换行和气泡是否跟着文字一起变大"
                         "变高。"));
         // Short messages from the senders 20003 to 20006 follow the long ones, so bubbles of very
         // different heights stand below each other.
         for (int i = 0; i < 4; ++i) list.push_back(chatMessage(20003 + i, "Mia", "ok"));
         t.deliver({{"ActionId", K_SOCKET_GET_PUBLIC_CHAT_LIST}, {"ret", 1}, {"CL", list}});
         t.world.type("_editMassage", "这是一条很长很长的消息，用来看输入框里的文字会不会跑出框外面去呢好");
     }},
    {"chat, the private page with both sides of a conversation",
     [](Placement& t) {
         t.start();
         t.world.tap("_chatButton");
         // The friends have to be known before the tab is tapped, and the conversations come last,
         // keyed by the same two ids. In the first one 10001 is the player's own side.
         t.deliver({{"ActionId", K_SOCKET_REQUEST_GET_FRIENDS_LIST},
                    {"ret", 1},
                    {"FL",
                     {{{"UID", 20001}, {"L", 3}, {"UN", "北风"}, {"UI", 1}, {"IF", 1}, {"VIP", 0}},
                      {{"UID", 20002},
                       {"L", 3},
                       {"UN", "南方的一位名字很长的朋友"},
                       {"UI", 1},
                       {"IF", 1},
                       {"VIP", 0}}}}});
         t.world.tapAt(502, 1195);  // the friend tab
         ChatJson north = ChatJson::array();
         north.push_back(chatMessage(20001, "北风", "在吗？你的木材还卖不卖？"));
         north.push_back(chatMessage(
             10001, "海港船长", "还有两百，明天给你。The price stays the same as last week, if that works."));
         t.deliver({{"ActionId", K_SOCKET_GET_FRIEND_CHAT_LIST},
                    {"ret", 1},
                    {"MSD",
                     {{"20001", north}, {"20002", {chatMessage(20002, "南方的一位名字很长的朋友", "hi")}}}}});
     }},
    {"friends, the list with long names", [](Placement& t) { t.openFriends(0); }},
    {"friends, the find page with one player applied to", [](Placement& t) {
         t.openFriends(Menu_Type::Menu_FriendFind);
         t.world.type("_idEditBox", "12345678");
     }},
    {"friends, the applications", [](Placement& t) { t.openFriends(Menu_Type::Menu_FriendApply); }},
    {"friends, no friends and nobody applying", [](Placement& t) {
         // No answers are set for the friend lists here, unlike in openFriends(), so the pages
         // show their empty state.
         t.start();
         t.world.tap("_friendBtn");
         t.world.advance(0.5);
         t.tapNode(*nodeAt(Placement::friendScene()._menuBtn, Menu_Type::Menu_FriendApply));
     }},
    {"market with both lists counting down, a sold-out offer and a paid refresh",
     [](Placement& t) {
         // The offers' goods and prices are items of the packaged table.
         t.files.packaged("C_item.t1", testing_world::packagedTableText("C_item.t1"));
         // Offer 10101 of list 0 counts as bought five times, which sells it out, and three
         // refreshes of list 1 make its next one cost something. Both have to be in the snapshot
         // before start().
         t.snapshot.userdata()["MSH"] = {{"SBC", {{"0", {{"10101", 5}}}}}, {"SRC", {{"1", 3}}}};
         t.start();
         t.world.tap("_curtainMarketButton");
         // One packet carries the times of both lists, 86399 seconds being 23:59:59, but the goods
         // of list 0 only; those of list 1 follow in the next. The assertion at the end makes sure
         // that all four offers were built.
         t.deliver({{"ActionId", K_SOCKET_GET_MARKET_GOODS_LIST},
                    {"STP", 0},
                    {"SL", {10101, 10102, 10103, 10104}},
                    {"SCD", {{"0", 86399}, {"1", 59}}}});
         t.deliver({{"ActionId", K_SOCKET_GET_MARKET_GOODS_LIST}, {"STP", 1}, {"SL", {10111, 10112}}});
         t.world.advance(0.5);
         ASSERT_EQ(MarketLayer::getInstance()->_buyGoodsNode->getChildrenCount(), 4u);
     }},
    {"bag, every listed item on the first tab", [](Placement& t) { t.openBag(); }},
    {"bag, the equipment tab", [](Placement& t) {
         t.openBag();
         t.tapNode(*nodeAt(BagLayer::getInstance()->_tabButton, 3));
     }},
    {"bag, the detail of an equipment", [](Placement& t) {
         t.openBag();
         // Four items, 201, 301, 411 and 5002, come before 6101, so a new one with a lower id in
         // openBag() would move it to another cell.
         t.world.tapAt(129, 780);  // the first cell of the second row: 6101
         t.world.advance(0.5);
         ASSERT_NE(BagItemDetailLayer::getInstance(), nullptr);
     }},
    {"item console after a tap on an item", [](Placement& t) {
         t.files.packaged("C_item.t1", testing_world::packagedTableText("C_item.t1"));
         t.files.packaged("C_language.t1", testing_world::packagedTableText("C_language.t1"));
         t.start();
         t.world.tap("_consoleButton");
         t.world.tapAt(52, 1030);
         ASSERT_NE(ConsoleLayer::getInstance(), nullptr);
     }},
    {"recharge shop",
     [](Placement& t) {
         t.start();
         t.world.tap("_addDiamondButton");
         ASSERT_NE(dynamic_cast<ShopLayer*>(t.world.topLayer()), nullptr);
     }},
    {"month card over the recharge shop",
     [](Placement& t) {
         t.start();
         t.world.tap("_addDiamondButton");
         t.world.tapAt(610, 1150);  // the shop's month-card button
         t.world.advance(0.5);
         ASSERT_NE(dynamic_cast<MonthCardLayer*>(t.world.topLayer()), nullptr);
     }},
    {"first-recharge gift over the recharge shop",
     [](Placement& t) {
         t.files.packaged("C_item.t1", testing_world::packagedTableText("C_item.t1"));
         t.start();
         t.world.tap("_addDiamondButton");
         t.world.tap("_firstRewardBtn");
         t.world.advance(0.5);
         ASSERT_NE(dynamic_cast<FirstRechargeLayer*>(t.world.topLayer()), nullptr);
     }},
    {"adviser detail on its equipment tab, one slot filled",
     [](Placement& t) {
         // Comes first because openAdviserEquipment() starts the app, and what is worn has to be
         // in the snapshot by then.
         t.equippedAdviser({{"3", 6302}});
         t.openAdviserEquipment();
     }},
    {"equipment picker with two rows",
     [](Placement& t) {
         t.equippedAdviser(nlohmann::ordered_json::object());
         // Six pieces, three of each, are enough for a second row. The adviser 3001 named below is
         // the one equippedAdviser() has just added.
         for (int id : {6101, 6102, 6201, 6301, 6302, 6401}) t.snapshot.item(6, id, 3);
         t.start();
         auto picker = PopChooseEquipmentLayer::create();
         picker->setEquipmentData(1, 3001);
         t.present(picker);
         t.world.advance(0.5);
     }},
    {"equipment bag with two rows",
     [](Placement& t) {
         t.equippedAdviser(nlohmann::ordered_json::object());
         for (int id : {6101, 6102, 6201, 6301, 6302, 6401}) t.snapshot.item(6, id, 3);
         t.start();
         t.present(GiftLayer::create());
         t.world.advance(0.5);
     }},
    {"equipment detail from the bag",
     [](Placement& t) {
         t.equippedAdviser(nlohmann::ordered_json::object());
         t.snapshot.item(6, 6302, 12);
         t.start();
         auto detail = GiftDetailLayer::create();
         t.present(detail);
         // The 0 says that nobody wears the piece, which gives the bag's form of the detail. The
         // next entry passes the wearer's id, 3001, instead.
         detail->setItemData(6302, 0);
         t.world.advance(0.5);
     }},
    {"equipment detail of a worn piece",
     [](Placement& t) {
         t.equippedAdviser({{"1", 6102}});
         t.start();
         auto detail = GiftDetailLayer::create();
         t.present(detail);
         detail->setItemData(6102, 3001);
         t.world.advance(0.5);
     }},
    {"equipment compose with seven copies",
     [](Placement& t) {
         t.files.packaged("C_item.t1", testing_world::packagedTableText("C_item.t1"));
         // Seven copies are held of the piece to be composed, and the count of 120000 of item 414
         // tries a wide number.
         t.snapshot.item(6, 6101, 7).item(4, 414, 120000);
         t.start();
         auto compose = GiftComposeLayer::create();
         t.present(compose);
         compose->setEquipmentId(6101);
         t.world.advance(0.5);
     }},
    {"equipment sell",
     [](Placement& t) {
         t.files.packaged("C_item.t1", testing_world::packagedTableText("C_item.t1"));
         t.snapshot.item(6, 6302, 12);
         t.start();
         auto sell = GiftSellLayer::create();
         t.present(sell);
         sell->setItemId(6302);
         t.world.advance(0.5);
     }},
    {"tasks window on its daily page, a quest and a box to claim, one claimed",
     [](Placement& t) {
         t.snapshot.userdata()["MTM"]["DV"] = {{"1", 20}, {"2", 1}, {"3", 1}, {"5", 2}, {"100", 5}};
         t.snapshot.userdata()["MTM"]["DR"] = {{"3", {1}}, {"99", {1}}};
         t.start();
         t.world.tap("_curtainTaskButton");
         t.world.advance(0.5);
     }},
    {"tasks window on its achievements page",
     [](Placement& t) {
         t.start();
         t.world.tap("_curtainTaskButton");
         t.world.advance(0.5);
         // The point is counted from the middle of the 750 x 1334 design area, which is (375,
         // 667), and comes to (313, 1192).
         t.world.tapAt(375 - 62, 667 + 525);  // the second tab
         t.world.advance(0.5);
         auto* tasks = dynamic_cast<QuestAndAchievedLayer*>(t.world.topLayer());
         ASSERT_NE(tasks, nullptr);
         // Proves that the tap hit the tab. Had it missed, the daily page would be checked a
         // second time and this entry would pass without having seen the achievements.
         ASSERT_EQ(tasks->_menuType, QuestAndAchievedLayer::kAchievedTab);
     }},
    {"main quest popup with two rewards",
     [](Placement& t) {
         t.snapshot.userdata()["MTM"]["MTI"] = 1;
         t.start();
         t.world.tap("_mainQuestInfoBtn");
         t.world.advance(0.5);
     }},
    {"dismissal confirmation over the adviser detail",
     [](Placement& t) {
         t.equippedAdviser({{"2", 6201}, {"4", 6402}});
         t.openAdviserEquipment();
         t.world.tap("_decomposeBtn");
         t.world.advance(0.5);
     }},
    {"upgrade screen with two stationed advisers and their bonus",
     [](Placement& t) {
         t.adviser(3001, 1001, 5);
         t.adviser(3002, 1002, 1);
         // The last argument lists the advisers stationed on the ground, who are added to the
         // snapshot first under the same ids.
         t.building(3, 3, 1, BuildingStatus::FINISH, 2, {3001, 3002});
         t.start();
         t.openGround(3);
     }},
    {"upgrade screen without workers and adviser places",
     [](Placement& t) {
         t.files.packaged("C_build.t1", Placement::buildingTable(0));
         t.start();
         t.openGround(1);
     }},
    {"station chooser with two rows of advisers, one chosen",
     [](Placement& t) {
         // The four guids give the ids 1002, 1003, 1001 and 1002, so one adviser appears twice.
         // Guid 3002 is stationed on the ground and is therefore the chosen one.
         for (int guid : {3001, 3002, 3003, 3004}) t.adviser(guid, 1001 + guid % 3, 1);
         t.building(3, 3, 1, BuildingStatus::FINISH, 0, {3002});
         t.start();
         t.openGround(3);
         auto chooser = PopChooseAdviserLayer::create();
         // Reads the ground's record after start(), and hands it over before the chooser is
         // presented.
         chooser->setBuildingData(Placement::record(3));
         t.present(chooser);
         t.world.advance(0.5);
     }},
};

class EveryScreen : public Placement, public ::testing::WithParamInterface<Shown> {};

TEST_P(EveryScreen, KeepsItsTextsInTheDesignAreaOnTheirPanelsAndApart) {
    // The function gets this very test object, so what it sets up lives until the check is done.
    GetParam().show(*this);
    // An ASSERT inside the function only returns from it. Without this line the check would go on
    // with whatever screen happened to be open and could pass on the wrong one.
    ASSERT_FALSE(HasFatalFailure());
    expectPlaced();
}

INSTANTIATE_TEST_SUITE_P(Placement, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rest is dropped: "recharge shop" becomes "rechargeshop". The cast
                             // is needed because std::isalnum is undefined for the negative values
                             // a plain char can have.
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
