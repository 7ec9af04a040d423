/*
 * Delivers server messages to a running main scene and checks how it reacts: reports, toasts,
 * follow-up requests, page changes, notice dots and the main quest bar. Many tests first write the
 * managers' data directly and then deliver a message, because the scene redraws on messages and
 * not when the data changes. A message is therefore often just the trigger, and its result code
 * shows whether failures count too. Union tests also depend on which bottom tab is chosen when the
 * message comes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UnionConfig.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "app/UI/Layers/MainSceneNotices.h"
#include "app/UI/Layers/OfflineReportLayer.h"
#include "app/UI/Period/UpgradePeriodOverLayer.h"
#include "app/UI/Period/UpgradePeriodOverUI.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::BagChangeBuilder;
using testing_world::LoginSnapshotBuilder;
using testing_world::StandInScreen;

// The period-reached screen as the registry would make it; it notes the period it was filled for.
class PeriodReachedStandIn : public baseLayer, public UpgradePeriodOverUI {
  public:
    static std::shared_ptr<PeriodReachedStandIn> create() { return createView<PeriodReachedStandIn>(); }
    // Notes the period at the moment of filling, so the test fails if the scene sets the period
    // after setupUI() instead of before it.
    void setupUI() override { filledFor = _newPeriod; }
    int filledFor = 0;
};

class MainSceneReactions : public testing_world::MainSceneFixture {
  protected:
    // Sends 7200 seconds offline with a variable work time. The resources include a fraction and a
    // key that is no number, and both must reach the report unchanged.
    void sync(int workSeconds, int ret = 1) {
        world.deliver(R"({"ActionId": 1002, "ret": )" + std::to_string(ret) + R"(, "PT": 7200, "RT": )" +
                          std::to_string(workSeconds) + R"(, "PD": {"101": 35, "2": 1200.5, "x": 1}})",
                      K_SOCKET_SYNC_RESOURCE);
    }
    // Counts the children by type instead of asking for the open instance, which could not reveal
    // a second report.
    int reportsOnScene() {
        int count = 0;
        for (const auto& child : scene().getChildren())
            if (dynamic_cast<OfflineReportLayer*>(child.get())) ++count;
        return count;
    }
    // The rest is raw JSON placed after the action id and a comma, so it must hold at least one
    // field.
    void deliver(int actionId, const std::string& rest = R"("ret": 1)") {
        world.deliver(R"({"ActionId": )" + std::to_string(actionId) + ", " + rest + "}", actionId);
    }
    static bool dotShown(int tab) { return nodeAt(scene()._noticeSpr, tab)->isVisible(); }

    // The union pages: 4 is the union page, 6 the union home page.
    void standInUnionPages() {
        standIn<4>("MyGuildLayer");
        standIn<6>("HomeLayer");
        standIn<3>("TechLayer");
    }
    void startInUnionPeriod(int64_t unionId) {
        auto snapshot = LoginSnapshotBuilder::sample().period(2);
        snapshot.userdata()["MUM"]["UNID"] = unionId;
        start(snapshot);
        standInUnionPages();
    }
};

TEST_F(MainSceneReactions, TheOfflineReportOpensOncePerRunForMoreThanTenMinutesOfWork) {
    start();
    // Exactly ten minutes of work is not enough; the limit is passed at 601 seconds.
    sync(600);
    EXPECT_EQ(reportsOnScene(), 0);
    sync(601);
    ASSERT_EQ(reportsOnScene(), 1);
    OfflineReportLayer* report = OfflineReportLayer::getInstance();
    EXPECT_EQ(report->_offlineDuration, 7200);
    EXPECT_EQ(report->_workDuration, 601);
    EXPECT_EQ(report->_resources, (std::map<std::string, double>{{"101", 35}, {"2", 1200.5}, {"x", 1}}));

    sync(5000);
    EXPECT_EQ(reportsOnScene(), 1);
    report->destroy7();
    // The report has been closed by now, so this shows that it stays away for the rest of the run
    // and is not merely held back while one is open.
    sync(5000);
    EXPECT_EQ(reportsOnScene(), 0);
}

TEST_F(MainSceneReactions, FailuresOfSyncBuildUpgradeAndPeriodAreToastedEveryTime) {
    start();
    // The work time would be long enough for a report, so it is the failure that prevents one.
    // Sending it twice shows that equal toasts are not merged.
    sync(5000, 2);
    sync(5000, 2);
    deliver(K_SOCKET_UPGRADE_PERIOD, R"("ret": 2)");
    deliver(K_SOCKET_GET_MAIN_QUEST_REWARD, R"("ret": 2)");  // not the hub's to show
    deliver(K_SOCKET_BUILD_BUILDING, R"("ret": 2)");
    // Two from the syncs, one from the period upgrade and one from the building; the quest reward
    // adds none.
    ASSERT_EQ(world.toasts().size(), 4u);
    for (const std::string& toast : world.toasts()) EXPECT_EQ(toast, "货币不足(错误码2)");
    EXPECT_EQ(reportsOnScene(), 0);
}

TEST_F(MainSceneReactions, EachNewMailAsksForTheMailList) {
    start();
    deliver(K_SOCKET_GET_NEW_MAIL, R"("MID": 3)");
    // The content does not matter: a message without a mail id asks for the list as well.
    deliver(K_SOCKET_RECEIVED_MAIL, R"("junk": null)");
    EXPECT_EQ(world.sentActions(), (std::vector<int>{K_SOCKET_GET_MAIL_LIST, K_SOCKET_GET_MAIL_LIST}));
}

TEST_F(MainSceneReactions, APeriodUpgradePresentsThePeriodReachedForTheNewPeriod) {
    start();
    // Takes the place of the real screen, so that the period handed over can be read back.
    ScreenRegistry::add("UpgradePeriodOverLayer", [] { return PeriodReachedStandIn::create(); });
    deliver(K_SOCKET_UPGRADE_PERIOD, R"("ret": 1, "CT": 2, "PD": {})");
    // The screen has already been made and presented, so the name can be released before the
    // checks.
    ScreenRegistry::remove("UpgradePeriodOverLayer");
    auto* reached = dynamic_cast<PeriodReachedStandIn*>(world.topLayer());
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->filledFor, 2);
    // The map grows from 2000 in period 1 to 2250 in period 2.
    EXPECT_EQ(scene()._scrollView->getInnerContainerSize().height, 2250);
}

TEST_F(MainSceneReactions, ThePeriodReachedScreenIsTheRealOneAboveTheGrownMap) {
    start();
    deliver(K_SOCKET_UPGRADE_PERIOD, R"("ret": 1, "CT": 2, "PD": {})");
    auto* reached = dynamic_cast<UpgradePeriodOverLayer*>(world.topLayer());
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(reached->_newPeriod, 2);
    EXPECT_EQ(reached->_titleText->getString(), TLocalizedString("time_name_2"));
    EXPECT_EQ(scene()._scrollView->getInnerContainerSize().height, 2250);
}

TEST_F(MainSceneReactions, ASuccessThatBringsNoNewPeriodRebuildsNothingAndShowsNoScreen) {
    start();
    // The new period is absent, null, or equal to the current period 1; none of these counts as an
    // upgrade.
    for (const char* fields : {R"("ret": 1)", R"("ret": 1, "CT": null, "PD": {})", R"("ret": 1, "CT": 1, "PD": {})"}) {
        SCOPED_TRACE(fields);
        deliver(K_SOCKET_UPGRADE_PERIOD, fields);
        EXPECT_EQ(world.topLayer(), nullptr);
        EXPECT_EQ(scene()._scrollView->getInnerContainerSize().height, 2000);
    }
    EXPECT_GE(world.log().count("MainScene: the period reply brought no new period; nothing is shown"), 3u);
}

TEST_F(MainSceneReactions, TheUnionPageGoesWhenTheUnionIsDissolvedOrLeft) {
    startInUnionPeriod(880);
    tapTab(BottomMenuIdx::HOME);
    ASSERT_NE(StandInScreen<4>::getInstance(), nullptr);
    deliver(K_SOCKET_RECEIVED_UNION_DISSOLUTION, R"("UNID": 880)");
    EXPECT_EQ(StandInScreen<4>::getInstance(), nullptr);
    EXPECT_NE(StandInScreen<6>::getInstance(), nullptr);
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"商会已被解散"}));

    // Leaving: the home page in its place, without a toast; a failed leave changes nothing.
    StandInScreen<6>::getInstance()->destroy7();
    // The union page is put in by hand, so that leaving can be checked without joining a union
    // again.
    scene()._popDetailNode->addChild(StandInScreen<4>::create());
    deliver(K_SOCKET_UNION_LEAVE, R"("ret": 2)");
    EXPECT_NE(StandInScreen<4>::getInstance(), nullptr);
    deliver(K_SOCKET_UNION_LEAVE);
    EXPECT_EQ(StandInScreen<4>::getInstance(), nullptr);
    EXPECT_NE(StandInScreen<6>::getInstance(), nullptr);
    // Still the single toast from the dissolution.
    EXPECT_EQ(world.toasts().size(), 1u);
}

TEST_F(MainSceneReactions, UnionPushesWhileAnotherTabIsChosenChangeNothing) {
    startInUnionPeriod(880);
    tapTab(BottomMenuIdx::TECH);
    // Drops what the tab itself may have sent, so that the check below sees just the two pushes.
    world.clearSent();
    deliver(K_SOCKET_RECEIVED_UNION_DISSOLUTION, R"("UNID": 880)");
    // With the union tab chosen this push would open the union page and request its information.
    deliver(K_SOCKET_RECEIVED_AGREE_JOIN_UNION, R"("UNID": 990)");
    EXPECT_TRUE(world.toasts().empty());
    EXPECT_TRUE(world.sent().empty());
    EXPECT_NE(StandInScreen<3>::getInstance(), nullptr);
    EXPECT_EQ(scene()._chooseMenu, BottomMenuIdx::TECH);
}

TEST_F(MainSceneReactions, JoiningOrCreatingAUnionShowsTheUnionPage) {
    startInUnionPeriod(0);
    tapTab(BottomMenuIdx::HOME);
    ASSERT_NE(StandInScreen<6>::getInstance(), nullptr);
    world.clearSent();
    deliver(K_SOCKET_RECEIVED_AGREE_JOIN_UNION, R"("UNID": 990)");
    EXPECT_EQ(StandInScreen<6>::getInstance(), nullptr);
    EXPECT_NE(StandInScreen<4>::getInstance(), nullptr);
    ASSERT_EQ(world.sentActions(), (std::vector<int>{K_SOCKET_UNION_GET_INFO}));
    // The request has to carry the id from the push, since the player started without a union.
    EXPECT_THAT(testing_world::fieldsOf(world.sent()[0]), testing::Contains("UNID=990"));

    StandInScreen<4>::getInstance()->destroy7();
    // Goes back to the home page by hand, so that creating a union starts from the same place as
    // joining one.
    scene()._popDetailNode->addChild(StandInScreen<6>::create());
    deliver(K_SOCKET_UNION_CREATE, R"("ret": 2)");
    EXPECT_NE(StandInScreen<6>::getInstance(), nullptr);
    // The success alone decides; the page changes even though the union data is null.
    deliver(K_SOCKET_UNION_CREATE, R"("ret": 1, "UNC": null)");
    EXPECT_EQ(StandInScreen<6>::getInstance(), nullptr);
    EXPECT_NE(StandInScreen<4>::getInstance(), nullptr);
    EXPECT_EQ(scene()._popDetailNode->getChildrenCount(), 1u);
}

TEST_F(MainSceneReactions, TheUnionDotFollowsTheApplicantsOfTheUnionInformation) {
    startInUnionPeriod(880);
    EXPECT_FALSE(dotShown(BottomMenuIdx::HOME));  // the union's data has not come
    UnionManager* guild = UnionManager::getInstance();
    // Set by hand with an empty list of applicants, so the first reply finds the data there but
    // nothing to show.
    guild->_myUnionConfig = std::make_shared<UnionConfig>();
    deliver(K_SOCKET_UNION_GET_INFO, R"("ret": 3)");
    EXPECT_FALSE(dotShown(BottomMenuIdx::HOME));
    guild->_myUnionConfig->_applyTab.emplace_back();
    deliver(K_SOCKET_UNION_GET_INFO, R"("ret": 3)");  // any result
    EXPECT_TRUE(dotShown(BottomMenuIdx::HOME));
    // The applicants are still stored, but without a union they no longer count. The rule is asked
    // directly, so no message is needed.
    guild->_myUnionId = 0;
    EXPECT_FALSE(isUnionNoticeDue());
}

TEST_F(MainSceneReactions, TheAdviserDotShowsWhileBetterEquipmentWaitsInTheBag) {
    start();
    EXPECT_FALSE(dotShown(BottomMenuIdx::ADVISER));  // only what the adviser wears
    // The count is the new total, not a gain, so the later 0 takes the item out of the bag again.
    push(BagChangeBuilder(1).finalCount(EItemType::EItem_Equipment, 6102, 1));
    EXPECT_TRUE(dotShown(BottomMenuIdx::ADVISER));
    push(BagChangeBuilder(1).finalCount(EItemType::EItem_Equipment, 6102, 0));
    EXPECT_FALSE(dotShown(BottomMenuIdx::ADVISER));
    // A failed equipment reply does not recompute it; a successful one does.
    push(BagChangeBuilder(1).finalCount(EItemType::EItem_Equipment, 6102, 1));
    // With no advisers left nobody can wear the item, but the dot keeps its old state until a
    // message has it recomputed. That makes the difference between the failed and the successful
    // reply visible.
    AdviserManager::getInstance()->_myAdviserMap.clear();
    deliver(K_SOCKET_PUT_ON_EQUIPMENT, R"("ret": 2)");
    EXPECT_TRUE(dotShown(BottomMenuIdx::ADVISER));
    deliver(K_SOCKET_PUT_ON_EQUIPMENT, R"("ret": 1)");
    EXPECT_FALSE(dotShown(BottomMenuIdx::ADVISER));
}

// Period 1 of the packaged techs, with the sample bag: 102 (after 101) lacks its items; 103 (after
// 102) and 104 (after 103) have theirs.
TEST_F(MainSceneReactions, TheTechDotRules) {
    start();
    TechManager* research = TechManager::getInstance();
    // One state of the research data: the finished techs, the running one or 0 for none, the
    // seconds until it ends, and whether the dot is expected.
    struct Case {
        const char* what;
        std::vector<int> researched;
        int working;
        double endsIn;
        bool due;
    };
    // With 101 and 102 done, 103 can start. With 101 alone, 102 lacks its items and 103 lacks its
    // prerequisite, so nothing can. While 103 runs the dot stays off, until its end time is
    // reached.
    for (const Case& c : {Case{"a tech ready to start", {101, 102}, 0, 0, true},
                          Case{"items in the bag but the prerequisite not researched", {101}, 0, 0, false},
                          Case{"the last one ready", {101, 102, 103}, 0, 0, true},
                          Case{"all researched", {101, 102, 103, 104}, 0, 0, false},
                          Case{"a research running", {101, 102}, 103, 30, false},
                          Case{"a research due", {101, 102}, 103, 0, true}}) {
        SCOPED_TRACE(c.what);
        research->_myTechMap.clear();
        for (int tech : c.researched) research->_myTechMap[tech] = true;
        research->_workingTechId = c.working;
        // An end time equal to the current time already counts as due.
        research->_workingTechEndTime = host::UIManager::getInstance()->getCurrentTime() + c.endsIn;
        // The message brings no tech of its own; it makes the scene recompute the dot from the
        // fields set above.
        deliver(K_SOCKET_STUDY_TECH_OVER, R"("TE": [])");
        EXPECT_EQ(dotShown(BottomMenuIdx::TECH), c.due);
    }
}

TEST_F(MainSceneReactions, TheTechDotWaitsForTheItemsInTheBag) {
    start();
    EXPECT_TRUE(dotShown(BottomMenuIdx::TECH));
    // The bag change alone is enough to recompute the dot: with 1999 left, no tech has its items
    // any more.
    push(BagChangeBuilder(1).finalCount(EItemType::EItem_Coin, 2, 1999));
    EXPECT_FALSE(dotShown(BottomMenuIdx::TECH));
}

TEST_F(MainSceneReactions, TheRecruitDotShowsWhileAFreeRecruitIsDue) {
    start();
    AdviserManager* advisers = AdviserManager::getInstance();
    const double now = host::UIManager::getInstance()->getCurrentTime();
    // The map holds the time at which each free recruit comes due; one that is a minute away shows
    // no dot.
    advisers->_freeRecruitMap = {{1, now + 60}};
    deliver(K_SOCKET_RECRUIT_ADVISER, R"("ret": 5)");
    EXPECT_FALSE(dotShown(BottomMenuIdx::MEET));
    // A time equal to now is due, and one such entry is enough. The reply is a failure both times,
    // so the dot is recomputed whatever the result.
    advisers->_freeRecruitMap = {{1, now + 60}, {2, now}};
    deliver(K_SOCKET_RECRUIT_ADVISER, R"("ret": 5)");
    EXPECT_TRUE(dotShown(BottomMenuIdx::MEET));
}

// The packaged quest 5 asks for period 2; there are 20 main quests.
TEST_F(MainSceneReactions, TheMainQuestBar) {
    start();
    struct Case {
        int period;
        int questId;
        bool shown;
        bool noticed;
    };
    // Quest 5 is shown in period 1 but gets its notice from period 2 on, also in the later period
    // 3. Ids 21 and 0 lie outside the 20 quests, so there is no bar.
    for (Case c : {Case{1, 5, true, false}, Case{2, 5, true, true}, Case{3, 5, true, true},
                   Case{1, 21, false, false}, Case{1, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << ", quest " << c.questId);
        UserData::getInstance()->_period = c.period;
        QuestManager::getInstance()->setCurrentMainQuestId(c.questId);
        MainQuestBar bar = mainQuestBarState();
        EXPECT_EQ(bar.shown, c.shown);
        // The notice has no meaning for a hidden bar and is left unchecked there.
        if (c.shown) {
            EXPECT_EQ(bar.noticed, c.noticed);
        }
    }
}

TEST_F(MainSceneReactions, TheMainQuestBarIsRedrawnOnItsMessages) {
    start();
    ASSERT_TRUE(scene()._mainQuestNode->isVisible());
    // Quest 21 does not exist, so the next redraw will hide the bar; until then it stays visible,
    // which shows whether a message caused a redraw.
    QuestManager::getInstance()->setCurrentMainQuestId(21);
    deliver(K_SOCKET_GET_MAIN_QUEST_REWARD, R"("ret": 2)");
    EXPECT_TRUE(scene()._mainQuestNode->isVisible());  // a failed claim redraws nothing
    // Unlike the quest reward, this reply redraws the bar even when it reports a failure.
    deliver(K_SOCKET_EMPLOY_WORKER, R"("ret": 2)");
    EXPECT_FALSE(scene()._mainQuestNode->isVisible());
}

}  // namespace
