#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/SheetManager/SheetNumber.h"

namespace harbor {

// One row of a table file: W consecutive tokens, fewer only in a cut-short last row. A record
// reads its cells in column order; a cell that is missing leaves its field as it was. The row
// looks at the reader's token bounds and is valid only inside the reader's callback.
class SheetRow {
  public:
    SheetRow(std::string_view fileName, int width) : fileName_(fileName), width_(width) {}

    // Row number, from 1.
    int line() const { return line_; }
    std::string_view fileName() const { return fileName_; }
    int width() const { return width_; }
    // Cells present in this row.
    int size() const { return size_; }
    // False for a cut-short last row.
    bool complete() const { return size_ == width_; }
    // The token of a column (from 0), empty when the row is cut short before it.
    std::string_view token(int column) const {
        return column >= 0 && column < size_ ? cell(column) : std::string_view{};
    }

    // Reads the next cells, one per field: int for whole numbers, double for numbers, std::string
    // for texts. A number cell that does not read as one stops the app (malformed table).
    template <class... Fields>
    SheetRow& cells(Fields&... fields) {
        Cursor at(*this);
        (at.read(fields), ...);
        next_ = at.next;
        return *this;
    }
    SheetRow& skip(int count = 1) {
        next_ += count;
        return *this;
    }
    // `slots` (item id, count) pairs in column order; a pair is kept only when both are above 0.
    SheetRow& itemPairs(std::vector<ItemPair>& list, int slots);

    template <class Field>
    void read(Field& field) {
        cells(field);
    }

    // Logs which cell is wrong and stops the app with the table-error assertion.
    [[noreturn]] void malformed(int column, std::string_view expected) const;

  private:
    friend class SheetReader;
    // Row `line` over `size` tokens whose bounds (each start, then its end) are offsets from
    // `base`, in a text that ends at `end`.
    void begin(int line, const char* base, const char* end, const uint32_t* edges, int size) {
        end_ = end;
        line_ = line;
        next_ = 0;
        base_ = base;
        edges_ = edges;
        size_ = size;
    }
    std::string_view cell(int column) const {
        return {base_ + edges_[2 * column], static_cast<size_t>(edges_[2 * column + 1] - edges_[2 * column])};
    }
    // The row's bounds in locals for one run of cells: a field is written through a reference that
    // may be any int, the row's own included, so reading the row's members would reload them all
    // after every field. The common cells (plain digits) are read here; the rest go through the
    // full parsers.
    struct Cursor {
        explicit Cursor(const SheetRow& row)
            : row(row), base(row.base_), end(row.end_), edges(row.edges_), next(row.next_), size(row.size_) {}
        void read(int& field) {
            if (next < size && !plainDigits(field)) row.readWholeNumber(next, field);
            ++next;
        }
        void read(double& field) {
            int whole;
            if (next < size) {
                if (plainDigits(whole))
                    field = whole;
                else if (!plainDecimal(field))
                    row.readNumber(next, field);
            }
            ++next;
        }
        void read(std::string& field) {
            if (next < size) field.assign(base + edges[2 * next], edges[2 * next + 1] - edges[2 * next]);
            ++next;
        }
        // The next cell as plain digits, a word at a time where the text goes on far enough.
        bool plainDigits(int& value) const {
            const char* text = base + edges[2 * next];
            const size_t cellSize = edges[2 * next + 1] - edges[2 * next];
            if (cellSize <= 8 && text + 8 <= end) return readPlainDigits8(text, cellSize, value);
            return readPlainDigits({text, cellSize}, value);
        }

        // The next cell as a short decimal ("0.5"), where the text goes on far enough.
        bool plainDecimal(double& value) const {
            const char* text = base + edges[2 * next];
            const size_t cellSize = edges[2 * next + 1] - edges[2 * next];
            return cellSize <= 8 && text + 8 <= end && readPlainDecimal8(text, cellSize, value);
        }

        const SheetRow& row;
        const char* base;
        const char* end;
        const uint32_t* edges;
        int next;
        int size;
    };
    void readWholeNumber(int column, int& field) const;
    void readNumber(int column, double& field) const;

    std::string_view fileName_;
    int width_;
    int line_ = 0;
    int next_ = 0;
    int size_ = 0;
    const char* base_ = nullptr;
    // The end of the text.
    const char* end_ = nullptr;
    const uint32_t* edges_ = nullptr;
};

}  // namespace harbor
