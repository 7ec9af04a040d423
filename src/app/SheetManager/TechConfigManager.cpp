#include "app/SheetManager/TechConfigManager.h"

#include <cstdint>
#include <cstring>

#include "host/Log.h"

namespace harbor {

namespace {
// Whether any byte of the word equals `byte`.
bool hasByte(uint64_t word, char byte) {
    const uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(byte));
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}
}  // namespace

void TechConfigManager::reloadTechSheet() {
    _techSheetMap.emplace();
    _techTimeSheetMap.clear();
    readSheets<TechSheet>("C_tech.t1", 17, SheetCheck::Width, [&](std::shared_ptr<TechSheet> sheet) {
        slotInOrder(_techTimeSheetMap, sheet->_timeLimit).push_back(sheet);
        slotInOrder(*_techSheetMap, sheet->_techId) = std::move(sheet);
    });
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
    _languageText = getDataSourceString("C_language.t1");
    map.reserve(SheetReader::countTokens(_languageText) / 2);
    SheetReader::forEachRow("C_language.t1", _languageText, 2, SheetCheck::None, [&](SheetRow& row) {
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
            rewritten.resize(rewriteLanguageText(rewritten.data(), rewritten.size()).size());
            return rewritten;
        }
    return std::string(strKey);
}

std::string_view TechConfigManager::rewriteLanguageText(char* text, size_t size) {
    // Most texts hold neither byte: they are looked at eight bytes at a time and left alone.
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (hasByte(word, '|') || hasByte(word, '\\')) break;
    }
    while (i < size && text[i] != '|' && text[i] != '\\') ++i;
    if (i == size) return {text, size};
    size_t out = i;
    for (; i < size; ++i) {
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
