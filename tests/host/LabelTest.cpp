/*
 * Pins down the text metric and the label that sizes itself by it. The metric is arithmetic on
 * character counts and needs no font: an ASCII character is half the font size wide, a wide one
 * the full size, and a line is 1.2 times the size high unless a line height is given. The label
 * test then changes one label step by step and checks its size, style and dump.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "host/scene/Label.h"
#include "host/scene/TextMetrics.h"

namespace {

using host::Label;
using host::Size;
using host::TextMetrics;

TEST(TextMetrics, WidthsLinesAndWrapping) {
    struct Case {
        const char* text;
        double fontSize, lineHeight, maxWidth;
        Size expected;
        size_t lines;
    };
    // A line height or maximum width of 0 means none is set. "+12" at 36 is 3 x 18 = 54 wide and
    // 36 x 1.2 = 43.2 high. An empty text has no lines, while a trailing line break opens a
    // second, empty one: 2 x 12 = 24.
    const Case cases[] = {
        {"", 28, 0, 0, {0, 0}, 0},
        {"+12", 36, 0, 0, {54, 43.2}, 1},
        {"经营中", 24, 0, 0, {72, 28.8}, 1},  // three CJK characters, 1.0 x size each
        {"Lv. 5\n空闲", 20, 30, 0, {50, 60}, 2},
        {"abcdefghijk", 20, 40, 50, {50, 120}, 3},  // exactly 50 fits, the sixth letter breaks
        {"商会公告", 24, 30, 30, {24, 120}, 4},     // one wide character a line
        {"\xff\xfe", 10, 0, 0, {20, 12}, 1},        // bad bytes count as wide characters
        {"a\n", 10, 0, 0, {5, 24}, 2},
    };
    for (const auto& c : cases) {
        Size size = TextMetrics::measure(c.text, c.fontSize, c.lineHeight, c.maxWidth);
        // 1.2 has no exact binary form, so the products are compared with a tolerance.
        EXPECT_NEAR(size.width, c.expected.width, 1e-9) << c.text;
        EXPECT_NEAR(size.height, c.expected.height, 1e-9) << c.text;
        EXPECT_EQ(TextMetrics::wrap(c.text, c.fontSize, c.maxWidth).size(), c.lines) << c.text;
    }
    // A 1000-point limit on typed text: 71 ASCII characters at 28 points are 994 wide, 72 are 1008.
    EXPECT_EQ(TextMetrics::lineWidth(std::string(71, 'x'), 28), 994);
    EXPECT_EQ(TextMetrics::wrap("abcdefghijk", 20, 50)[1], "fghij");
}

TEST(Label, KeepsItsStyleAndSizesItselfByTheMetric) {
    auto label = Label::createWithTTF("+12", "res/Font/AgencyFB Black.ttf", 36);
    EXPECT_EQ(label->getContentSize().width, 54);
    EXPECT_NEAR(label->getContentSize().height, 43.2, 1e-9);
    EXPECT_EQ(label->getAnchorPoint(), host::Vec2(0.5, 0.5));
    label->setDistanceFieldEnabled(true);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({159, 76, 46, 255}, 3);
    EXPECT_TRUE(label->hasOutline());
    EXPECT_EQ(label->getOutlineSize(), 3);
    EXPECT_EQ(label->getOutlineColor(), (host::Color4B{159, 76, 46, 255}));

    label->setLineHeight(40);
    label->setMaxLineWidth(550);
    label->setString(std::string(40, 'm') + "\n" + "第二行");
    // The height is three lines of 40: 30 letters, the other 10, and the second row, which is 3 x
    // 36 = 108 wide.
    EXPECT_EQ(label->getContentSize(), Size(540, 120));  // 40 letters at 18 wrap after 30
    EXPECT_EQ(label->getLines().size(), 3u);

    auto dump = label->dumpTree();
    EXPECT_EQ(dump["kind"], "Label");
    EXPECT_EQ(dump["font"], "res/Font/AgencyFB Black.ttf");
    EXPECT_EQ(dump["outline"]["width"], 3);
    EXPECT_FALSE(dump.contains("textColor"));  // white is the default

    // An outline of width 0 switches it off, and the dump then leaves out the whole entry.
    label->enableOutline({0, 0, 0, 255}, 0);
    EXPECT_FALSE(label->hasOutline());
    EXPECT_FALSE(label->dumpTree().contains("outline"));
}

}  // namespace
