/*
 * Drives the table reader from raw text to typed fields. The reader cuts a text into tokens,
 * groups them into rows of a given width and passes each row to a callback, which reads the cells
 * as numbers or text. Line feeds are separators like any other, so the width alone decides where a
 * row ends. A bad cell or a failed width check raises an assertion, which `assertionOf` turns into
 * a string to compare. The last tests cover number parsing on its own, the split helpers and the
 * choice between the downloaded and the packaged copy of a table.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/SheetManager/BaseConfigManager.h"
#include "app/SheetManager/SheetNumber.h"
#include "app/SheetManager/SheetReader.h"
#include "host/FileUtils.h"
#include "host/UIManager.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using harbor::AssertionFailure;
using harbor::BaseConfigManager;
using harbor::SheetCheck;
using harbor::SheetReader;
using harbor::SheetRow;

// Every row as its tokens, the way a reader of `width` rebuilds them.
std::vector<std::vector<std::string>> rowsOf(std::string_view text, int width,
                                             SheetCheck check = SheetCheck::None) {
    std::vector<std::vector<std::string>> rows;
    SheetReader::forEachRow("test.t1", text, width, check, [&](SheetRow& row) {
        std::vector<std::string> cells;
        // `size()` is the number of tokens the row really has, which is below the width in a
        // cut-short last row.
        for (int c = 0; c < row.size(); ++c) cells.emplace_back(row.token(c));
        rows.push_back(cells);
    });
    return rows;
}

std::string tokens(int count) {
    std::string text;
    // A line feed follows every seventh token, so the lines match the rows of a reader of width 7.
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
    return text;
}

// The message of the assertion that `fn` raises; empty when it raises none.
template <class Fn>
std::string assertionOf(Fn&& fn) {
    try {
        fn();
    } catch (const AssertionFailure& failure) {
        // The prefix keeps an assertion with an empty message apart from no assertion at all.
        // Other exceptions pass through and fail the test.
        return std::string("assert:") + failure.what();
    }
    return {};
}

TEST(SheetReader, TokensAndRows) {
    using Rows = std::vector<std::vector<std::string>>;
    // CR LF line ends, a blank line, blanks and tabs between cells.
    EXPECT_EQ(rowsOf("1 a\r\n\r\n2\tb\r\n", 2), (Rows{{"1", "a"}, {"2", "b"}}));
    // Separators alone make no row, not even an empty one.
    EXPECT_EQ(rowsOf("  \r\n\t \n ", 2), Rows{});
    EXPECT_EQ(rowsOf("", 2), Rows{});
    // A row may run over lines and share a line with the next; every control byte and 0x7F separates.
    EXPECT_EQ(rowsOf("1\na 2 b\x01\x7F"
                     "3\x1F"
                     "c",
                     2),
              (Rows{{"1", "a"}, {"2", "b"}, {"3", "c"}}));
    // Bytes from 0x80 up stay inside the token: the ideographic space and the no-break space too.
    EXPECT_EQ(rowsOf("7 城市\xE3\x80\x80广场 8 a\xC2\xA0"
                     "b",
                     2),
              (Rows{{"7", "城市\xE3\x80\x80广场"},
                    {"8",
                     "a\xC2\xA0"
                     "b"}}));
    // An unchecked reader keeps a cut-short last row.
    EXPECT_EQ(rowsOf("1 2 3 4 5 6 7", 5), (Rows{{"1", "2", "3", "4", "5"}, {"6", "7"}}));
}

// Texts of several blocks: rows and tokens that run over a block's end, a token longer than a
// block, separators of every kind, and a last row cut short, against a plain byte-by-byte split.
TEST(SheetReader, LongTextsMatchAPlainSplit) {
    for (int width : {1, 3, 34}) {
        std::string text;
        std::vector<std::string> expected;
        // Set anew for each width, so all three widths split the same text.
        uint32_t state = 7;
        auto next = [&state](uint32_t below) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after a short period, so they are shifted
            // out before the remainder is taken.
            return (state >> 8) % below;
        };
        const char separators[] = {' ', '\t', '\n', '\r', '\x01', '\x7F'};
        while (text.size() < 300 * 1024) {
            std::string token;
            const uint32_t length = next(50) == 0 ? 70000 : 1 + next(12);
            // Gives the characters from '!' to 'z', none of which is a separator; otherwise the
            // token would be split and `expected` would be wrong.
            for (uint32_t i = 0; i < length; ++i) token += static_cast<char>('!' + next(90));
            if (next(5) == 0) token += "\xE3\x80\x80城";
            expected.push_back(token);
            text += token;
            for (uint32_t n = 1 + next(3); n > 0; --n) text += separators[next(6)];
        }
        text += "tail";  // no separator after the last token
        expected.push_back("tail");
        std::vector<std::string> got;
        int rows = 0;
        int lastSize = 0;
        SheetReader::forEachRow("test.t1", text, width, SheetCheck::None, [&](SheetRow& row) {
            ++rows;
            // A row's line number counts rows from 1, not line feeds of the text.
            EXPECT_EQ(row.line(), rows);
            lastSize = row.size();
            for (int c = 0; c < row.size(); ++c) got.emplace_back(row.token(c));
        });
        EXPECT_EQ(got, expected) << width;
        // Division rounded up: 7 tokens at width 3 make 3 rows, and the check below then wants 7 -
        // 2 * 3 = 1 token in the last one.
        EXPECT_EQ(rows, static_cast<int>((expected.size() + width - 1) / width)) << width;
        EXPECT_EQ(lastSize, static_cast<int>(expected.size() - (rows - 1) * static_cast<size_t>(width)))
            << width;
        EXPECT_EQ(SheetReader::countTokens(text), expected.size()) << width;
    }
}

// Reads the first cell of `text` (a row of 10) into `value`; the assertion it raises, or "".
template <class Field>
std::string readFirstCell(const std::string& text, Field& value) {
    testing_world::TestWorld world;
    return assertionOf([&] {
        // Just the first cell is read. The row may hold all ten cells or this one alone, depending
        // on what the caller puts after it.
        SheetReader::forEachRow("test.t1", text, 10, SheetCheck::None,
                                [&](SheetRow& row) { row.cells(value); });
    });
}

// Whole-number cells of every length, also where the text ends right after them.
TEST(SheetReader, WholeNumberCellsOfEveryLength) {
    // With the nine further tokens the cell sits inside the text; with the empty string the text
    // ends on the cell's last byte, where a read beyond it would leave the text.
    for (const char* after : {" 1 2 3 4 5 6 7 8 9", ""}) {
        for (const char* cell :
             {"0", "7", "42", "00012", "1234567", "12345678", "99999999", "123456789", "-12"}) {
            // None of the cells holds -1, so a field that was never written shows up.
            int value = -1;
            EXPECT_EQ(readFirstCell(std::string(cell) + after, value), "");
            EXPECT_EQ(value, std::stoi(cell)) << cell << " followed by \"" << after << "\"";
        }
        // Bytes next to the digits in the character table are no digits.
        for (const char* cell : {"1/", ":1", "12345:78", "/", "/1", "1\x80", "\xE5\x9F\x8E"}) {
            // A slash comes right before '0' in ASCII and a colon right after '9'.
            int value = 0;
            EXPECT_EQ(readFirstCell(std::string(cell) + after, value), "assert:读表错误") << cell;
        }
    }
}

// Number cells read as the full parser reads them, in the middle of a text and at its end; a cell
// that it does not read stops the app.
TEST(SheetReader, NumberCellsOfEveryShape) {
    for (const char* after : {" 1 2 3 4 5 6 7 8 9", ""}) {
        for (const char* cell :
             {"0.5",      ".5",       "5.",       "12.25", "0.125", "1234.567",   "0000.001",
              "1234567.", ".1234567", "99999.99", "-0.5",  "3",     "12345678.9", "1.5e3x",
              ".",        "..",       "1..2",     "1.2.3", ".5.",   "1/5",        "1.:"}) {
            double value = -1;
            const std::string failure = readFirstCell(std::string(cell) + after, value);
            // The expected result comes from the parser itself, so the test asks for agreement on
            // every shape, whether the parser accepts it or not.
            const std::optional<double> expected = harbor::parseSheetNumber(cell);
            EXPECT_EQ(failure, expected ? "" : "assert:读表错误")
                << cell << " followed by \"" << after << "\"";
            // Compared exactly, not within a tolerance: both ways of reading must give the same
            // double.
            if (expected) EXPECT_EQ(value, *expected) << cell << " followed by \"" << after << "\"";
        }
    }
}

TEST(SheetReader, CheckingReaderWantsWholeRows) {
    testing_world::TestWorld world;
    // 14 tokens are two whole rows of 7, so the check passes, and it logs the total and the width
    // all the same.
    EXPECT_EQ(rowsOf(tokens(14), 7, SheetCheck::Width).size(), 2u);
    EXPECT_TRUE(world.log().contains("字段总数14 列数 = 7"));

    int stored = 0;
    std::string message = assertionOf([&] {
        // 15 tokens leave one over after two rows of 7. The assertion comes once the callback has
        // had the first row, so a caller's table is not untouched when a load fails this way.
        SheetReader::forEachRow("test.t1", tokens(15), 7, SheetCheck::Width, [&](SheetRow&) { ++stored; });
    });
    EXPECT_EQ(message, "assert:读表错误");
    EXPECT_EQ(stored, 1) << "the check comes after the first row is stored";
    EXPECT_TRUE(world.log().contains("字段总数15 列数 = 7"));

    // Blanks only: no row, so no check either.
    EXPECT_EQ(assertionOf([] { rowsOf(" \n\n ", 7, SheetCheck::Width); }), "");
}

TEST(SheetReader, CellsIntoFields) {
    struct Fields {
        int id = -1;
        double amount = -1;
        std::string name = "none";
        int level = -1;
    };
    std::vector<Fields> read;
    // Six tokens at width 4: the second row has 5 and 0.25 only.
    SheetReader::forEachRow("test.t1", "3 2.5 屋 -4 5 0.25", 4, SheetCheck::None, [&](SheetRow& row) {
        Fields f;
        // The type of each field decides how its cell is read, so the arguments must follow the
        // column order.
        row.cells(f.id, f.amount, f.name, f.level);
        read.push_back(f);
    });
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].id, 3);
    EXPECT_EQ(read[0].amount, 2.5);
    EXPECT_EQ(read[0].name, "屋");
    EXPECT_EQ(read[0].level, -4);
    // Missing cells leave their fields as they were.
    EXPECT_EQ(read[1].id, 5);
    EXPECT_EQ(read[1].amount, 0.25);
    EXPECT_EQ(read[1].name, "none");
    EXPECT_EQ(read[1].level, -1);
}

TEST(SheetReader, ItemPairsKeepOnlyPositivePairs) {
    std::vector<harbor::ItemPair> pairs;
    int after = 0;
    // Three pairs and one more cell make the width of 7. The pairs 0 0 and 101 -1 are dropped, but
    // their cells are still used up, so `after` gets the 9 and not a leftover.
    SheetReader::forEachRow("test.t1", "2 500 0 0 101 -1 9", 7, SheetCheck::None,
                            [&](SheetRow& row) { row.itemPairs(pairs, 3).cells(after); });
    EXPECT_EQ(pairs, (std::vector<harbor::ItemPair>{{2, 500}}));
    EXPECT_EQ(after, 9);
}

TEST(SheetReader, MalformedNumberCellNamesFileRowAndColumn) {
    struct Case {
        const char* cell;
        bool whole;
    };
    // The flag picks an int field. That matters for "1.5", a good number but no whole one, and for
    // 2147483648 and -2147483649, each one step outside the int range.
    const Case cases[] = {
        {"abc", false},        {"1e3", false}, {"+1", false},
        {"0x10", false},       {"nan", false}, {"inf", false},
        {"1,5", false},        {"-", false},   {".", false},
        {"1.2.3", false},      {"1.5", true},  {"2147483648", true},
        {"-2147483649", true}, {"nan", true},  {"99999999999999999999", true},
    };
    for (const auto& c : cases) {
        testing_world::TestWorld world;
        std::string message = assertionOf([&] {
            // The first row is good and the bad cell is the second of the next row, so the message
            // must say row 2 column 2, both counted from 1.
            SheetReader::forEachRow("C_x.t1", std::string("1 2\n3 ") + c.cell, 2, SheetCheck::None,
                                    [&](SheetRow& row) {
                                        int key = 0;
                                        // Each `read` takes the next cell, so the key has to be
                                        // read first to reach the bad one.
                                        row.read(key);
                                        if (c.whole) {
                                            int value = 0;
                                            row.read(value);
                                        } else {
                                            double value = 0;
                                            row.read(value);
                                        }
                                    });
        });
        EXPECT_EQ(message, "assert:读表错误") << c.cell;
        EXPECT_TRUE(
            world.log().contains(std::string("malformed table C_x.t1: row 2 column 2 holds \"") + c.cell))
            << c.cell;
    }
}

TEST(SheetNumber, ReadsDecimalNumbersWhateverTheLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes over the facet and deletes it later, so there is no delete here. From this
    // point default-built streams would expect a decimal comma.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    EXPECT_EQ(harbor::parseSheetNumber("2.5"), 2.5);
    EXPECT_EQ(harbor::parseSheetNumber("-0.125"), -0.125);
    EXPECT_EQ(harbor::parseSheetNumber(".5"), 0.5);
    EXPECT_EQ(harbor::parseSheetNumber("5."), 5.0);
    EXPECT_EQ(harbor::parseSheetNumber("12345678901234567890"), 12345678901234567890.0);
    EXPECT_EQ(harbor::parseSheetNumber("1,5"), std::nullopt);
    // A whole number may be written with a zero fraction, and the two lines below are the limits
    // of an int, both still accepted.
    EXPECT_EQ(harbor::parseSheetWholeNumber("12.0"), 12);
    EXPECT_EQ(harbor::parseSheetWholeNumber("-2147483648"), -2147483648LL);
    EXPECT_EQ(harbor::parseSheetWholeNumber("2147483647"), 2147483647);
    // The global locale belongs to the whole process, so later tests would inherit the comma. A
    // failed EXPECT does not leave the test, so this line is still reached.
    std::locale::global(previous);
}

TEST(BaseConfigManager, SplitHelpers) {
    // Runs of blanks and line ends count as one separator and leave no empty pieces. The pieces
    // are views, so the text must live as long as they are used.
    EXPECT_EQ(BaseConfigManager::split2(" a\tbb\r\nc "), (std::vector<std::string_view>{"a", "bb", "c"}));
    using Pieces = std::vector<std::string>;
    // Here every separator counts: "||" and the final "|" each give an empty piece, and an empty
    // text gives one empty piece. A separator of two characters is matched as a unit.
    EXPECT_EQ(BaseConfigManager::split3("a|b||c|", "|"), (Pieces{"a", "b", "", "c", ""}));
    EXPECT_EQ(BaseConfigManager::split3("", "|"), Pieces{""});
    EXPECT_EQ(BaseConfigManager::split3("a::b", "::"), (Pieces{"a", "b"}));
}

class SheetSource : public ::testing::Test {
  protected:
    // Must stay ahead of `files_`, which is built from it; members are built in the order of
    // declaration and destroyed in reverse.
    testing_world::TestWorld world_;
    testing_world::SheetFiles files_{world_};
};

TEST_F(SheetSource, ChoosesTheCopyByModeAndPresence) {
    struct Case {
        bool localMode;
        bool downloaded;
        const char* expected;
        const char* logged;
    };
    // The downloaded copy is taken only when it exists and local mode is off. The logged flag
    // tells the mode, not the copy: in the third case the packaged text is read while the log says
    // false.
    const Case cases[] = {
        {false, true, "downloaded", "getDataSourceString C_t.t1 is loaded, isLocalSheet = false"},
        {true, true, "packaged", "getDataSourceString C_t.t1 is loaded, isLocalSheet = true"},
        {false, false, "packaged", "getDataSourceString C_t.t1 is loaded, isLocalSheet = false"},
        {true, false, "packaged", "getDataSourceString C_t.t1 is loaded, isLocalSheet = true"},
    };
    files_.packaged("C_t.t1", "packaged");
    for (const auto& c : cases) {
        files_.removeDownloaded();
        if (c.downloaded) files_.downloaded("C_t.t1", "downloaded");
        host::UIManager::getInstance()->setHostLocalSheet(c.localMode);
        // Cases one and three expect the same log line, as do two and four, so an old line could
        // satisfy a later case.
        world_.log().clear();
        EXPECT_EQ(BaseConfigManager::getDataSourceString("C_t.t1"), c.expected);
        EXPECT_TRUE(world_.log().contains(c.logged)) << c.logged;
    }
}

TEST_F(SheetSource, EmptyTextStopsTheAppWithoutFallingBack) {
    files_.packaged("C_t.t1", "packaged");
    files_.downloaded("C_t.t1", "");
    // An empty downloaded file is still the chosen one, although a good packaged copy exists. The
    // message gives its full path, whereas a file found nowhere is named without a folder.
    EXPECT_EQ(assertionOf([] { BaseConfigManager::getDataSourceString("C_t.t1"); }),
              "assert:table file " + host::FileUtils::getInstance().getWritablePath() +
                  "harbor_t1/config/C_t.t1 is empty or cannot be read");
    EXPECT_TRUE(world_.log().contains("sheet data source is empty, fileName = C_t.t1"));
    // Missing from both places reads as empty too.
    EXPECT_EQ(assertionOf([] { BaseConfigManager::getDataSourceString("C_none.t1"); }),
              "assert:table file C_none.t1 is missing from the table folders");
}

TEST_F(SheetSource, ByteOrderMarkIsDropped) {
    // The mark has to go because bytes from 0x80 up belong to a token, so it would stick to the 7
    // and spoil the first number. The literal is split since a 7 right after \xBF would be read as
    // part of the hex escape.
    files_.packaged("C_t.t1",
                    "\xEF\xBB\xBF"
                    "7 a");
    EXPECT_EQ(BaseConfigManager::getDataSourceString("C_t.t1"), "7 a");
    EXPECT_TRUE(world_.log().contains("sheet C_t.t1 starts with a byte-order mark, skipped"));
}

}  // namespace
