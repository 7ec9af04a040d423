#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

// One row of a table file: W consecutive tokens, fewer only in a cut-short last row. A record
// reads its cells in column order; a cell that is missing leaves its field as it was.
class SheetRow {
  public:
    SheetRow(std::string_view fileName, int width);

    // Row number, from 1.
    int line() const { return line_; }
    std::string_view fileName() const { return fileName_; }
    int width() const { return width_; }
    // Cells present in this row.
    int size() const { return static_cast<int>(tokens_.size()); }
    // False for a cut-short last row.
    bool complete() const { return size() == width_; }
    // The token of a column (from 0), empty when the row is cut short before it.
    std::string_view token(int column) const;

    // Reads the next cells, one per field: int for whole numbers, double for numbers, std::string
    // for texts. A number cell that does not read as one stops the app (malformed table).
    template <class... Fields>
    SheetRow& cells(Fields&... fields) {
        (read(fields), ...);
        return *this;
    }
    SheetRow& skip(int count = 1);
    // `slots` (item id, count) pairs in column order; a pair is kept only when both are above 0.
    SheetRow& itemPairs(std::vector<ItemPair>& list, int slots);

    void read(int& field);
    void read(double& field);
    void read(std::string& field);

    // Logs which cell is wrong and stops the app with the table-error assertion.
    [[noreturn]] void malformed(int column, std::string_view expected) const;

  private:
    friend class SheetReader;
    // Starts row `line` with no cells.
    void begin(int line);
    template <class Number, class Parse>
    void readNumber(Number& field, Parse parse, std::string_view expected);
    bool present() const { return next_ < static_cast<int>(tokens_.size()); }

    std::string_view fileName_;
    int width_;
    int line_ = 0;
    int next_ = 0;
    std::vector<std::string_view> tokens_;
};

}  // namespace harbor
