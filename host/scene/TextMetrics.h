#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Geometry.h"

namespace host {

// The one text metric of the client, the same headless and drawn, so screens that place a text
// after another one or measure typed text get the same answer everywhere:
// - an ASCII character (code point below 128) advances by 0.5 x the font size, every other code
//   point by 1.0 x the font size; a byte that is not valid UTF-8 counts as one non-ASCII character;
// - a line is as high as the line height, by default 1.2 x the font size;
// - "\n" breaks a line; with a maximum width above 0, a line breaks before the character that
//   would make it wider than that width (a line holds at least one character);
// - a text is as wide as its widest line and as high as its lines together; "" measures 0 x 0.
class TextMetrics {
  public:
    static double advance(char32_t codePoint, double fontSize);
    // The byte length of the character that starts at byte `i`; a bad sequence is one byte.
    static size_t sequenceLength(std::string_view text, size_t i);
    // The characters of `text` by that rule.
    static size_t characterCount(std::string_view text);
    static double defaultLineHeight(double fontSize) { return 1.2 * fontSize; }
    // The width of `text` as one line ("\n" counts as nothing).
    static double lineWidth(std::string_view text, double fontSize);
    // The lines `text` is drawn in.
    static std::vector<std::string> wrap(std::string_view text, double fontSize, double maxWidth);
    // `lineHeight` 0 means the default.
    static Size measure(std::string_view text, double fontSize, double lineHeight, double maxWidth);
};

}  // namespace host
