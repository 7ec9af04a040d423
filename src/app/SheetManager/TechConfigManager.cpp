/*
 * Loads the tech table into an id map and per-period lists that share records, and keeps the
 * language table as one text with an index over it. Tech lookups by id load their table on demand,
 * while period lookups and language texts rely on an earlier reload.
 */
#include "app/SheetManager/TechConfigManager.h"

#include "host/Log.h"

namespace harbor {

void TechConfigManager::reloadTechSheet() {
    // Set before reading, so that even a table without rows counts as read and getTechSheetById
    // does not load it again.
    _techSheetMap.emplace();
    _techTimeSheetMap.clear();
    const SheetLoad load(_techTimeSheetMap, *_techSheetMap);
    readSheets<TechSheet>(
        "C_tech.t1", 17, SheetCheck::Width,
        [&](std::shared_ptr<TechSheet> sheet) {
            // Copied into the list before the next line moves the pointer into the map.
            _techTimeSheetMap.loadSlot(sheet->_timeLimit).push_back(sheet);
            _techSheetMap->loadSlot(sheet->_techId) = std::move(sheet);
        },
        [&](size_t rows) { _techSheetMap->reserve(rows); });
}

const TechSheet* TechConfigManager::getTechSheetById(int techId) {
    if (!_techSheetMap) reloadTechSheet();
    return findSheet(*_techSheetMap, techId);
}

const TechSheet* TechConfigManager::getTechSheetById(std::string_view techId) {
    if (!_techSheetMap) reloadTechSheet();
    return findSheet(*_techSheetMap, techId);
}

const std::vector<SheetPtr<TechSheet>>* TechConfigManager::getAllTechSheetByTime(int time) const {
    return findSheetList(_techTimeSheetMap, time);
}

void TechConfigManager::reloadLanguage() {
    LanguageMap& map = _languageMap.emplace();
    // The emplace above has already discarded the old index, so no index views the previous text
    // when it is replaced here.
    _languageText = getDataSourceString("C_language.t1");
    map.reserve(SheetReader::countTokens(_languageText) / 2);
    SheetReader::forEachRow("C_language.t1", _languageText, 2, SheetCheck::None, [&](SheetRow& row) {
        // The return leaves only this callback, so an incomplete row is skipped without ending
        // reloadLanguage.
        if (!row.complete()) {
            host::log("C_language.t1: key " + std::string(row.token(0)) + " has no text");
            return;
        }
        map.append(row.token(0), row.token(1));
    });
    map.build();
}

std::string TechConfigManager::getStringByKey(std::string_view strKey) const {
    if (_languageMap)
        if (const std::string_view* text = _languageMap->find(strKey)) {
            std::string rewritten(*text);
            // The rewrite starts at the copy's first character, so its length alone is enough to
            // trim the leftover tail.
            rewritten.resize(rewriteLanguageText(rewritten.data(), rewritten.size()).size());
            return rewritten;
        }
    return std::string(strKey);
}

// Writing in place works because out never passes i. The six characters a|b\nc become five: a,
// blank, b, line feed, c. A backslash at the very end, or before another letter, stays as it is.
std::string_view TechConfigManager::rewriteLanguageText(char* text, size_t size) {
    size_t out = 0;
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (c == '|') {
            c = ' ';
        } else if (c == '\\' && i + 1 < size && text[i + 1] == 'n') {
            c = '\n';
            ++i;
        }
        text[out++] = c;
    }
    return {text, out};
}

}  // namespace harbor
