#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/SheetManager/SheetReader.h"
#include "app/SheetManager/SheetStore.h"

namespace harbor {

// The machinery under every table manager: which copy of a table file to read, reading it whole,
// cutting it into tokens and rows, and turning rows into records.
class BaseConfigManager {
  public:
    // The last folder of the downloaded tables' path, shared by all managers.
    static const std::string _folder;

    virtual ~BaseConfigManager() = default;

    // A plain instance without the singleton slot.
    static std::unique_ptr<BaseConfigManager> create();

    // The whole text of the copy to read: the downloaded one under the writable folder unless the
    // local-table mode is on or it is absent, else the packaged one. Never empty: an empty text
    // stops the app. A leading byte-order mark is dropped.
    static std::string getDataSourceString(const std::string& fileName);
    // Frees the buffer the table reads take turns with; the next read makes a new one.
    static void releaseReadBuffer();
    // The file a table is read from: the downloaded copy unless the host reads its own tables or
    // there is none, else the packaged file; "" when neither is found.
    static std::string getDataSourcePath(const std::string& fileName);
    // The tokens of a text, in order; they point into `text`.
    static std::vector<std::string_view> split2(std::string_view text);
    // The pieces between every occurrence of `separator`, empty ones kept.
    static std::vector<std::string> split3(std::string_view text, std::string_view separator);

    void testBase() const;
    void clearData() {}
    virtual void reset();

  protected:
    explicit BaseConfigManager(const char* name) : name_(name) {}
    const char* name() const { return name_; }

    // Reads a table file and calls fn(SheetRow&) for each row of `width` tokens.
    template <class Fn>
    static void readRows(const std::string& fileName, int width, SheetCheck check, Fn&& fn) {
        const TableText text(fileName);
        SheetReader::forEachRow(fileName, text.view(), width, check, fn);
    }

    // One record from a row, filled by Sheet::readRow(SheetRow&). A cut-short last row (only an
    // unchecked reader gets one) is kept as a partial record: its missing cells keep their
    // defaults, and the log names the file and the row.
    template <class Sheet>
    static std::shared_ptr<Sheet> sheetFromRow(SheetRow& row) {
        if (!row.complete()) logCutShortRow(row);
        auto sheet = std::make_shared<Sheet>();
        sheet->readRow(row);
        return sheet;
    }

    // Reads a table file into records, one per row, each handed to store(std::shared_ptr<Sheet>)
    // to be indexed. The records of a file lie side by side in one block, counted out before the
    // first row; a record handed out shares the block, so it stays valid as long as anyone holds it.
    // expect(rows) hears the number of rows before the first, for indexes with a slot per row.
    template <class Sheet, class Store, class Expect = void (*)(size_t)>
    static void readSheets(
        const std::string& fileName, int width, SheetCheck check, Store&& store,
        Expect&& expect = [](size_t) {}) {
        const TableText text(fileName);
        const size_t tokens = SheetReader::countTokens(text.view());
        const size_t rows = (tokens + static_cast<size_t>(width) - 1) / static_cast<size_t>(width);
        auto records = std::make_shared<std::vector<Sheet>>();
        // Never outgrown, so the records never move.
        records->reserve(rows);
        expect(rows);
        SheetReader::forEachRow(
            fileName, text.view(), width, check,
            [&](SheetRow& row) {
                if (!row.complete()) logCutShortRow(row);
                Sheet& sheet = records->emplace_back();
                sheet.readRow(row);
                store(std::shared_ptr<Sheet>(records, &sheet));
            },
            tokens);
    }

    // As above with every record on its own, for records that point at each other by weak
    // pointer: a record that a later row replaces must expire with its last holder.
    template <class Sheet, class Store>
    static void readSeparateSheets(const std::string& fileName, int width, SheetCheck check, Store&& store) {
        readRows(fileName, width, check, [&](SheetRow& row) { store(sheetFromRow<Sheet>(row)); });
    }

    // Reads a table file into `map` by the key field, emptying the map first; a later row with the
    // same key replaces the earlier one.
    template <class Sheet>
    static void readSheetMap(const std::string& fileName, int width, SheetCheck check, SheetMap<Sheet>& map,
                             int Sheet::*key) {
        map.clear();
        const SheetLoad load(map);
        readSheets<Sheet>(
            fileName, width, check,
            [&](std::shared_ptr<Sheet> sheet) {
                const int at = (*sheet).*key;
                map.loadSlot(at) = std::move(sheet);
            },
            [&](size_t rows) { map.reserve(rows); });
    }

    // As above for a table keyed by two fields.
    template <class Sheet>
    static void readSheetMap2(const std::string& fileName, int width, SheetCheck check, SheetMap2<Sheet>& map,
                              int Sheet::*key, int Sheet::*key2) {
        map.clear();
        const SheetLoad load(map);
        readSheets<Sheet>(fileName, width, check, [&](std::shared_ptr<Sheet> sheet) {
            const int at = (*sheet).*key;
            const int at2 = (*sheet).*key2;
            map.loadSlot(at).loadSlot(at2) = std::move(sheet);
        });
    }

  private:
    // The text of a table file for the length of one read. The reads take turns with one buffer,
    // so that its pages are touched once rather than once per file; a read inside another (a
    // lookup that reads its table first) gets a buffer of its own.
    class TableText {
      public:
        explicit TableText(const std::string& fileName);
        ~TableText();
        TableText(const TableText&) = delete;
        TableText& operator=(const TableText&) = delete;
        std::string_view view() const { return *text_; }

      private:
        std::string own_;
        std::string* text_;
        bool shared_ = false;
    };
    // getDataSourceString into `text`.
    static void readDataSource(const std::string& fileName, std::string& text);
    static void logCutShortRow(const SheetRow& row);

    const char* name_;
};

}  // namespace harbor
