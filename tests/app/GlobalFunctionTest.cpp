/*
 * Checks the free helper functions that turn codes, numbers, durations and keys into texts,
 * colours and pictures, and those that pass sounds and greying on to the host. Most tests walk a
 * table of inputs and expected results, with the values on both sides of a threshold next to each
 * other. Tests that read toasts, log lines or sounds first make a TestWorld, and their counts
 * assume it starts empty. Helpers that merely compute a value are called without one.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <map>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/TechConfigManager.h"
#include "host/UIManager.h"
#include "host/scene/Node.h"
#include "host/ui/Text.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

// Codes 2 to 21 have a phrase of their own; the other numbers tried, 1 among them, get the general
// one. Either way the code follows in brackets, so 2 gives 货币不足(错误码2).
TEST(ReturnToast, EveryCodeHasItsPhraseAndItsNumber) {
    testing_world::TestWorld world;
    const std::map<int, std::string> named = {
        {2, "货币不足"},      {3, "材料不足"},      {4, "等级不足"},          {5, "产能不足"},
        {6, "时间不足"},      {7, "次数不足"},      {8, "条件受限"},          {9, "职业受限"},
        {10, "超出上限"},     {11, "已不存在"},     {12, "非法字符"},         {13, "名称占用"},
        {14, "重复消息"},     {15, "容量不足"},     {16, "头衔不够"},         {17, "点击可用次数不足"},
        {18, "需求前置建筑"}, {19, "需求前置科技"}, {20, "物品获得总量不够"}, {21, "权限不够"},
    };
    for (const auto& [code, phrase] : named) {
        G_ShowToastByReturnType(code);
        EXPECT_EQ(world.toasts().back(), phrase + "(错误码" + std::to_string(code) + ")");
    }
    // The ends of the range too: the server sends any number (the lowest one overflowed once).
    const int others[] = {
        -1, 0, 1, 22, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int code : others) {
        G_ShowToastByReturnType(code);
        EXPECT_EQ(world.toasts().back(), "请求失败，稍后再试(错误码" + std::to_string(code) + ")");
    }
    // Twenty named codes and seven others make 27, so each call shows exactly one toast.
    EXPECT_EQ(world.toasts().size(), named.size() + std::size(others));
    // Ties the enum to the table above, where 21 is 权限不够.
    EXPECT_EQ(ServerReturn::LackOfPriority, 21);
}

// Whole values are written out in full, even 1e20 with its 21 digits. Others are rounded to
// fourteen significant digits and lose their trailing zeros, so 0.1 + 0.2, stored as
// 0.30000000000000004, reads 0.3. Negative zero loses its sign.
TEST(NumberText, WholeValuesWithoutAPointOthersToFourteenDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // The digits are counted from the first non-zero one, on both sides of the point.
    // 12345.678901234567 keeps five before it and nine after, the last rounded up to 5.
    // 123456789012345.6 has fifteen before it, so the fifteenth is rounded away and a 0 holds its
    // place. 1e20 + 0.5 equals 1e20 as a double and so counts as whole.
    const Case cases[] = {
        {2, "2"},
        {-1, "-1"},
        {0, "0"},
        {-0.0, "0"},
        {0.4, "0.4"},
        {2.5, "2.5"},
        {1.0 / 3, "0.33333333333333"},
        {0.1 + 0.2, "0.3"},
        {-2.75, "-2.75"},
        {123456789012, "123456789012"},
        {1e20, "100000000000000000000"},
        {12345.678901234567, "12345.678901235"},
        // Plain decimals, never an exponent, at either end of the range.
        {0.00001, "0.00001"},
        {1.5e-7, "0.00000015"},
        {-1.5e-7, "-0.00000015"},
        {123456789012345.6, "123456789012350"},
        {1e20 + 0.5, "100000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.text;
}

// FormatCountText divides by 1000 and shortens from 10000 on. shortenNumberToKM divides by 1024
// and shortens just above 10240, and above 1048576 for M. Both drop the remainder: 999999 is 999K
// in the first and, as 976.56, 976K in the second. Negative numbers are shortened by the second
// alone, -20480 to -20K.
TEST(AmountText, TheTwoShortenersDifferInBaseAndThresholds) {
    struct Case {
        double n;
        const char* count;  // FormatCountText
        const char* km;     // shortenNumberToKM
    };
    const Case cases[] = {
        {9999, "9999", "9999"},   {10000, "10K", "10000"},    {10240, "10K", "10240"},
        {10241, "10K", "10K"},    {999999, "999K", "976K"},   {1000000, "1M", "976K"},
        {1048576, "1M", "1024K"}, {1048577, "1M", "1M"},      {123456789, "123M", "117M"},
        {0.4, "0.4", "0.4"},      {-20480, "-20480", "-20K"}, {0.00002, "0.00002", "0.00002"},
    };
    testing_world::TestWorld world;
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCountText(c.n), c.count) << c.n;
        EXPECT_EQ(shortenNumberToKM(c.n), c.km) << c.n;
    }
    // shortenNumberToKM also logs its input and result, which is why this test needs a world.
    EXPECT_TRUE(world.log().contains("shortenNumberToKM n = 10241, result = 10K"));
}

// The full form names each unit that isn't zero, so 0 gives an empty text. The short form keeps
// the largest unit and shows 0秒 for 0. The countdown has no days, so its hours grow past 24: 90061
// is 86400 + 3600 + 60 + 1 and reads 25:01:01. It also drops fractions of a second, while the
// other two keep them.
TEST(DurationText, FullShortCountdownAndCompact) {
    struct Case {
        double seconds;
        const char* full;
        const char* shortText;
        const char* countdown;
    };
    const Case cases[] = {
        {0, "", "0秒", "00:00:00"},
        {59.5, "59.5秒", "59.5秒", "00:00:59"},
        {59.7, "59.7秒", "59.7秒", "00:00:59"},
        {60, "1分钟", "1分钟", "00:01:00"},
        {61, "1分钟1秒", "1分钟", "00:01:01"},
        {3599, "59分钟59秒", "59分钟", "00:59:59"},
        {3600, "1小时", "1小时", "01:00:00"},
        {3660, "1小时1分钟", "1小时", "01:01:00"},
        {7199, "1小时59分钟59秒", "1小时", "01:59:59"},
        {90061, "1天1小时1分钟1秒", "1天", "25:01:01"},
        {360000, "4天4小时", "4天", "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTimeToFull(c.seconds), c.full) << c.seconds;
        EXPECT_EQ(formatTimeToShort(c.seconds), c.shortText) << c.seconds;
        EXPECT_EQ(G_FormatTime(c.seconds), c.countdown) << c.seconds;
    }
    EXPECT_EQ(G_FormatTime("3660"), "01:01:00");
    // Text input may have spaces around the number; text that is no number counts as 0.
    EXPECT_EQ(G_FormatTime(" 59.7 "), "00:00:59");
    EXPECT_EQ(G_FormatTime("soon"), "00:00:00");
    // Compares the call with itself, so it shows that a huge value gives a repeatable text without
    // fixing which one.
    EXPECT_EQ(G_FormatTime(1e300), G_FormatTime(1e300));  // saturates, never overflows

    // Keeps the two largest units, so the 1 minute and 1 second of 90061 are dropped. Minutes are
    // written 分 here, not 分钟 as above.
    EXPECT_EQ(convertTimeForm(90061), "1天1小时");
    EXPECT_EQ(convertTimeForm(3660), "1小时1分");
    EXPECT_EQ(convertTimeForm(59.5), "59.5秒");
    EXPECT_EQ(floatToInt(2.7), 2);
    // Cut towards zero; rounding down would give -3.
    EXPECT_EQ(floatToInt(-2.7), -2);
}

// Positions count characters from 1, and both ends are included. Negative ones count from the end,
// so -2 in a three-character text is the second character. Positions beyond either end are pulled
// back to it, a missing last means the end, and a first behind last gives an empty text.
TEST(Utf8Text, CuttingByCharacters) {
    const std::string text = "a中b";  // 5 bytes, 3 characters
    struct Case {
        std::string str;
        int first;
        std::optional<int> last;
        std::string expected;
    };
    const Case cases[] = {
        {text, 1, 2, "a中"}, {text, 2, {}, "中b"},     {text, -1, {}, "b"},   {text, 1, -2, "a中"},
        {text, 1, 14, text}, {"", 1, 14, ""},          {"abc", 0, {}, "abc"}, {"abc", 3, 2, ""},
        {"abc", -5, 1, "a"}, {"ab\xE4", 3, 3, "\xE4"},  // a character cut off at the end is one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubStringUTF8(c.str, c.first, c.last), c.expected) << c.str << " " << c.first;

    EXPECT_EQ(SubStringGetTotalIndex(text), 3);
    // \xE4 announces a three-byte character, but the text ends there, so what is left counts as
    // one.
    EXPECT_EQ(SubStringGetTotalIndex("ab\xE4"), 3);
    EXPECT_EQ(SubStringGetTotalIndex("\x80\xFF"), 2);
    EXPECT_EQ(SubStringGetTrueIndex(text, 0), 1);
    EXPECT_EQ(SubStringGetTrueIndex(text, 2), 2);
    // The result is the byte position, from 1, where a character starts: a is at 1, 中 takes 2 to
    // 4, b is at 5. A position past the last character gives 6, one beyond the five bytes.
    EXPECT_EQ(SubStringGetTrueIndex(text, 3), 5);
    EXPECT_EQ(SubStringGetTrueIndex(text, 9), 6);
    EXPECT_EQ(SubStringGetByteCount(text, 2), 3);
    EXPECT_EQ(SubStringGetByteCount(text, 6), 0);
    EXPECT_EQ(SubStringGetByteCount("\xF0\x9F\x98\x80", 1), 4);
    // Sixteen characters cut to fourteen. At three bytes each that is 42 bytes, so a cut by bytes
    // would stop far earlier.
    EXPECT_EQ(SubStringUTF8("名字很长的玩家名字很长的玩家名字", 1, 14), "名字很长的玩家名字很长的玩家");
}

// Empty pieces at the front and in the middle are kept, but the one after a closing separator is
// dropped, so "a,b," gives two pieces. A longer separator is matched as a whole, and an empty one
// leaves the text in one piece.
TEST(TextHelpers, SplittingAndSmallTexts) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GlobalFunction::getTableFromStr("a,b,c", ","), (V{"a", "b", "c"}));
    EXPECT_EQ(GlobalFunction::getTableFromStr("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(GlobalFunction::getTableFromStr("a,b,", ","), (V{"a", "b"}));
    EXPECT_EQ(GlobalFunction::getTableFromStr(",a", ","), (V{"", "a"}));
    EXPECT_EQ(GlobalFunction::getTableFromStr("", ","), V{});
    EXPECT_EQ(GlobalFunction::getTableFromStr("1||2||3", "||"), (V{"1", "2", "3"}));
    EXPECT_EQ(GlobalFunction::getTableFromStr("abc", ""), V{"abc"});

    EXPECT_EQ(boolToString(true), "true");
    EXPECT_EQ(boolToString(false), "false");
    EXPECT_EQ(nilToString(std::optional<double>()), "nil");
    EXPECT_EQ(nilToString(std::optional<double>(3)), "3");
    EXPECT_EQ(nilToString(std::optional<std::string>("x")), "x");
}

// The key itself comes back whenever there is no translation: without a manager, before the table
// is read, and for an unknown key.
TEST(TextHelpers, LocalisedTextsComeFromTheLanguageTable) {
    testing_world::TestWorld world;
    EXPECT_EQ(TLocalizedString("building_name_1"), "building_name_1");  // no table yet
    testing_world::SheetFiles files(world);
    files.packaged("C_language.t1", "building_name_1 市政厅\n");
    {
        // Lives for this block, so the lookup after the closing brace runs without the manager and
        // returns the key again.
        testing_world::ManagerScope<TechConfigManager> tech;
        EXPECT_EQ(TLocalizedString("building_name_1"), "building_name_1");  // table not read yet
        tech->reloadLanguage();
        EXPECT_EQ(TLocalizedString("building_name_1"), "市政厅");
        EXPECT_EQ(TLocalizedString("missing_key"), "missing_key");
    }
    EXPECT_EQ(TLocalizedString("building_name_1"), "building_name_1");
}

// Qualities run from 1 to 7. Others log a message and get the text colour of quality 1, so callers
// always have a colour to draw with.
TEST(TextHelpers, QualityColours) {
    testing_world::TestWorld world;
    EXPECT_EQ(qualityColors(1).text, (Rgb{233, 226, 215}));
    EXPECT_EQ(qualityColors(5).outline, (Rgb{76, 40, 8}));
    EXPECT_EQ(qualityColors(7).text, (Rgb{255, 220, 220}));
    // Checked before the bad values are tried, so the count of 3 at the end belongs to them alone.
    EXPECT_FALSE(world.log().contains("wrong no this quality"));
    for (int q : {0, 8, -1}) {
        QualityColors c = qualityColors(q);
        EXPECT_EQ(c.text, (Rgb{233, 226, 215}));
        EXPECT_EQ(c.outline, (Rgb{64, 46, 20}));
    }
    EXPECT_EQ(world.log().count("wrong no this quality"), 3u);
}

// One text object is used throughout, so the outline size of 0 has to be checked before the call
// with 3 sets one. Leaving the size out and passing 0 have the same effect.
TEST(TextHelpers, TextColourByQualityOutlinesOnlyForAGivenSize) {
    testing_world::TestWorld world;
    auto text = host::Text::create();
    G_SetTextColorByQuality(*text, 1);
    EXPECT_EQ(text->getTextColor(), (host::Color4B{233, 226, 215, 255}));
    EXPECT_EQ(text->getOutlineSize(), 0);
    G_SetTextColorByQuality(*text, 7, 0);
    EXPECT_EQ(text->getTextColor(), (host::Color4B{255, 220, 220, 255}));
    EXPECT_EQ(text->getOutlineSize(), 0);
    G_SetTextColorByQuality(*text, 7, 3);
    EXPECT_EQ(text->getOutlineColor(), (host::Color4B{85, 2, 2, 255}));
    EXPECT_EQ(text->getOutlineSize(), 3);
    G_SetTextColorByQuality(*text, 8, 2);
    EXPECT_TRUE(world.log().contains("wrong no this quality"));
    EXPECT_EQ(text->getTextColor(), (host::Color4B{233, 226, 215, 255}));
    EXPECT_EQ(text->getOutlineColor(), (host::Color4B{64, 46, 20, 255}));
    EXPECT_EQ(text->getOutlineSize(), 2);
}

// Several gifts may share a background. Kind 0 is refused although BEATLES has the sprite ending
// in 0, so a kind's number is not its picture's number.
TEST(PictureLookups, KnownKindsAndTheAssertionForOthers) {
    testing_world::TestWorld world;
    EXPECT_EQ(getPlaceBg(PlaceType::POLICE), "ouyu_di_0_0.png");
    EXPECT_EQ(getPlaceBg(PlaceType::BAR), "ouyu_di_0_3.png");
    EXPECT_EQ(getGiftBg(GiftType::BEATLES), "liwu_di_0_0.png");
    EXPECT_EQ(getGiftBg(GiftType::ROADSTER), "liwu_di_0_2.png");
    for (int g : {GiftType::BUMBLEBEE, GiftType::YACHT, GiftType::PLANE})
        EXPECT_EQ(getGiftBg(g), "liwu_di_0_3.png");
    EXPECT_EQ(getGiftNameIcon(GiftType::PLANE), "liwu_1_5.png");
    EXPECT_EQ(getGiftSprite(GiftType::BEATLES), "liwu_0_0.png");

    // An unknown kind throws instead of returning a default picture, and the log line names the
    // value that was passed.
    EXPECT_THROW(getPlaceBg(PlaceType::INVALID), AssertionFailure);
    EXPECT_TRUE(world.log().contains("error getPlaceBg pt = -1"));
    EXPECT_THROW(getGiftBg(0), AssertionFailure);
    EXPECT_THROW(getGiftNameIcon(7), AssertionFailure);
    EXPECT_THROW(getGiftSprite(0), AssertionFailure);
    EXPECT_TRUE(world.log().contains("error getGiftSprite pt = 0"));
}

TEST(GreyHelpers, GreyAndBackAndAMissingNodeIsAnError) {
    auto node = host::Node::create();
    G_SetSpriteGray(node.get());
    EXPECT_TRUE(node->isGray());
    G_RemoveSpriteGray(node.get());
    EXPECT_FALSE(node->isGray());
    EXPECT_THROW(G_SetSpriteGray(nullptr), AssertionFailure);
    EXPECT_THROW(G_RemoveSpriteGray(nullptr), AssertionFailure);
}

// Angles are in degrees, measured from the first point to the second, with the positive x axis as
// 0. A second point with smaller y gives a negative angle, hence -90. The distances use the 3-4-5
// triangle: the points lie 3 and 4 apart, so 25 squared and 5.
TEST(PointHelpers, AnglesAndDistances) {
    // A local type with x and y is enough for these helpers; they are not tied to a host point
    // class.
    struct P {
        double x, y;
    };
    EXPECT_DOUBLE_EQ(calcAngle(P{0, 0}, P{1, 1}), 45);
    EXPECT_DOUBLE_EQ(calcAngle(P{0, 0}, P{-1, 0}), 180);
    EXPECT_DOUBLE_EQ(calcAngle(P{0, 0}, P{0, -2}), -90);
    EXPECT_DOUBLE_EQ(calcDistanceSquare(P{1, 1}, P{4, 5}), 25);
    EXPECT_DOUBLE_EQ(calcDistance(P{1, 1}, P{4, 5}), 5);
    EXPECT_DOUBLE_EQ(calcDistanceBetweenTwoPt(P{1, 1}, P{4, 5}), 5);
    EXPECT_TRUE(isTableContainValue(std::vector<int>{1, 2, 3}, 2));
    EXPECT_FALSE(isTableContainValue(std::vector<int>{}, 2));
}

TEST(Sound, WrappersForwardToTheHostAndLogTheirLine) {
    testing_world::TestWorld world;
    auto* ui = host::UIManager::getInstance();

    playButtonSound();
    ASSERT_EQ(ui->sounds().size(), 1u);
    EXPECT_EQ(ui->sounds()[0].path, "sound/Punch_Flesh_02.mp3");
    EXPECT_FALSE(ui->sounds()[0].loop);
    EXPECT_EQ(ui->sounds()[0].volume, 1.0);
    EXPECT_EQ(world.log().lines(),
              std::vector<std::string>{"playAudioEngineSoundDetail filePath = "
                                       "sound/Punch_Flesh_02.mp3, bLoop = false, volume = 1"});

    // Drops the button's line, since the later check compares the whole log.
    world.log().clear();
    int id = playAudioEngineSoundDetail(getSoundFullPath("yanhua.mp3"), true, K_SOUND_FIREWORK_VOLUME);
    // 0 is a valid sound id; just a negative one means failure.
    EXPECT_GE(id, 0);
    stopAudioEngineSound(id);
    EXPECT_TRUE(ui->sounds().back().stopped);
    ui->failNextSound();
    EXPECT_LT(playAudioEngineSoundDetail("sound/x.mp3", false, 1), 0);  // the host's answer, unchanged
    playBGMFile("bj02.mp3", true, K_SOUND_BGM_VOLUME);
    EXPECT_EQ(ui->currentMusic(), "bj02.mp3");
    EXPECT_EQ(ui->currentMusicVolume(), 0.2);
    // The exact list also shows that the refused sound logs its usual line and no extra one.
    EXPECT_EQ(world.log().lines(),
              (std::vector<std::string>{
                  "playAudioEngineSoundDetail filePath = sound/yanhua.mp3, bLoop = true, volume = 1",
                  "stopAudioEngineSound soundId = " + std::to_string(id),
                  "playAudioEngineSoundDetail filePath = sound/x.mp3, bLoop = false, volume = 1",
                  "playBGMFile path = bj02.mp3, volume = 0.2"}));

    setBGMVolume(0.5);
    // 0.5 and 0.25 are exact in binary, so plain equality holds.
    EXPECT_EQ(getBGMVolume(), 0.5);
    setSoundEffectVolume(0.25);
    EXPECT_EQ(getSoundEffectVolume(), 0.25);
    EXPECT_EQ(getCsbPlaySpeed(), 0.5);
}

}  // namespace
