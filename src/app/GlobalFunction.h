#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ItemHelper.h"
#include "app/MathHelper.h"
#include "app/NumberText.h"
#include "app/SoundHelper.h"

namespace host {
class Node;
}  // namespace host
#include "app/Utf8Text.h"

// The global functions every module shares: start-up state and switches, the failure toast,
// localised texts, quality colours and small text helpers. Number and time formatting, UTF-8
// cutting, sound, point and item helpers come with the headers above.

namespace host {
class Text;
}

namespace harbor {

// Start-up state, as set when this module is loaded.
extern int gCurrentSheetIdx;  // number of the next loadSheetStep; 1 to 36
extern bool gIsEnterGame;     // set by the main scene's first entry, never reset

// Host-bridge test values; nothing reads them.
struct VideoTestTable {
    std::string name;
    std::string uuid;
};
extern const std::string gVideoTestString;
extern const VideoTestTable gVideoTestTable;

// Build switches, both false in a release.
constexpr bool isDebugVersion() {
    return false;
}
constexpr bool isOpenAllSystem() {
    return false;
}
constexpr bool isReleaseVersion() {
    return !isDebugVersion();
}
// The design area in points.
constexpr int getScreenWidth() {
    return 750;
}
constexpr int getScreenHeight() {
    return 1334;
}

// Load-time set-up of this module: the start-up state of a fresh process.
void loadGlobalFunction();

// Counts one of the host's CONFIG_SHEET_COUNT table steps (the tables are read elsewhere).
// Past the last step an assertion failure "没了", and the count stays.
int loadSheetStep();
bool isEnterGame();
// The host's local-table mode, asked on every call.
bool isLocalSheetMode();
// Writes the current call stack to the log.
void printStack();
int playAdvVideo(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4);
// Entry for the host when an advert video ends: logs the four values ("nil" for a missing one)
// and returns their sum, a missing one counting as 0.
double advVideoFinishCallback(std::optional<double> p1, std::optional<double> p2, std::optional<double> p3,
                              std::optional<double> p4);

// The standard failure toast of a result code: the code's phrase (a general one outside 2 to 21)
// followed by "(错误码N)".
void G_ShowToastByReturnType(int ret);
std::string returnTypeToastText(int ret);

// The text of `key` from the language table, or `key` itself without one or on a miss.
std::string TLocalizedString(const std::string& key);

// Text and outline colours of an item quality (1 to 7); any other quality is logged as
// "wrong no this quality" and takes quality 1.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
struct QualityColors {
    Rgb text;
    Rgb outline;
};
QualityColors qualityColors(int quality);
// Colours `text` by that quality; the outline in the quality's outline colour only when a size
// above 0 is given.
void G_SetTextColorByQuality(host::Text& text, int quality, std::optional<double> outlineSize = std::nullopt);

bool G_IsIphoneX();

// Draw a node in grey, or in its colours again; a missing node is a programming error.
void G_SetSpriteGray(host::Node* node);
void G_RemoveSpriteGray(host::Node* node);

std::string boolToString(bool b);
std::string nilToString(std::optional<double> value);
std::string nilToString(const std::optional<std::string>& value);

namespace GlobalFunction {
// The pieces of `text` between separators; empty pieces between adjacent separators are kept, a
// trailing separator adds none, an empty text gives none.
std::vector<std::string> getTableFromStr(std::string_view text, std::string_view separator);
}  // namespace GlobalFunction

// Pictures of place and gift kinds; any other value is logged and is an assertion failure.
std::string getPlaceBg(int placeType);
std::string getGiftBg(int giftType);
std::string getGiftNameIcon(int giftType);
std::string getGiftSprite(int giftType);

}  // namespace harbor
