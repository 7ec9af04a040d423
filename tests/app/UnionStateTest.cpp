#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "host/UIManager.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using testing_world::fieldsOf;

constexpr int64_t kMe = 10001;
// The rejoin wait of the packaged union-creation row.
constexpr double kRejoinWait = 86400;

// A union object as 1301 and 1306 send it: the player is a member of rank `myRank`, two
// applicants wait, the log holds two lines.
std::string unionObject(int64_t unionId, int myRank) {
    return R"({"UNID":)" + std::to_string(unionId) + R"(,"N":"Harbor Guild","UL":3,"UEXP":1200,"FID":4,
        "UND":"welcome","LL":2,
        "AL":[{"UID":30001,"L":12,"UN":"ann","UI":5,"IF":1,"VIP":2},{"UID":"30002","L":9,"UN":"bob"}],
        "US":[{"UID":20001,"L":30,"UN":"lead","UI":1,"IF":2,"VIP":5,"UNM":1,"CD":0},
              {"UID":10001,"L":19,"UN":"tester","UNM":)" +
           std::to_string(myRank) + R"(,"CD":3700}],
        "LG":[{"N":"lead","V":0,"LT":0,"T":"2026-01-02 10:00"},{"N":"tester","V":2,"LT":3,"T":"2026-01-03 08:30"}]})";
}

std::string details(int actionId, int64_t unionId, int myRank, int ret = 1) {
    return R"({"ActionId":)" + std::to_string(actionId) + R"(,"ret":)" + std::to_string(ret) + R"(,"UNC":)" +
           unionObject(unionId, myRank) + "}";
}

std::string withUnion(int actionId, const std::string& unionId, int ret = 1) {
    return R"({"ActionId":)" + std::to_string(actionId) + R"(,"ret":)" + std::to_string(ret) + R"(,"UNID":)" +
           unionId + "}";
}

class UnionState : public testing_world::ClientFixture {
  protected:
    UnionState() { UserData::getInstance()->_userId = kMe; }

    UnionManager& unions = *UnionManager::getInstance();
};

TEST_F(UnionState, LifeCycleFromOutThroughMemberAndOutAgain) {
    struct Step {
        std::string message;
        int actionId;
        int64_t unionId;  // afterwards
        int rank;
        bool details;
        double rejoinAfterNow;  // the rejoin point minus now; -1 for "stays as it was"
    };
    const double none = -1;
    const std::vector<Step> steps = {
        // Accepted into union 501: the id only, the details follow with 1306.
        {withUnion(3343, "501"), 3343, 501, 0, false, none},
        {details(1306, 501, 2), 1306, 501, 2, true, 0},
        // A failed leave changes nothing; a successful one starts the rejoin wait.
        {R"({"ActionId":1303,"ret":0})", 1303, 501, 2, true, none},
        {R"({"ActionId":1303,"ret":1})", 1303, 0, 0, false, kRejoinWait},
        // Founding a union: details at once, the wait is over. A failed 1301 changes nothing.
        {details(1301, 777, 1, 0), 1301, 0, 0, false, none},
        {details(1301, 777, 1), 1301, 777, 1, true, 0},
        // Accepted elsewhere while in a union: the id moves, rank and details stay until 1306.
        {withUnion(3343, "888"), 3343, 888, 1, true, none},
        {R"({"ActionId":3342})", 3342, 0, 0, false, kRejoinWait},
        // 1306 applies whatever "ret" says; expulsion is leaving as after a dissolution.
        {details(1306, 501, 3, 0), 1306, 501, 3, true, 0},
        {R"({"ActionId":3344})", 3344, 0, 0, false, kRejoinWait},
    };
    for (const Step& s : steps) {
        world.advance(2);
        const double before = unions.getMyRejoinCd();
        world.deliver(s.message, s.actionId);
        EXPECT_EQ(unions.getMyUnionId(), s.unionId) << s.message;
        EXPECT_EQ(unions.getMyUnionProfessionLevel(), s.rank) << s.message;
        EXPECT_EQ(unions.getMyUnionConfig() != nullptr, s.details) << s.message;
        EXPECT_EQ(unions.getMyRejoinCd(), s.rejoinAfterNow == none ? before
                                          : s.rejoinAfterNow == 0  ? 0
                                                                   : world.clock().now() + s.rejoinAfterNow)
            << s.message;
    }
}

