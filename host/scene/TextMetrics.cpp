/*
 * Steps through UTF-8 text with sequenceLength() and gives each character one of two widths.
 * wrap() decides the line breaks, and measure() sizes the very lines wrap() returns, so the two
 * cannot disagree.
 */
#include "host/scene/TextMetrics.h"

#include <algorithm>

namespace host {

namespace {
// Every code point from 0x80 up has the same width, so a multi-byte character needs no decoding
// and 0x80 serves for all of them.
double charAdvance(std::string_view s, size_t i, double fontSize) {
    return TextMetrics::advance(static_cast<unsigned char>(s[i]) < 0x80 ? s[i] : 0x80, fontSize);
}
}  // namespace

size_t TextMetrics::sequenceLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte matches no pattern and counts as 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // When the end of the text cuts a sequence off, its lead byte counts alone and the bytes after
    // it are then counted one by one.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

size_t TextMetrics::characterCount(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += sequenceLength(s, i)) ++count;
    return count;
}

double TextMetrics::advance(char32_t codePoint, double fontSize) {
    return codePoint < 0x80 ? 0.5 * fontSize : fontSize;
}

double TextMetrics::lineWidth(std::string_view text, double fontSize) {
    double width = 0;
    for (size_t i = 0; i < text.size(); i += sequenceLength(text, i))
        if (text[i] != '\n') width += charAdvance(text, i, fontSize);
    return width;
}

std::vector<std::string> TextMetrics::wrap(std::string_view text, double fontSize, double maxWidth) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::string line;
    double width = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        if (text[i] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            width = 0;
            i += n;
            continue;
        }
        double a = charAdvance(text, i, fontSize);
        // At font size 20 and maxWidth 50, two wide characters take 40 and a third would reach 60,
        // so it opens the next line. The empty-line test lets a character wider than maxWidth
        // still be placed.
        if (maxWidth > 0 && !line.empty() && width + a > maxWidth) {
            lines.push_back(std::move(line));
            line.clear();
            width = 0;
        }
        line.append(text.substr(i, n));
        width += a;
        i += n;
    }
    // Pushed even when empty, so a text ending in a line break has a last empty line: "a\n" gives
    // two lines.
    lines.push_back(std::move(line));
    return lines;
}

Size TextMetrics::measure(std::string_view text, double fontSize, double lineHeight, double maxWidth) {
    std::vector<std::string> lines = wrap(text, fontSize, maxWidth);
    double width = 0;
    for (const auto& l : lines) width = std::max(width, lineWidth(l, fontSize));
    // Two lines at font size 20 with no line height given are 2 x 24 = 48 high.
    double h = lineHeight > 0 ? lineHeight : defaultLineHeight(fontSize);
    return {width, h * static_cast<double>(lines.size())};
}

}  // namespace host
