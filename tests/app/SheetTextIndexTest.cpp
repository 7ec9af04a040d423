#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SheetManager/SheetReader.h"
#include "app/SheetManager/SheetTextIndex.h"

namespace {

using harbor::SheetCheck;
using harbor::SheetReader;
using harbor::SheetRow;
using harbor::SheetTextIndex;

// A language text whose keys share long prefixes, as the table's do, many enough to grow the
// index past the rows it was started for; every tenth key given again later, whose later text
// wins. The last row ends the text without a line feed.
struct Keys {
    std::string text;
    Keys() {
        for (int i = 0; i < 5000; ++i)
            text += "item_desc_" + std::to_string(i) + "\tt" + std::to_string(i) + "\n";
        for (int i = 0; i < 5000; i += 10)
            text += "item_desc_" + std::to_string(i) + " \t again" + std::to_string(i) + "\r\n";
        text += "last_key last_text";
    }
    static std::string expected(int i) { return (i % 10 ? "t" : "again") + std::to_string(i); }
};

void index(SheetTextIndex& index, std::string_view text, size_t rows) {
    index.reset(text, rows);
    SheetReader::forEachRow("C_language.t1", text, 2, SheetCheck::None,
                            [&](SheetRow& row) { index.append(row.token(0)); });
    index.build();
}

TEST(SheetTextIndex, LaterKeyWinsAndMissesAnswerNone) {
    const Keys k;
    for (size_t rows : {size_t{5501}, size_t{10}}) {
        SCOPED_TRACE(rows);
        SheetTextIndex built;
        EXPECT_EQ(built.find("item_desc_1"), std::nullopt) << "never started";
        index(built, k.text, rows);
        EXPECT_EQ(built.size(), 5001u);
        for (int i = 0; i < 5000; ++i) {
            const auto text = built.find("item_desc_" + std::to_string(i));
            ASSERT_TRUE(text) << i;
            EXPECT_EQ(*text, Keys::expected(i)) << i;
        }
        EXPECT_EQ(built.find("last_key"), "last_text");
        // A prefix, a longer key, a key with its text, a text as a key, a blank in a key.
        for (const char* missing : {"", "item_desc_", "item_desc_5000", "item_desc_00", "tem_desc_1", "t1",
                                    "item_desc_1\tt1", "item_desc_1 ", "last_key last_text", "last_text"})
            EXPECT_EQ(built.count(missing), 0u) << missing;
    }
}

}  // namespace
