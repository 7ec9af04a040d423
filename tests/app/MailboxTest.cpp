/*
 * Drives the mailbox with server replies and checks the stored mails, their order and their flags.
 * A mail is built as JSON, wrapped into a list reply and delivered through the test world, after
 * which the tests read the manager back. The manager has to exist before a reply arrives, so most
 * tests touch it first. The filling of numbered marks in mail texts is checked apart from this,
 * without a client.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/MailManager.h"
#include "support/ClientFixture.h"

namespace {

using namespace harbor;
using Json = nlohmann::ordered_json;

// The defaults name template 1 for title and text and leave the sent texts empty; a test
// overwrites the fields it is about.
Json mail(int mailId, bool read = false, int type = 1) {
    return {{"MID", mailId},
            {"MIT", type},
            {"TIT", ""},
            {"HR", read},
            {"IR", false},
            {"T", "2024-05-01 08:30:00"},
            {"D", 7},
            {"MT", ""},
            {"TID", 1},
            {"MSID", 1},
            {"VL", Json::array()},
            {"IN", Json::array()}};
}

std::string listReply(const std::vector<Json>& mails) {
    Json reply = {{"ActionId", K_SOCKET_GET_MAIL_LIST}, {"ret", 1}, {"ML", mails}};
    return reply.dump();
}

// The mail id is passed as JSON so that a case can send it as a number, as text or as null.
std::string reply(int actionId, int ret, Json mailId) {
    return Json{{"ActionId", actionId}, {"ret", ret}, {"MID", mailId}}.dump();
}

// A started client with the packaged mail templates.
class Mailbox : public testing_world::ClientFixture {
  protected:
    // The mail list screen's first use makes the manager.
    MailManager& box() { return *MailManager::getInstance(); }
    void list(const std::vector<Json>& mails) { world.deliver(listReply(mails), K_SOCKET_GET_MAIL_LIST); }
};

TEST(MailPlaceholders, EachNumberedMarkIsFilledOnceAndEverythingElseStays) {
    struct Case {
        const char* text;
        std::vector<std::string> values;
        const char* filled;
    };
    // The digits after a mark are read as one number: with two values "#10" stays whole instead of
    // becoming the first value and a 0, and with ten values "#10#2" takes the tenth and the
    // second. A filled-in value is not searched again, so a value "#2" stays as it is. Numbers
    // without a value, even one too large for an integer, leave the text unchanged.
    const Case cases[] = {
        {"#1 和 #2", {"a", "b"}, "a 和 b"},
        {"#1 #2 #3", {"a", "b"}, "a b #3"},
        {"#10 #1", {"a", "b"}, "#10 a"},
        {"#10#2", std::vector<std::string>(10, "x"), "xx"},
        {"#1 then #2", {"#2", "b"}, "#2 then b"},
        {"# #0 ## #-1 #", {"a"}, "# #0 ## #-1 #"},
        {"#99999999999999999999", {"a"}, "#99999999999999999999"},
        {"#1#1", {"v"}, "vv"},
        {"no marks", {}, "no marks"},
    };
    for (const Case& c : cases) EXPECT_EQ(MailConfig::fillPlaceholders(c.text, c.values), c.filled) << c.text;
}

TEST_F(Mailbox, AListReplyFillsTheMailsFromTheTemplates) {
    Json templated = mail(11);
    templated["TID"] = 2;
    templated["MSID"] = 2;
    templated["VL"] = {"远洋", 25.5};
    templated["IN"] = {{{"I", 1}, {"C", 30}}, {{"I", 101}, {"C", "2.5"}}};
    templated["IR"] = true;
    // Template ids of 0 mean that the sent title and text are used as they are, so "#1" survives
    // although a value comes along.
    Json sent = mail(12, true, 2);
    sent["TID"] = 0;
    sent["TIT"] = "维护补偿";
    sent["MSID"] = 0;
    sent["MT"] = "原样 #1 保留";
    sent["VL"] = {"不用"};
    // Template ids 77 and 78 are not found, so the sent title and text take their place.
    Json missingTemplate = mail(13);
    missingTemplate["TID"] = 77;
    missingTemplate["TIT"] = "题";
    missingTemplate["MSID"] = 78;
    missingTemplate["MT"] = "文";
    // A mail without an id cannot be stored; it is skipped, and the mail after it must still
    // arrive.
    Json noId = mail(0);
    noId.erase("MID");

    // Makes the manager, without which the reply would be lost.
    box();
    list({templated, sent, noId, missingTemplate});

    EXPECT_EQ(box().getMailIdVec(), (std::vector<int>{11, 12, 13}));
    const MailConfig* a = box().getMailConfigByMailId(11);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->_mailTitle, "mail_title_2");
    EXPECT_EQ(a->_mailContent, "你在商会投资【远洋】中获得了25.5钻石的收益。");
    // The second count was sent as the text "2.5" and must come out as the number.
    EXPECT_EQ(a->_itemVec, (std::vector<MailConfig::MailItem>{{1, 30}, {101, 2.5}}));
    EXPECT_TRUE(a->_isGetItem);
    EXPECT_FALSE(a->_isRead);
    EXPECT_EQ(a->_createTime, "2024-05-01 08:30:00");
    EXPECT_EQ(a->_validTime, 7);

    const MailConfig* b = box().getMailConfigByMailId("12");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_mailTitle, "维护补偿");
    EXPECT_EQ(b->_mailContent, "原样 #1 保留");
    EXPECT_TRUE(b->_isRead);
    EXPECT_EQ(b->_mailType, 2);

    const MailConfig* c = box().getMailConfigByMailId(13);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->_mailTitle, "题");
    EXPECT_EQ(c->_mailContent, "文");
    EXPECT_TRUE(box().getHaveReadMail());
}

TEST_F(Mailbox, TheSortPutsUnreadThenReadWithAttachmentsThenReadPlainThenTheRest) {
    box();
    // Mails 3 and 5 are unread; 4 and 7 are read and of type 2; 1 and 6 are read and of type 1; 2
    // has type 7 and goes last. Inside a group the mails keep the order in which they came.
    list({mail(1, true, 1), mail(2, true, 7), mail(3, false, 1), mail(4, true, 2), mail(5, false, 2),
          mail(6, true, 1), mail(7, true, 2)});
    box().sortMailIdVec();
    EXPECT_EQ(box().getMailIdVec(), (std::vector<int>{3, 5, 4, 7, 1, 6, 2}));
}

TEST_F(Mailbox, ReadTakeAndDeleteApplyOnlyOnSuccessToAStoredMail) {
    struct Case {
        int actionId;
        int ret;
        Json mailId;
        bool read, taken, kept;
    };
    // A reply changes one thing at most: opening sets the read flag, taking sets the taken flag
    // and deleting removes the mail. Any result here other than 1, an id that is not stored and a
    // null id leave mail 1 as it was.
    const Case cases[] = {
        {K_SOCKET_OPEN_MAIL, 1, 1, true, false, true},
        {K_SOCKET_OPEN_MAIL, 6, 1, false, false, true},
        {K_SOCKET_GET_MAIL_REWARD, 1, "1", false, true, true},
        {K_SOCKET_GET_MAIL_REWARD, 0, 1, false, false, true},
        {K_SOCKET_DELETE_MAIL, 1, 1, false, false, false},
        {K_SOCKET_DELETE_MAIL, 11, 1, false, false, true},
        {K_SOCKET_DELETE_MAIL, 1, 99, false, false, true},
        {K_SOCKET_OPEN_MAIL, 1, nullptr, false, false, true},
    };
    box();
    for (const Case& c : cases) {
        // A new list for each case resets the flags and brings back a deleted mail. The second
        // mail shows that deleting removes just one.
        list({mail(1, false, 2), mail(2)});
        world.deliver(reply(c.actionId, c.ret, c.mailId), c.actionId);
        const MailConfig* m = box().getMailConfigByMailId(1);
        const std::string name =
            std::to_string(c.actionId) + " ret " + std::to_string(c.ret) + " " + c.mailId.dump();
        ASSERT_EQ(m != nullptr, c.kept) << name;
        EXPECT_EQ(box().getMailIdVec().size(), c.kept ? 2u : 1u) << name;
        // A deleted mail has no flags left to compare.
        if (!m) continue;
        EXPECT_EQ(m->_isRead, c.read) << name;
        EXPECT_EQ(m->_isGetItem, c.taken) << name;
    }
}

TEST_F(Mailbox, AFailedListKeepsTheMailboxAndASuccessWithoutMailsEmptiesIt) {
    box();
    list({mail(1), mail(2)});
    world.deliver(Json{{"ActionId", K_SOCKET_GET_MAIL_LIST}, {"ret", 0}}.dump(), K_SOCKET_GET_MAIL_LIST);
    EXPECT_EQ(box().getMailIdVec().size(), 2u);
    // A success without the list field counts as an empty mailbox, unlike the failure before it.
    world.deliver(Json{{"ActionId", K_SOCKET_GET_MAIL_LIST}, {"ret", 1}}.dump(), K_SOCKET_GET_MAIL_LIST);
    EXPECT_TRUE(box().getMailIdVec().empty());
    EXPECT_EQ(box().getMailConfigByMailId(1), nullptr);
    // Puts a mail back first, so that the malformed list has something to clear.
    list({mail(3)});
    world.deliver(Json{{"ActionId", K_SOCKET_GET_MAIL_LIST}, {"ML", "junk"}}.dump(), K_SOCKET_GET_MAIL_LIST);
    EXPECT_TRUE(box().getMailIdVec().empty());
}

TEST_F(Mailbox, AListBeforeTheFirstMailScreenIsLost) {
    list({mail(1)});
    // Has to be asked before box(), which would make the manager itself.
    EXPECT_FALSE(MailManager::hasInstance());
    EXPECT_TRUE(box().getMailIdVec().empty());
    list({mail(1)});
    EXPECT_EQ(box().getMailIdVec(), std::vector<int>{1});
}

}  // namespace