TEST_F(UnionState, ADuplicateApplicationToastsAndSendsNothingUntilCancelledOrRefused) {
    struct Step {
        std::string message;  // delivered before applying; empty for none
        int actionId;
        bool sends;
    };
    const std::vector<Step> steps = {
        {"", 0, true},
        {withUnion(1302, "501"), 1302, false},     // pending now
        {withUnion(1309, "501", 0), 1309, false},  // a failed cancel keeps it
        {withUnion(1309, "501"), 1309, true},
        {withUnion(1302, "501"), 1302, false},
        {withUnion(3347, "501"), 3347, true},  // refused
        {withUnion(1302, "501", 0), 1302, true},
        {withUnion(1302, "777"), 1302, true},  // another union's application
    };
    for (const Step& s : steps) {
        if (!s.message.empty()) world.deliver(s.message, s.actionId);
        world.clearSent();
        host::UIManager::getInstance()->clearToasts();
        unions.requestJoninUnion(501);
        if (s.sends) {
            ASSERT_EQ(world.sent().size(), 1u) << s.message;
            EXPECT_EQ(fieldsOf(world.sent()[0]), (std::vector<std::string>{"UNID=501", "ActionId=1302"}));
            EXPECT_TRUE(world.toasts().empty());
        } else {
            EXPECT_TRUE(world.sent().empty()) << s.message;
            EXPECT_EQ(world.toasts(), std::vector<std::string>{"请求成功, 请耐心等待"}) << s.message;
        }
    }
    EXPECT_TRUE(unions.bHaveAppliedUnionById(777));
    // Details empty the pending applications.
    world.deliver(details(1306, 501, 3), 1306);
    EXPECT_FALSE(unions.bHaveAppliedUnionById(777));
}

TEST_F(UnionState, DetailsAndTheRepliesThatAmendThem) {
    // Before any details the amending replies and the log push do nothing.
    world.deliver(R"({"ActionId":1308,"ret":1,"APID":30001})", 1308);
    world.deliver(R"({"ActionId":1305,"ret":1,"DES":"new","LL":5})", 1305);
    world.deliver(R"({"ActionId":3346,"N":"x","V":0,"LT":0,"T":"t"})", 3346);
    EXPECT_EQ(unions.getMyUnionConfig(), nullptr);
    EXPECT_EQ(unions.getMyUnionApplyerList(), nullptr);
    EXPECT_EQ(unions.getUnionLogTable(), nullptr);
    EXPECT_EQ(unions.getProfessionLevelById(20001), std::nullopt);

    world.deliver(details(1306, 501, 2), 1306);
    auto shown = unions.getMyUnionConfig();  // a screen keeps this record
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->_unionGuid, 501);
    EXPECT_EQ(shown->_unionName, "Harbor Guild");
    EXPECT_EQ(shown->_leaderName, "");
    EXPECT_EQ(shown->_unionLevel, 3);
    EXPECT_EQ(shown->_unionExp, 1200);
    EXPECT_EQ(shown->_flagId, 4);
    EXPECT_EQ(shown->_unionNotice, "welcome");
    EXPECT_EQ(shown->_limitLevel, 2);
    ASSERT_EQ(shown->_applyTab.size(), 2u);
    EXPECT_EQ(shown->_applyTab[0]._userName, "ann");
    EXPECT_EQ(shown->_applyTab[0]._vipLevel, 2);
    EXPECT_EQ(shown->_applyTab[1]._userId, 30002);  // sent as text
    EXPECT_EQ(shown->_applyTab[1]._professionLevel, 0);
    ASSERT_EQ(shown->_memberTab.size(), 2u);
    EXPECT_EQ(shown->_memberTab[1]._offlineTime, 3700);
    EXPECT_EQ(unions.getProfessionLevelById(20001), 1);
    EXPECT_EQ(unions.getProfessionLevelById(99), std::nullopt);
    ASSERT_EQ(unions.getUnionLogTable()->size(), 2u);
    EXPECT_EQ(unions.getUnionLogTable()->at(1)._value, 2);
    EXPECT_EQ(unions.getUnionLogTable()->at(1)._time, "2026-01-03 08:30");

    // Accepting moves the applicant to the end of the members with rank 3; refusing drops it.
    world.deliver(R"({"ActionId":1308,"ret":0,"APID":30001})", 1308);
    EXPECT_EQ(shown->_applyTab.size(), 2u);
    world.deliver(R"({"ActionId":1308,"ret":1,"APID":"30001"})", 1308);
    world.deliver(R"({"ActionId":1313,"ret":1,"APID":30002})", 1313);
    EXPECT_TRUE(unions.getMyUnionApplyerList()->empty());
    ASSERT_EQ(shown->_memberTab.size(), 3u);
    EXPECT_EQ(shown->_memberTab[2]._userName, "ann");
    EXPECT_EQ(shown->_memberTab[2]._professionLevel, 3);
    EXPECT_EQ(shown->_memberTab[2]._offlineTime, 0);

    world.deliver(R"({"ActionId":1305,"ret":1,"DES":"be kind","LL":4})", 1305);
    EXPECT_EQ(shown->_unionNotice, "be kind");
    EXPECT_EQ(shown->_limitLevel, 4);

    // A log push appends at the end; a time sent as a number reads as its number text.
    world.deliver(R"({"ActionId":3346,"N":"ann","V":0,"LT":0,"T":1767434400})", 3346);
    ASSERT_EQ(unions.getUnionLogTable()->size(), 3u);
    EXPECT_EQ(unions.getUnionLogTable()->back()._nickName, "ann");
    EXPECT_EQ(unions.getUnionLogTable()->back()._time, "1767434400");

    // A new 1306 replaces the details wholesale; the screen's record stays as it was. The player
    // not among the members keeps the rank.
    world.deliver(R"({"ActionId":1306,"ret":1,"UNC":{"UNID":501,"N":"Renamed","US":[],"AL":[],"LG":[]}})",
                  1306);
    EXPECT_EQ(unions.getMyUnionConfig()->_unionName, "Renamed");
    EXPECT_TRUE(unions.getUnionLogTable()->empty());
    EXPECT_EQ(unions.getMyUnionProfessionLevel(), 2);
    EXPECT_EQ(shown->_memberTab.size(), 3u);
}

