#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/SheetManager/SheetRow.h"
#include "host/Log.h"

namespace harbor {

// A row handler for the readers that make no width check: it builds a Sheet from every whole row
// and hands it to store(std::shared_ptr<Sheet>). A last row cut short is logged and left out, so
// no record holds cells that the file never had.
template <class Sheet, class Store>
auto wholeRowSheets(std::string_view fileName, Store store) {
    return [fileName, store = std::move(store)](SheetRow& row) mutable {
        if (!row.complete()) {
            host::log(std::string(fileName) + ": last row " + std::to_string(row.line()) + " holds " +
                      std::to_string(row.size()) + " of " + std::to_string(row.width()) + " cells, skipped");
            return;
        }
        auto sheet = std::make_shared<Sheet>();
        sheet->readRow(row);
        store(std::move(sheet));
    };
}

}  // namespace harbor
