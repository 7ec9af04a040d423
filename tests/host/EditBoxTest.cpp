/*
 * Drives text input through simulated typing and taps, then checks which reports arrive, in which
 * order, and what text remains. A journal acting as the delegate of the boxes writes each report
 * as "name:event" into one list, so a single comparison covers both content and order. The boxes
 * are put into a scene by name, and the test world types into them or taps them by that name. Text
 * fields report through a listener of their own, and the last test needs no scene, as it only asks
 * a box what it would show.
 */
#include <gtest/gtest.h>

#include "host/scene/Director.h"
#include "host/ui/EditBox.h"
#include "host/ui/TScene.h"
#include "host/ui/TextField.h"
#include "support/TestWorld.h"

namespace {

using host::EditBox;

// Writes every event of the boxes it is given; `onChange` may answer a change, as screens do.
struct Journal : host::EditBoxDelegate {
    std::vector<std::string> heard;
    // Empty unless a test sets it, and calling an empty std::function throws, hence the check
    // before the call.
    std::function<void(EditBox*, const std::string&)> onChange;

    void editBoxEditingDidBegin(EditBox* box) override { heard.push_back(box->getName() + ":began"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        // Recorded before the handler runs, so the list holds the text as typed even when the
        // handler puts another one back.
        heard.push_back(box->getName() + ":changed " + text);
        if (onChange) onChange(box, text);
    }
    void editBoxEditingDidEnd(EditBox* box) override { heard.push_back(box->getName() + ":ended"); }
    void editBoxReturn(EditBox* box) override { heard.push_back(box->getName() + ":return"); }
};

struct EditBoxTest : ::testing::Test {
    // The boxes get a plain pointer to the journal. Declared first, it is destroyed last, after
    // the scene that holds them.
    Journal journal;
    testing_world::TestWorld world;
    std::shared_ptr<host::TScene> scene = host::TScene::create();

    void SetUp() override { host::Director::getInstance()->replaceScene(scene); }

