#include "app/SheetManager/SheetRow.h"

#include "app/AssertionFailure.h"
#include "app/SheetManager/SheetNumber.h"
#include "host/Log.h"

namespace harbor {

SheetRow::SheetRow(std::string_view fileName, int width) : fileName_(fileName), width_(width) {
    tokens_.reserve(width);
}

void SheetRow::begin(int line) {
    line_ = line;
    next_ = 0;
    tokens_.clear();
}

std::string_view SheetRow::token(int column) const {
    return column >= 0 && column < size() ? tokens_[column] : std::string_view{};
}

SheetRow& SheetRow::skip(int count) {
    next_ += count;
    return *this;
}

template <class Number, class Parse>
void SheetRow::readNumber(Number& field, Parse parse, std::string_view expected) {
    if (present()) {
        auto value = parse(tokens_[next_]);
        if (!value) malformed(next_, expected);
        field = *value;
    }
    ++next_;
}

void SheetRow::read(int& field) {
    if (present() && readPlainDigits(tokens_[next_], field)) {
        ++next_;
        return;
    }
    readNumber(field, parseSheetWholeNumber, "a whole number");
}

void SheetRow::read(double& field) {
    int whole = 0;
    if (present() && readPlainDigits(tokens_[next_], whole)) {
        field = whole;
        ++next_;
        return;
    }
    readNumber(field, parseSheetNumber, "a number");
}

void SheetRow::read(std::string& field) {
    if (present()) field.assign(tokens_[next_]);
    ++next_;
}

SheetRow& SheetRow::itemPairs(std::vector<ItemPair>& list, int slots) {
    for (int i = 0; i < slots; ++i) {
        ItemPair pair;
        cells(pair._itemId, pair._itemCount);
        if (pair._itemId > 0 && pair._itemCount > 0) list.push_back(pair);
    }
    return *this;
}

void SheetRow::malformed(int column, std::string_view expected) const {
    std::string line = "malformed table ";
    line.append(fileName_).append(": row ").append(std::to_string(line_));
    line.append(" column ").append(std::to_string(column + 1)).append(" holds \"");
    line.append(token(column)).append("\", not ").append(expected);
    host::log(line);
    assertionFailed("读表错误");
}

}  // namespace harbor