TEST_F(UnionState, RankChangesAskForTheDetailsOnlyInAUnion) {
    struct Case {
        std::string message;
        int actionId;
        bool inUnion;
        bool asks;
    };
    const std::vector<Case> cases = {
        {R"({"ActionId":3345})", 3345, false, false},
        {R"({"ActionId":3345})", 3345, true, true},
        {R"({"ActionId":1310,"ret":1})", 1310, true, true},
        {R"({"ActionId":1310,"ret":0})", 1310, true, false},
        {R"({"ActionId":1311,"ret":1})", 1311, true, true},
        {R"({"ActionId":1311,"ret":2})", 1311, true, false},
    };
    for (const Case& c : cases) {
        unions._myUnionId = c.inUnion ? 501 : 0;
        world.clearSent();
        world.deliver(c.message, c.actionId);
        if (c.asks) {
            ASSERT_EQ(world.sent().size(), 1u) << c.message;
            EXPECT_EQ(fieldsOf(world.sent()[0]), (std::vector<std::string>{"UNID=501", "ActionId=1306"}));
        } else {
            EXPECT_TRUE(world.sent().empty()) << c.message << " in union " << c.inUnion;
        }
    }
}

TEST_F(UnionState, InvestmentCountdownsReplacedMergedAndRunOnlyInTheGame) {
    using Countdowns = std::map<int, int>;
    world.deliver(R"({"ActionId":1006,"ret":1,"ICDS":{"1":5,"2":2}})", 1006);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{1, 5}, {2, 2}}));

    // Not entered yet: nothing moves.
    world.advance(3);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{1, 5}, {2, 2}}));

    gIsEnterGame = true;
    world.advance(3);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{1, 2}, {2, 0}})) << "exactly one a second, floored at 0";
    EXPECT_TRUE(unions.isInvesting());

    // 1317 merges (always, whatever "ret" says); 1006 replaces.
    world.deliver(R"({"ActionId":1317,"ret":0,"ICDS":{"3":"10","1":8}})", 1317);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{1, 8}, {2, 0}, {3, 10}}));
    world.deliver(R"({"ActionId":1006,"ret":1,"ICDS":{"4":1}})", 1006);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{4, 1}}));

    // Without "ICDS", or with one that does not read, the countdowns stay; a bad entry is left out.
    world.deliver(R"({"ActionId":1006,"ret":1})", 1006);
    world.deliver(R"({"ActionId":1006,"ret":1,"ICDS":null})", 1006);
    world.deliver(R"({"ActionId":1006,"ret":1,"ICDS":[1,2]})", 1006);
    world.deliver(R"({"ActionId":1317,"ICDS":"x"})", 1317);
    world.deliver(R"({"ActionId":1317,"ICDS":{"5":1.5,"x":3,"6":"soon","7":4}})", 1317);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{4, 1}, {7, 4}}));
    EXPECT_TRUE(world.log().contains("UnionManager 1317 ICDS: project 5 skipped, its seconds are not whole"));
    EXPECT_TRUE(world.log().contains("UnionManager 1006 ICDS: not an object, countdowns kept"));

    // Run down: the entries stay at 0.
    world.advance(10);
    EXPECT_EQ(unions._investCDMap, (Countdowns{{4, 0}, {7, 0}}));
    EXPECT_TRUE(unions.isContainInvest());
    EXPECT_FALSE(unions.isInvesting());

    // Only projects with a positive id count.
    unions._investCDMap = {{0, 30}, {-2, 30}};
    EXPECT_FALSE(unions.isContainInvest());
    EXPECT_FALSE(unions.isInvesting());
}