    std::shared_ptr<EditBox> box(const std::string& name, int maxLength) {
        auto b = EditBox::create({300, 40}, "empty.png");
        b->setName(name);
        b->setPosition(375, 600);
        b->setMaxLength(maxLength);
        b->setDelegate(&journal);
        scene->addChild(b);
        return b;
    }
};

TEST_F(EditBoxTest, TypingReportsBeginEachChangeEndAndReturnInOrder) {
    auto id = box("_findBox", 5);
    // The first change reported below is "1" and not " 1": typing starts from an empty text
    // instead of adding to the space.
    id->setText(" ");  // from code: no report
    world.type("_findBox", "12");
    EXPECT_EQ(journal.heard,
              (std::vector<std::string>{"_findBox:began", "_findBox:changed 1", "_findBox:changed 12",
                                        "_findBox:ended", "_findBox:return"}));
    EXPECT_EQ(id->getText(), "12");
    EXPECT_FALSE(id->isEditing());
}

TEST_F(EditBoxTest, TheMaximumLengthCountsCharactersAndTheModeDecidesTheKeys) {
    struct Case {
        EditBox::InputMode mode;
        int maxLength;
        std::string keys;
        std::string text;
    };
    // A limit of 0 means none. The second row has nine characters of three bytes each and keeps
    // seven of them, 21 bytes, so the limit cannot be counting bytes. Only Any keeps the line
    // break, and PhoneNumber keeps the plus but drops the space.
    const Case cases[] = {
        {EditBox::InputMode::SingleLine, 5, "1234567", "12345"},
        {EditBox::InputMode::SingleLine, 7, "商会名称很长的名字", "商会名称很长的"},
        {EditBox::InputMode::SingleLine, 0, "line\nbreak", "linebreak"},
        {EditBox::InputMode::Any, 0, "line\nbreak", "line\nbreak"},
        {EditBox::InputMode::Numeric, 5, "1a2b3", "123"},
        {EditBox::InputMode::PhoneNumber, 100, "+86 138", "+86138"},
        {EditBox::InputMode::Decimal, 0, "2.5x", "2.5"},
    };
    auto b = box("_box", 0);
    for (const auto& c : cases) {
        b->setInputMode(c.mode);
        b->setMaxLength(c.maxLength);
        // Any part of "old" left in the result would show that typing added to the text instead of
        // replacing it.
        b->setText("old");
        world.type("_box", c.keys);
        EXPECT_EQ(b->getText(), c.text) << c.keys;
    }
    // Code may set any text: the limit binds typing only.
    b->setMaxLength(2);
    b->setText("longer than two");
    EXPECT_EQ(b->getText(), "longer than two");
}

TEST_F(EditBoxTest, AChangeHandlerSettingTheTextBackHearsNoChangeOfItsOwn) {
    // The rule of the union name box: accept a text shorter than 5 bytes, else put the last back.
    auto name = box("_nameBox", 0);
    std::string accepted;
    journal.onChange = [&accepted](EditBox* b, const std::string& text) {
        // size() counts UTF-8 bytes: "ab" has 2, and the wide character adds 3, which makes 5 and
        // is refused.
        if (text.size() < 5)
            accepted = text;
        else
            b->setText(accepted);
    };
    world.type("_nameBox", "ab商c");
    EXPECT_EQ(name->getText(), "abc");  // "ab商" has 5 bytes: set back to "ab", then "c" follows
    EXPECT_EQ(accepted, "abc");
    EXPECT_EQ(journal.heard,
              (std::vector<std::string>{"_nameBox:began", "_nameBox:changed a", "_nameBox:changed ab",
                                        "_nameBox:changed ab商", "_nameBox:changed abc", "_nameBox:ended",
                                        "_nameBox:return"}));
}

TEST_F(EditBoxTest, ATapBeginsEditingAndBeginningAnotherBoxEndsTheFirst) {
    auto first = box("_first", 0);
    auto second = box("_second", 0);
    // The helper puts both boxes at (375, 600); without this move they would cover each other and
    // the second tap could not tell them apart.
    second->setPositionY(300);
    world.tap("_first");
    EXPECT_TRUE(first->isEditing());
    world.tap("_second");
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
    EXPECT_EQ(journal.heard,
              (std::vector<std::string>{"_first:began", "_first:ended", "_first:return", "_second:began"}));
    // Leaving the screen closes the keyboard without reports.
    second->removeFromParent();
    EXPECT_FALSE(second->isEditing());
    // Still the four reports from before: no "_second:ended" and no "_second:return".
    EXPECT_EQ(journal.heard.size(), 4u);
}

TEST_F(EditBoxTest, TextFieldsOfLayoutsTypeTheSameWayWithTheirOwnEvents) {
    auto field = host::TextField::create("item id", "", 20);
    field->setName("_itemIdEditBox");
    field->setString("9999");
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    std::vector<int> events;
    // Added after the string is set, so the list holds only what typing causes.
    field->addEventListener(
        [&events](host::TextField*, host::TextField::EventType e) { events.push_back(static_cast<int>(e)); });
    scene->addChild(field);
    EXPECT_EQ(field->getContentSize().width, 40);  // "9999" at 20 points
    // Five keys against a limit of 4: the last "0" is dropped and gives no InsertText, which
    // leaves four of them between attach and detach.
    world.type("_itemIdEditBox", "10120");
    EXPECT_EQ(field->getString(), "1012");
    using E = host::TextField::EventType;
    EXPECT_EQ(events, (std::vector<int>{int(E::AttachWithIme), int(E::InsertText), int(E::InsertText),
                                        int(E::InsertText), int(E::InsertText), int(E::DetachWithIme)}));
    // Typing nothing empties the field; the placeholder's size shows then.
    world.type("_itemIdEditBox", "");
    EXPECT_EQ(field->getString(), "");
    // "item id" has 7 characters of 10 points each at size 20.
    EXPECT_EQ(field->getContentSize().width, 70);
}

TEST(EditBoxShownText, ABoxShowsTheEndOfATextTooWideAndStarsForAPassword) {
    auto box = EditBox::create({110, 40});  // 100 points between the indents
    box->setFontSize(20);
    struct Case {
        std::string text;
        bool password;
        std::string shown;
    };
    // At size 20 a wide character takes 20 points and a letter or star 10, so five wide characters
    // or ten letters fill the 100 points exactly. The width of the stars decides for a password:
    // six stars fit where six wide characters did not, and eleven are cut to ten.
    for (const Case& c : {Case{"", false, ""}, Case{"商会商会商", false, "商会商会商"},
                          Case{"商会商会商会", false, "会商会商会"}, Case{"abcdefghijk", false, "bcdefghijk"},
                          Case{"商会商会商会", true, "******"}, Case{"abcdefghijk", true, "**********"}}) {
        SCOPED_TRACE(c.text);
        box->setInputFlag(c.password ? EditBox::InputFlag::Password : EditBox::InputFlag::Sensitive);
        box->setText(c.text);
        EXPECT_EQ(box->getShownText(), c.shown);
    }
}

}  // namespace
