#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/SheetManager/SheetRow.h"

namespace harbor {

// Whether a reader checks that the token count is a multiple of its row width.
enum class SheetCheck { Width, None };

// Cuts the text of one table file into tokens and hands out whole rows of a fixed width, in one
// pass and without copying the text: a block of text is cut at a time, and each row is a window
// on the block's token bounds. The text must outlive the reader.
class SheetReader {
  public:
    // For a count the caller does not have.
    static constexpr size_t kUncounted = static_cast<size_t>(-1);

    // Calls fn(SheetRow&) for every row; a checking reader checks after the first row is stored.
    // A caller that has counted the tokens already passes the count, so the check counts nothing.
    template <class Fn>
    static void forEachRow(std::string_view fileName, std::string_view text, int width, SheetCheck check,
                           Fn&& fn, size_t tokenCount = kUncounted) {
        SheetReader reader(fileName, text, width, tokenCount);
        const size_t w = static_cast<size_t>(width);
        int line = 0;
        auto yield = [&](size_t cells) {
            reader.row_.begin(++line, reader.text_.data() + reader.base_,
                              reader.text_.data() + reader.text_.size(),
                              reader.edges_.get() + 2 * reader.used_, static_cast<int>(cells));
            reader.used_ += cells;
            fn(reader.row_);
            if (check == SheetCheck::Width && line == 1) reader.checkWidth();
        };
        while (reader.refill())
            while (reader.found_ - reader.used_ >= w) yield(w);
        // A cut-short last row.
        if (reader.found_ > reader.used_) yield(reader.found_ - reader.used_);
    }

    // Logs the token count against the width and stops the app when it is not a multiple.
    void checkWidth();

    // A token is a maximal run of bytes other than the blank, 0x00-0x1F and 0x7F.
    static bool isSeparator(unsigned char c) { return c <= 0x20 || c == 0x7F; }
    static size_t countTokens(std::string_view text);

  private:
    SheetReader(std::string_view fileName, std::string_view text, int width, size_t tokenCount);

    // Keeps the tokens of an unfinished row and cuts the next block after them; false once the
    // text is used up.
    bool refill();

    std::string_view fileName_;
    std::string_view text_;
    size_t tokenCount_;
    // Where the next block starts: 0 or just past a token, never inside one.
    size_t pos_ = 0;
    // Token bounds are offsets from here into the text.
    size_t base_ = 0;
    // Bounds of the tokens found, each token's start then its end; tokens from used_ on are not
    // handed out yet.
    std::unique_ptr<uint32_t[]> edges_;
    size_t found_ = 0;
    size_t used_ = 0;
    SheetRow row_;
};

}  // namespace harbor
