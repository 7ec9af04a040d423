#include "app/Utf8Text.h"

namespace harbor {

int SubStringGetByteCount(std::string_view str, int pos) {
    if (pos < 1 || pos > static_cast<int>(str.size())) return 0;
    auto c = static_cast<unsigned char>(str[pos - 1]);
    if (c >= 1 && c <= 127) return 1;
    if (c >= 192 && c <= 223) return 2;
    if (c >= 224 && c <= 239) return 3;
    if (c >= 240 && c <= 247) return 4;
    return 1;
}

namespace {

// The byte position after the character at `pos`, never beyond just past the end.
int nextPosition(std::string_view str, int pos) {
    int end = static_cast<int>(str.size()) + 1;
    int next = pos + SubStringGetByteCount(str, pos);
    return next < end ? next : end;
}

}  // namespace

int SubStringGetTotalIndex(std::string_view str) {
    int count = 0;
    for (int pos = 1; SubStringGetByteCount(str, pos) > 0; pos = nextPosition(str, pos)) ++count;
    return count;
}

int SubStringGetTrueIndex(std::string_view str, int index) {
    int pos = 1;
    int start = 1;
    for (int step = 0; step < (index > 1 ? index : 1); ++step) {
        start = pos;
        if (SubStringGetByteCount(str, pos) == 0) break;  // past the end: stays there
        pos = nextPosition(str, pos);
    }
    return start;
}

std::string SubStringUTF8(std::string_view str, int first, std::optional<int> last) {
    int count = SubStringGetTotalIndex(str);
    if (first < 0) first = count + first + 1;
    int begin = SubStringGetTrueIndex(str, first);
    int end = static_cast<int>(str.size());  // last byte, from 1
    if (last) {
        int l = *last < 0 ? count + *last + 1 : *last;
        // The end lies one byte before the start of character last + 1; guard the + 1.
        end = (l >= count ? static_cast<int>(str.size()) + 1 : SubStringGetTrueIndex(str, l + 1)) - 1;
    }
    if (end < begin) return std::string();
    return std::string(str.substr(begin - 1, end - begin + 1));
}

}  // namespace harbor