TEST_F(UnionState, SignInDonationsAndRedPackets) {
    const std::vector<std::pair<std::string, int>> failed = {
        {R"({"ActionId":1315,"ret":0})", 1315},
        {R"({"ActionId":1316,"ret":0,"DID":101})", 1316},
        {R"({"ActionId":1318,"ret":0,"RBC":[{"RUID":1}]})", 1318},
        {R"({"ActionId":1320,"ret":0,"RUID":1})", 1320},
    };
    for (const auto& [text, id] : failed) world.deliver(text, id);
    EXPECT_FALSE(unions.getUnionSignInState());
    EXPECT_FALSE(unions.getDonateRecordByItemId(101));
    EXPECT_TRUE(unions._redPackageArray.empty());
    EXPECT_FALSE(unions.isRedPackageClaimed(1));

    world.deliver(R"({"ActionId":1315,"ret":1})", 1315);
    world.deliver(R"({"ActionId":1316,"ret":1,"DID":101})", 1316);
    world.deliver(R"({"ActionId":1318,"ret":1,"RBC":[
        {"RUID":9007199254740993,"AC":10,"NC":3,"CD":600,"G":{"UID":20001,"L":30,"UN":"lead","UNN":"Lead"}},
        {"RUID":12,"AC":5,"NC":0,"CD":0,"G":{"UID":20002}}]})",
                  1318);
    world.deliver(R"({"ActionId":1320,"ret":1,"RUID":"9007199254740993"})", 1320);
    EXPECT_TRUE(unions.getUnionSignInState());
    EXPECT_TRUE(unions.getDonateRecordByItemId(101));
    EXPECT_FALSE(unions.getDonateRecordByItemId(102));
    ASSERT_EQ(unions._redPackageArray.size(), 2u);
    EXPECT_EQ(unions._redPackageArray[0]["G"]["UNN"], "Lead");
    EXPECT_EQ(unions._redPackageArray[1]["NC"], 0);
    // The id as text and as a number is one packet; its neighbour is another.
    EXPECT_TRUE(unions.isRedPackageClaimed(9007199254740993LL));
    EXPECT_FALSE(unions.isRedPackageClaimed(9007199254740992LL));

    // Leaving and a new day keep sign-in, donations, countdowns and packets.
    unions._investCDMap = {{1, 30}};
    world.deliver(R"({"ActionId":3342})", 3342);
    world.deliver(R"({"ActionId":3330})", 3330);
    EXPECT_TRUE(unions.getUnionSignInState());
    EXPECT_TRUE(unions.getDonateRecordByItemId(101));
    EXPECT_TRUE(unions.isContainInvest());
    EXPECT_EQ(unions._redPackageArray.size(), 2u);
    EXPECT_TRUE(unions.isRedPackageClaimed(9007199254740993LL));

    // A 1318 without its list keeps the packets; an empty list empties them.
    world.deliver(R"({"ActionId":1318,"ret":1})", 1318);
    EXPECT_EQ(unions._redPackageArray.size(), 2u);
    world.deliver(R"({"ActionId":1318,"ret":1,"RBC":[]})", 1318);
    EXPECT_TRUE(unions._redPackageArray.empty());
}

