#include "app/SheetManager/SheetReader.h"

#include <string>

#include "app/AssertionFailure.h"
#include "host/Log.h"

namespace harbor {

SheetReader::SheetReader(std::string_view fileName, std::string_view text, int width)
    : fileName_(fileName), text_(text), row_(fileName, width) {}

bool SheetReader::nextToken(std::string_view text, size_t& pos, std::string_view& token) {
    const size_t size = text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t i = pos;
    while (i < size && isSeparator(bytes[i])) ++i;
    if (i == size) {
        pos = size;
        return false;
    }
    size_t start = i;
    while (i < size && !isSeparator(bytes[i])) ++i;
    token = text.substr(start, i - start);
    pos = i;
    return true;
}

size_t SheetReader::countTokens(std::string_view text) {
    // A token starts wherever a token byte follows a separator (or the start): a loop without a
    // carried state, so the compiler can vectorise it.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    if (size == 0) return 0;
    size_t count = isSeparator(bytes[0]) ? 0 : 1;
    for (size_t i = 1; i < size; ++i)
        count += static_cast<size_t>(isSeparator(bytes[i - 1]) & !isSeparator(bytes[i]));
    return count;
}

bool SheetReader::next() {
    std::string_view token;
    if (!nextToken(text_, pos_, token)) return false;
    row_.begin(row_.line() + 1);
    row_.tokens_.push_back(token);
    while (row_.size() < row_.width() && nextToken(text_, pos_, token)) row_.tokens_.push_back(token);
    return true;
}

void SheetReader::checkWidth() const {
    size_t count = countTokens(text_);
    const int width = row_.width();
    host::log("字段总数" + std::to_string(count) + " 列数 = " + std::to_string(width));
    HARBOR_ASSERT(count % static_cast<size_t>(width) == 0, "读表错误");
}

}  // namespace harbor
