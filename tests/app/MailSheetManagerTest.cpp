/*
 * Loads mail template rows as text and checks what the lookups by number and by text give back. A
 * test hands its rows to the fixture, which stores them as the packaged sheet and has the manager
 * reload, so later lookups see just the rows of the latest load. A missing row is read as the
 * title "none", which lets one comparison check both presence and content.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SheetManager/MailSheetManager.h"
#include "support/AssertionMessage.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::MailSheetManager;

class MailSheets : public ::testing::Test {
  protected:
    void load(const std::string& text) {
        files_.packaged("C_mail.t1", text);
        mails_->reloadMailSheet();
    }
    std::string titleOf(int id) const {
        const auto* sheet = mails_->getMailSheetByIndx(id);
        return sheet ? sheet->_titleStr : "none";
    }

    // Declared first because the sheet files are built on it; members are destroyed in reverse
    // order, so it also outlives them.
    testing_world::TestWorld world_;
    testing_world::SheetFiles files_{world_};
    testing_world::ManagerScope<MailSheetManager> mails_;
};

TEST_F(MailSheets, IdAsNumberOrAsText) {
    load("1 mail_title_1 恭喜获得#1个#2\n12 系统邮件 商会#1已解散\n");
    EXPECT_EQ(mails_->getMailSheetByIndx(1)->_contentStr, "恭喜获得#1个#2");
    EXPECT_EQ(mails_->getMailSheetByIndx(12)->_titleStr, "系统邮件");
    struct Case {
        const char* id;
        const char* title;
    };
    // The text is read as a whole number: "12.0" finds row 12, while "1x" is not cut down to 1.
    const Case cases[] = {
        {"12", "系统邮件"}, {"1", "mail_title_1"}, {"12.0", "系统邮件"}, {"2", "none"},
        {"", "none"},       {"abc", "none"},       {"1x", "none"},
    };
    for (const auto& c : cases) {
        const auto* sheet = mails_->getMailSheetByIndx(std::string_view(c.id));
        EXPECT_EQ(sheet ? sheet->_titleStr : "none", c.title) << c.id;
        if (sheet) {
            EXPECT_EQ(sheet, mails_->getMailSheetByIndx(sheet->_indx)) << "the same row as by number";
        }
    }
}

TEST_F(MailSheets, LaterRowWinsAndReloadReplacesTheMap) {
    load("3 first body\n4 other body\n3 second body\n");
    EXPECT_EQ(titleOf(3), "second");
    load("5 only body");
    EXPECT_EQ(titleOf(3), "none");
    EXPECT_EQ(titleOf(5), "only");
    EXPECT_EQ(mails_->_mailSheetMap.size(), 1u);
}

TEST_F(MailSheets, RowMissingItsBodyIsKeptWithoutIt) {
    // The cut row ends the text without a newline, and its title must still be found.
    load("1 title body\n2 title_only");
    EXPECT_EQ(titleOf(1), "title");
    ASSERT_EQ(titleOf(2), "title_only");
    EXPECT_EQ(mails_->getMailSheetByIndx(2)->_contentStr, "");
    EXPECT_EQ(world_.log().count("C_mail.t1: last row 2 holds 2 of 3 cells, kept without the rest"), 1u);
}

TEST_F(MailSheets, ResetEmptiesTheMap) {
    load("1 title body");
    mails_->reset();
    EXPECT_TRUE(world_.log().contains("MailSheetManager reset"));
    EXPECT_EQ(titleOf(1), "none");
}

}  // namespace
