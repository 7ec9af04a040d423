#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "app/SheetManager/SheetRow.h"

namespace harbor {

// Whether a reader checks that the token count is a multiple of its row width.
enum class SheetCheck { Width, None };

// Cuts the text of one table file into tokens and rebuilds rows of a fixed width from them, in
// one pass and without copying the text. The text must outlive the reader.
class SheetReader {
  public:
    SheetReader(std::string_view fileName, std::string_view text, int width);

    // Rebuilds the next row; false once every token is used.
    bool next();
    SheetRow& row() { return row_; }

    // Logs the token count against the width and stops the app when it is not a multiple.
    void checkWidth() const;

    // Calls fn(SheetRow&) for every row; a checking reader checks after the first row is stored.
    template <class Fn>
    static void forEachRow(std::string_view fileName, std::string_view text, int width, SheetCheck check,
                           Fn&& fn) {
        SheetReader reader(fileName, text, width);
        while (reader.next()) {
            fn(reader.row());
            if (check == SheetCheck::Width && reader.row().line() == 1) reader.checkWidth();
        }
    }

    // A token is a maximal run of bytes other than the blank, 0x00-0x1F and 0x7F.
    static bool isSeparator(unsigned char c) { return c <= 0x20 || c == 0x7F; }
    static size_t countTokens(std::string_view text);

  private:
    // Finds the tokens of the next block of text.
    void refill();
    // Makes sure a found token is left; false once the text is used up.
    bool fill();

    std::string_view fileName_;
    std::string_view text_;
    // Where the next block starts: 0 or just past a token, never inside one.
    size_t pos_ = 0;
    // Bounds of the tokens found and not yet used.
    std::vector<size_t> starts_;
    std::vector<size_t> ends_;
    size_t found_ = 0;
    size_t used_ = 0;
    SheetRow row_;
};

}  // namespace harbor
