#include "app/SheetManager/SheetRow.h"

#include "app/AssertionFailure.h"
#include "host/Log.h"

namespace harbor {

void SheetRow::readWholeNumber(int& field) {
    auto value = parseSheetWholeNumber(cell(next_));
    if (!value) malformed(next_, "a whole number");
    field = *value;
}

void SheetRow::readNumber(double& field) {
    auto value = parseSheetNumber(cell(next_));
    if (!value) malformed(next_, "a number");
    field = *value;
}

SheetRow& SheetRow::itemPairs(std::vector<ItemPair>& list, int slots) {
    // Kept pairs are gathered first so that the list grows once, to its exact size: tables hold
    // tens of thousands of these short lists for the whole run.
    constexpr int kGathered = 8;
    ItemPair kept[kGathered];
    int count = 0;
    for (int i = 0; i < slots; ++i) {
        ItemPair pair;
        cells(pair._itemId, pair._itemCount);
        if (pair._itemId > 0 && pair._itemCount > 0) {
            if (count == kGathered) {
                list.insert(list.end(), kept, kept + count);
                count = 0;
            }
            kept[count++] = pair;
        }
    }
    if (count > 0) {
        list.reserve(list.size() + static_cast<size_t>(count));
        list.insert(list.end(), kept, kept + count);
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