TEST_F(UnionState, MessagesThatDoNotReadChangeNothing) {
    world.deliver(details(1306, 501, 2), 1306);
    auto before = unions.getMyUnionConfig();
    const std::vector<std::pair<std::string, int>> bad = {
        {"not json", 1306},
        {R"({"ActionId":1306,"ret":1})", 1306},
        {R"({"ActionId":1306,"ret":1,"UNC":null})", 1306},
        {R"({"ActionId":1306,"ret":1,"UNC":{"N":"no id"}})", 1306},
        {R"({"ActionId":1306,"ret":1,"UNC":"501"})", 1306},
        {R"({"ActionId":3343,"UNID":"five"})", 3343},
        {R"({"ActionId":3343})", 3343},
        {R"({"ActionId":1302,"ret":1,"UNID":null})", 1302},
        {R"({"ActionId":1308,"ret":1,"APID":[1]})", 1308},
        {R"({"ActionId":1316,"ret":1,"DID":"gold"})", 1316},
        {R"({"ActionId":1318,"ret":1,"RBC":{"1":2}})", 1318},
        {R"({"ActionId":3346,"LG":"x"})", 3346},
    };
    for (const auto& [text, id] : bad) world.deliver(text, id);
    EXPECT_EQ(unions.getMyUnionConfig(), before);
    EXPECT_EQ(unions.getMyUnionId(), 501);
    EXPECT_TRUE(unions._myApplyUnionMap.empty());
    EXPECT_EQ(before->_applyTab.size(), 2u);
    EXPECT_TRUE(unions._donateRecordMap.empty());
    EXPECT_EQ(unions.getUnionLogTable()->size(), 3u) << "a log push is one line, whatever it lacks";
    EXPECT_TRUE(world.log().contains("UnionManager UNC: a union without an id \"UNID\", skipped"));
    EXPECT_TRUE(world.log().contains("UnionManager 3343: no id \"UNID\", skipped"));
    EXPECT_TRUE(world.log().contains("UnionManager 1318 RBC: not a list, skipped"));
    EXPECT_FALSE(world.log().contains("Net observer failed"));

    // Entries of the lists that do not read are left out, the rest apply.
    world.deliver(
        R"({"ActionId":1306,"UNC":{"UNID":502,"AL":[null,{"UN":"no id"},{"UID":1}],"US":"all","LG":[3,{"N":"a"}]}})",
        1306);
    EXPECT_EQ(unions.getMyUnionId(), 502);
    EXPECT_EQ(unions.getMyUnionApplyerList()->size(), 1u);
    EXPECT_TRUE(unions.getMyUnionConfig()->_memberTab.empty());
    EXPECT_EQ(unions.getUnionLogTable()->size(), 1u);
    EXPECT_TRUE(world.log().contains("UnionManager UNC AL: a player without a user id \"UID\", skipped"));
}

TEST_F(UnionState, UnionIdsAre64BitAndTheWireRefusesWhatDoesNotFit) {
    world.deliver(withUnion(3343, "\"9007199254740993\""), 3343);
    EXPECT_EQ(unions.getMyUnionId(), 9007199254740993LL);

    // 1306 for an id the 32-bit field cannot carry is refused with a log line.
    world.clearSent();
    world.deliver(R"({"ActionId":3345})", 3345);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_TRUE(world.log().contains("requestGetUnionInfo refused: UNID = 9007199254740993"));

    world.deliver(withUnion(1302, "9007199254740993"), 1302);
    EXPECT_TRUE(unions.bHaveAppliedUnionById(9007199254740993LL));
    EXPECT_FALSE(unions.bHaveAppliedUnionById(9007199254740992LL));
}

}  // namespace
