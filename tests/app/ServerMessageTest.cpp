/*
 * Pins down how a JSON text becomes a message and how values are read from it. The tests decode
 * literal texts and compare the readers with tables of expected optionals, where an empty `{}` in
 * a column means that the reader answers nothing. Two kinds of reader are told apart: the strict
 * ones take a value only in its own JSON type, while `toNumber`, `toInt` and `toInt64` also take
 * numeric text. Lookups of missing keys give an absent value that can be asked further without a
 * check. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ServerMessage.h"

namespace {

using harbor::MessageValue;
using harbor::ServerMessage;

// For texts that are meant to decode. A failure is recorded with the text, but the null pointer is
// still returned, because gtest's ASSERT macros cannot end a function that returns a value.
std::shared_ptr<const ServerMessage> decode(const char* text) {
    auto m = ServerMessage::decode(text);
    EXPECT_NE(m, nullptr) << text;
    return m;
}

TEST(ServerMessage, OnlyJsonObjectsDecode) {
    // These fail for different reasons: no JSON or broken JSON, valid JSON whose root is no
    // object, and in "{} {}" a complete object with more text after it.
    for (const char* text : {"", "not json", "{\"a\":", "[1]", "3", "null", "\"x\"", "{} {}"})
        EXPECT_EQ(ServerMessage::decode(text), nullptr) << text;
    auto m = decode(R"({"ActionId":1004,"ret":1})");
    EXPECT_EQ(m->actionId(), 1004);
    EXPECT_EQ(m->ret(), 1);
}

TEST(ServerMessage, ScalarReadersAnswerAbsentForMissingNullAndWrongType) {
    auto m = decode(R"({"i":7,"neg":-3,"f":2.5,"whole":4.0,"big":3000000000,"s":"12","b":true,"n":null,
                        "o":{},"a":[]})");
    struct Case {
        const char* key;
        std::optional<int> i;
        std::optional<double> number;
        std::optional<std::string> text;
        std::optional<bool> flag;
    };
    // A filled column also shows that the other readers refuse the value: "s" gives the text "12"
    // but no number, and `true` is a flag but never 1.
    const Case cases[] = {
        {"i", 7, 7, {}, {}},
        {"neg", -3, -3, {}, {}},
        {"f", {}, 2.5, {}, {}},             // not whole
        {"whole", 4, 4, {}, {}},            // a whole floating value counts
        {"big", {}, 3000000000.0, {}, {}},  // beyond int: never wrapped
        {"s", {}, {}, "12", {}},            // a numeric text is a text
        {"b", {}, {}, {}, true},
        {"n", {}, {}, {}, {}},
        {"o", {}, {}, {}, {}},
        {"a", {}, {}, {}, {}},
        {"missing", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m->getInt(c.key), c.i) << c.key;
        EXPECT_EQ(m->getNumber(c.key), c.number) << c.key;
        EXPECT_EQ(m->getText(c.key), c.text) << c.key;
        EXPECT_EQ(m->getBool(c.key), c.flag) << c.key;
    }
    // 3000000000 is above 2147483647, so `getInt` finds nothing above, while the 64-bit reader has
    // room for it.
    EXPECT_EQ(m->getInt64("big"), 3000000000LL);
    // Null is no object and an object is no array, but an empty object or array counts as there.
    EXPECT_FALSE(m->getObject("n"));
    EXPECT_FALSE(m->getArray("o"));
    EXPECT_TRUE(m->getObject("o"));
    EXPECT_TRUE(m->getArray("a"));
}

TEST(ServerMessage, LooseNumberReadersAlsoTakeNumericText) {
    auto m = decode(R"({"i":7,"f":2.5,"s":"12","sf":"-3.5","sw":"4.0","e":"1e3","big":"3000000000",
                        "blank":" 12","plus":"+1","word":"12a","inf":"inf","empty":"","b":true,"n":null})");
    struct Case {
        const char* key;
        std::optional<double> number;
        std::optional<int> whole;
    };
    // Text must be a number from its first to its last character: a leading blank, a plus sign or
    // trailing letters spoil it, and so does "inf". An exponent is fine here, "1e3" being 1000.
    // The whole-number column stays empty for fractions and for 3e9, which does not fit an int.
    const Case cases[] = {
        {"i", 7, 7},       {"f", 2.5, {}},    {"s", 12, 12},     {"sf", -3.5, {}}, {"sw", 4, 4},
        {"e", 1000, 1000}, {"big", 3e9, {}},  {"blank", {}, {}}, {"plus", {}, {}}, {"word", {}, {}},
        {"inf", {}, {}},   {"empty", {}, {}}, {"b", {}, {}},     {"n", {}, {}},    {"missing", {}, {}},
    };
    for (const auto& c : cases) {
        // The key operator answers with an absent value for a missing key, so "missing" can go
        // through the same expression as the others.
        EXPECT_EQ((*m)[c.key].toNumber(), c.number) << c.key;
        EXPECT_EQ((*m)[c.key].toInt(), c.whole) << c.key;
    }
}

TEST(ServerMessage, NestedBlocksAndNumericKeys) {
    auto m = decode(R"({"GI":{"101":5,"2":1.5,"-1":0,"x":9,"1.5":3,"99999999999":1},
                        "RE":[{"id":1},null,7],"ST":null})");
    auto gi = m->getObject("GI");
    ASSERT_TRUE(gi);
    auto entries = gi->numericEntries();
    // An ASSERT, since the lines below index three entries. The text lists 101, 2 and -1, and the
    // result comes as -1, 2, 101.
    ASSERT_EQ(entries.size(), 3u);  // "x", "1.5" and the out-of-range key are left out
    EXPECT_EQ(entries[0].first, -1);
    EXPECT_EQ(entries[1].first, 2);
    EXPECT_EQ(entries[1].second.asNumber(), 1.5);
    EXPECT_EQ(entries[2].first, 101);

    auto re = m->getArray("RE");
    ASSERT_TRUE(re);
    // The null element counts towards the size, so the elements after it keep their positions.
    EXPECT_EQ(re->size(), 3u);
    EXPECT_EQ(re->at(0).getInt("id"), 1);
    EXPECT_FALSE(re->at(1).present());  // a null element
    EXPECT_EQ(re->at(2).asInt(), 7);
    EXPECT_FALSE(re->at(3).present());  // out of range
    // Asking a number for a member gives an absent value, not an error.
    EXPECT_FALSE(re->at(2)["id"].present());
    EXPECT_EQ(re->elements().size(), 3u);

    // An absent block reads as absent all the way down.
    MessageValue none = (*m)["ST"]["deep"];
    EXPECT_FALSE(none.present());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(none.numericEntries().empty());
    EXPECT_TRUE(none.elements().empty());
    EXPECT_FALSE(none.getInt("x"));
}

// Number order whatever the text order, equal numbers ("01", "1") in text order, for a push's
// handful of entries and for a snapshot's thousands alike.
TEST(ServerMessage, NumericEntriesComeInNumberOrder) {
    for (int count : {12, 40, 3000}) {
        SCOPED_TRACE(count);
        nlohmann::json block = nlohmann::json::object();
        // Counting down lets the smallest id write last where keys meet. With 3000 ids, 2019, 1010
        // and 1 all make the key 7, and the value left is 1, which the last check of the loop
        // relies on. Since 1009 is prime, those ids fill 1009 different keys.
        for (int id = count; id >= 1; --id) block[std::to_string(id * 7 % 1009)] = id;
        block["07"] = "padded";
        const std::string text = nlohmann::json{{"GI", block}}.dump();
        auto m = decode(text.c_str());
        auto entries = (*m)["GI"].numericEntries();
        ASSERT_EQ(entries.size(), block.size());
        // Less-or-equal, because "07" and "7" are two entries with the same number.
        for (size_t i = 1; i < entries.size(); ++i) ASSERT_LE(entries[i - 1].first, entries[i].first) << i;
        auto seven = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.first == 7; });
        ASSERT_NE(seven, entries.end());
        EXPECT_EQ(seven->second.asText(), "padded");  // "07" sorts before "7" as text
        ASSERT_NE(seven + 1, entries.end());
        EXPECT_EQ((seven + 1)->first, 7);
        EXPECT_EQ((seven + 1)->second.asInt(), 1);
    }
}

// The members every observer reads are read from the message as it is, absent when it lacks them.
TEST(ServerMessage, CommonMembers) {
    auto push = decode(R"({"ActionId":3333,"ACT":"1003","GI":{}})");
    EXPECT_EQ(push->actionId(), 3333);
    // The action comes as the text "1003" here, which a strict reader such as `getInt` would
    // answer with nothing.
    EXPECT_EQ(push->causingAction().toInt(), 1003);
    EXPECT_FALSE(push->ret());
    // Without a result code the message does not count as succeeded.
    EXPECT_FALSE(push->succeeded());
    auto reply = decode(R"({"ActionId":"x","ret":0,"ACT":null})");
    EXPECT_FALSE(reply->actionId());
    EXPECT_EQ(reply->ret(), 0);
    EXPECT_FALSE(reply->causingAction().present());
}

// A key is an optional minus followed by digits alone, leading zeros allowed, and must fit an int:
// 2147483648 is one too large.
TEST(ServerMessage, NumericKeyRule) {
    struct Case {
        const char* key;
        std::optional<int> value;
    };
    const Case cases[] = {{"101", 101}, {"0", 0},   {"-7", -7}, {"007", 7},         {"", {}},   {"-", {}},
                          {"+1", {}},   {" 1", {}}, {"1a", {}}, {"2147483648", {}}, {"1e3", {}}};
    for (const auto& c : cases) EXPECT_EQ(harbor::numericKey(c.key), c.value) << c.key;
}

TEST(ServerMessage, IdsAreExactTo64BitsAsNumbersOrText) {
    // 2^53 + 1 has no double of its own: only an exact reading keeps it apart from its neighbour.
    auto m = decode(R"({"n":9007199254740993,"t":"9007199254740993","neg":"-12","w":"12.0","f":"1.5",
                        "big":"9223372036854775808","word":"12a","b":true,"nul":null})");
    struct Case {
        const char* key;
        std::optional<int64_t> id;
    };
    // "12.0" is a whole number and gives 12, "1.5" gives nothing. "big" is 2^63, one above the
    // largest int64_t, and is refused, not clamped.
    const Case cases[] = {{"n", 9007199254740993LL},
                          {"t", 9007199254740993LL},
                          {"neg", -12},
                          {"w", 12},
                          {"f", {}},
                          {"big", {}},
                          {"word", {}},
                          {"b", {}},
                          {"nul", {}},
                          {"missing", {}}};
    for (const auto& c : cases) EXPECT_EQ((*m)[c.key].toInt64(), c.id) << c.key;
    // The same reading without a message around it, with an id that needs more than 32 bits.
    EXPECT_EQ(harbor::numericId("90000000001"), 90000000001LL);
    EXPECT_EQ(harbor::numericId(""), std::nullopt);
}

}  // namespace
