/*
 * Runs formatText() over a table of formats and value lists and compares the results with fixed
 * texts.
 */
#include <gtest/gtest.h>

#include "app/TextFormat.h"

namespace {

TEST(TextFormat, FillsConversionsInOrderAndNothingElse) {
    struct Case {
        const char* format;
        std::vector<std::string> values;
        const char* expected;
    };
    // Surplus values are dropped, a conversion without a value stays as written, and "%%" becomes
    // "%" without using a value up.
    const Case cases[] = {
        {"【%s】 需要时代%d开放", {"商会", "3"}, "【商会】 需要时代3开放"},
        {"能使%s产量增加%d%%", {"农场", "5"}, "能使农场产量增加5%"},
        {"%s and %s", {"a"}, "a and %s"},
        {"%s", {"a", "b"}, "a"},
        {"%x %n %5d %s", {"v"}, "%x %n %5d v"},
        {"100%", {}, "100%"},
        {"%%s", {"v"}, "%s"},
        {"%s", {"%d"}, "%d"},
    };
    for (const auto& c : cases) EXPECT_EQ(harbor::formatText(c.format, c.values), c.expected) << c.format;
}

}  // namespace
