/*
 * Provides shared helpers: a counter for table steps, the text of result codes, quality colours,
 * picture names and small string conversions. The lookups check their input first, then either
 * fall back to a default or report an assertion failure. The step counter and the entered-game
 * flag are the mutable state here, and loadGlobalFunction puts both back to their starting values.
 * Questions about the device, advert videos and toasts are passed on to the host's UIManager.
 */
#include "app/GlobalFunction.h"

#include <array>
#include <cstdint>

#include "app/AssertionFailure.h"
#include "app/CallStack.h"
#include "app/CommonDef.h"
#include "app/SheetManager/TechConfigManager.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Node.h"
#include "host/ui/Text.h"

namespace harbor {

int gCurrentSheetIdx = 1;
bool gIsEnterGame = false;
const std::string gVideoTestString = "测试字符串abc";
const VideoTestTable gVideoTestTable{"harbor", "001"};

namespace {

// Failure phrases of the result codes 2 to 21.
constexpr std::array<std::string_view, 20> kReturnTexts = {
    "货币不足",         "材料不足",     "等级不足",     "产能不足",         "时间不足",
    "次数不足",         "条件受限",     "职业受限",     "超出上限",         "已不存在",
    "非法字符",         "名称占用",     "重复消息",     "容量不足",         "头衔不够",
    "点击可用次数不足", "需求前置建筑", "需求前置科技", "物品获得总量不够", "权限不够",
};
// Table index 0 belongs to this code, so a phrase's index is its code minus 2; inserting a phrase
// in the middle would shift the meaning of every later code.
constexpr int kFirstNamedReturn = 2;
constexpr std::string_view kGeneralReturnText = "请求失败，稍后再试";

constexpr std::array<QualityColors, 7> kQualityColors = {{
    {{233, 226, 215}, {64, 46, 20}},
    {{210, 246, 235}, {20, 66, 10}},
    {{215, 244, 255}, {34, 50, 93}},
    {{247, 231, 255}, {84, 34, 93}},
    {{254, 237, 171}, {76, 40, 8}},
    {{255, 227, 188}, {88, 30, 7}},
    {{255, 220, 220}, {85, 2, 2}},
}};

// "prefix" + index of `value` in [first, first + count), else the lookup's error.
std::string pictureName(const char* lookup, int value, int first, int count, const std::string& prefix) {
    // The picture number counts from zero whatever the first valid value is: with first 1 and
    // count 6, value 6 gives number 5, while 0 and 7 are refused.
    if (value < first || value >= first + count) {
        std::string line = std::string("error ") + lookup + " pt = " + std::to_string(value);
        host::log(line);
        assertionFailed(line);
    }
    return prefix + std::to_string(value - first) + ".png";
}

}  // namespace

void loadGlobalFunction() {
    gCurrentSheetIdx = 1;
    gIsEnterGame = false;
}

int loadSheetStep() {
    int i = gCurrentSheetIdx;
    // The check comes before the write, so a call past the last step leaves the counter at
    // CONFIG_SHEET_COUNT + 1.
    HARBOR_ASSERT(i >= 1 && i <= CONFIG_SHEET_COUNT, "没了");
    gCurrentSheetIdx = i + 1;
    return 1;
}

bool isEnterGame() {
    return gIsEnterGame;
}

bool isLocalSheetMode() {
    return host::UIManager::getInstance()->isHostLocalSheet();
}

void printStack() {
    logCallStack(currentCallStack(1));
}

int playAdvVideo(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4) {
    return host::UIManager::getInstance()->playAdvVideo(p1, p2, p3, p4);
}

double advVideoFinishCallback(std::optional<double> p1, std::optional<double> p2, std::optional<double> p3,
                              std::optional<double> p4) {
    host::log("advVideoFinishCallback param 1234 = " + nilToString(p1) + " " + nilToString(p2) + " " +
              nilToString(p3) + " " + nilToString(p4));
    return p1.value_or(0) + p2.value_or(0) + p3.value_or(0) + p4.value_or(0);
}

std::string returnTypeToastText(int ret) {
    // Wide enough for any code the server sends, the lowest int included.
    const int64_t index = static_cast<int64_t>(ret) - kFirstNamedReturn;
    // Code 2 gives index 0 and 货币不足, code 21 gives index 19 and 权限不够; codes 1 and 22 land at -1
    // and 20, outside the table, and take the general phrase.
    std::string_view phrase = index >= 0 && index < static_cast<int64_t>(kReturnTexts.size())
                                  ? kReturnTexts[static_cast<size_t>(index)]
                                  : kGeneralReturnText;
    return std::string(phrase) + "(错误码" + numberText(ret) + ")";
}

void G_ShowToastByReturnType(int ret) {
    host::UIManager::getInstance()->showToast(returnTypeToastText(ret));
}

std::string TLocalizedString(const std::string& key) {
    const auto* language = TechConfigManager::getInstance();
    return language ? language->getStringByKey(key) : key;
}

QualityColors qualityColors(int quality) {
    // Replacing the quality here keeps the index below within 0 to 6, so an unknown quality draws
    // as quality 1 instead of reading outside the table.
    if (quality < 1 || quality > static_cast<int>(kQualityColors.size())) {
        host::log("wrong no this quality");
        quality = 1;
    }
    return kQualityColors[static_cast<size_t>(quality - 1)];
}

void G_SetTextColorByQuality(host::Text& text, int quality, std::optional<double> outlineSize) {
    const QualityColors colors = qualityColors(quality);
    text.setTextColor({colors.text.r, colors.text.g, colors.text.b, 255});
    // Without a positive size no outline call is made, so an outline set earlier is not removed
    // here. A fractional size is cut down, 2.7 to 2.
    if (outlineSize && *outlineSize > 0)
        text.enableOutline({colors.outline.r, colors.outline.g, colors.outline.b, 255},
                           static_cast<int>(*outlineSize));
}

bool G_IsIphoneX() {
    return host::UIManager::getInstance()->isIphoneX();
}

void G_SetSpriteGray(host::Node* node) {
    HARBOR_ASSERT(node != nullptr, "G_SetSpriteGray: no node");
    node->setGray(true);
}

void G_RemoveSpriteGray(host::Node* node) {
    HARBOR_ASSERT(node != nullptr, "G_RemoveSpriteGray: no node");
    node->setGray(false);
}

std::string boolToString(bool b) {
    return b ? "true" : "false";
}

std::string nilToString(std::optional<double> value) {
    return value ? numberText(*value) : "nil";
}

std::string nilToString(const std::optional<std::string>& value) {
    return value ? *value : "nil";
}

namespace GlobalFunction {

std::vector<std::string> getTableFromStr(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at position 0 and remove nothing, so the loop below would
    // never end; the whole text comes back as one piece instead.
    if (separator.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    // With separator "," the text "a,,b," gives "a", an empty piece and "b": after the last comma
    // nothing is left, and the loop ends without adding a piece.
    while (!text.empty()) {
        size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text);
            break;
        }
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    return pieces;
}

}  // namespace GlobalFunction

std::string getPlaceBg(int placeType) {
    return pictureName("getPlaceBg", placeType, 0, 4, "ouyu_di_0_");
}

std::string getGiftBg(int giftType) {
    // The last three gifts share one background.
    if (giftType >= 4 && giftType <= 6) return "liwu_di_0_3.png";
    // Kinds 1 to 3 take the numbers 0 to 2; the kinds 4 to 6 answered above would fail this range
    // check.
    return pictureName("getGiftBg", giftType, 1, 3, "liwu_di_0_");
}

std::string getGiftNameIcon(int giftType) {
    return pictureName("getGiftNameIcon", giftType, 1, 6, "liwu_1_");
}

std::string getGiftSprite(int giftType) {
    return pictureName("getGiftSprite", giftType, 1, 6, "liwu_0_");
}

}  // namespace harbor
