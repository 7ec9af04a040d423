#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SheetManager/SheetTextIndex.h"

namespace {

using harbor::SheetTextIndex;

// Keys that share long prefixes, as the language table's do, many enough to fill and grow the
// index; every tenth given again later, whose later text wins.
struct Keys {
    std::vector<std::string> keys;
    std::vector<std::string> texts;
    Keys() {
        for (int i = 0; i < 5000; ++i) {
            keys.push_back("item_desc_" + std::to_string(i));
            texts.push_back("t" + std::to_string(i));
        }
        for (int i = 0; i < 5000; i += 10) {
            keys.push_back("item_desc_" + std::to_string(i));
            texts.push_back("again" + std::to_string(i));
        }
    }
    std::string expected(int i) const { return (i % 10 ? "t" : "again") + std::to_string(i); }
};

void expectAnswers(const SheetTextIndex& index, const Keys& k) {
    EXPECT_EQ(index.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        const std::string_view* text = index.find("item_desc_" + std::to_string(i));
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(*text, k.expected(i)) << i;
    }
    for (const char* missing : {"", "item_desc_", "item_desc_5000", "item_desc_00", "tem_desc_1"})
        EXPECT_EQ(index.count(missing), 0u) << missing;
}

TEST(SheetTextIndex, LaterKeyWinsAndMissesAnswerNone) {
    const Keys k;
    SheetTextIndex whole;
    EXPECT_EQ(whole.find("item_desc_1"), nullptr) << "empty";
    std::vector<SheetTextIndex::Entry> rows;
    for (size_t i = 0; i < k.keys.size(); ++i) rows.push_back({k.keys[i], k.texts[i]});
    whole.assign(std::move(rows));
    expectAnswers(whole, k);

    SheetTextIndex oneByOne;
    for (size_t i = 0; i < k.keys.size(); ++i) oneByOne.insert_or_assign(k.keys[i], k.texts[i]);
    expectAnswers(oneByOne, k);
}

}  // namespace
