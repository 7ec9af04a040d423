#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace harbor {

// Character-wise cutting of UTF-8 texts. Positions count from 1. A character cut off at the end
// of the text still counts as one character.

// Bytes of the character whose first byte is at byte position `pos`; 0 past the end.
int SubStringGetByteCount(std::string_view str, int pos);
// Number of characters.
int SubStringGetTotalIndex(std::string_view str);
// Byte position where character `index` begins; 1 for an index of 1 or less, the position just
// past the end for an index beyond the last character.
int SubStringGetTrueIndex(std::string_view str, int index);
// Characters `first` to `last`, both included; negative positions count from the end; without
// `last` to the end of the text.
std::string SubStringUTF8(std::string_view str, int first, std::optional<int> last = std::nullopt);

}  // namespace harbor
