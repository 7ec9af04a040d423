#include "app/SheetManager/TechConfigManager.h"

#include "host/Log.h"

namespace harbor {

void TechConfigManager::reloadTechSheet() {
    _techSheetMap.emplace();
    _techTimeSheetMap.clear();
    readSheets<TechSheet>("C_tech.t1", 17, SheetCheck::Width, [&](std::shared_ptr<TechSheet> sheet) {
        _techTimeSheetMap[sheet->_timeLimit].push_back(sheet);
        (*_techSheetMap)[sheet->_techId] = std::move(sheet);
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
    const std::string text = getDataSourceString("C_language.t1");
    // Rewriting never lengthens a text, so the store never moves and the views stay valid.
    _languageText.clear();
    _languageText.shrink_to_fit();
    _languageText.reserve(text.size());
    // The largest table: size the index once instead of rehashing it as it grows.
    map.reserve(SheetReader::countTokens(text) / 2);
    SheetReader::forEachRow("C_language.t1", text, 2, SheetCheck::None, [&](SheetRow& row) {
        if (!row.complete()) {
            host::log("C_language.t1: key " + std::string(row.token(0)) + " has no text");
            return;
        }
        const size_t keyAt = _languageText.size();
        _languageText.append(row.token(0));
        const size_t textAt = _languageText.size();
        rewriteLanguageText(row.token(1), _languageText);
        std::string_view store = _languageText;
        map.insert_or_assign(store.substr(keyAt, textAt - keyAt), store.substr(textAt));
    });
}

std::string TechConfigManager::getStringByKey(std::string_view strKey) const {
    if (_languageMap) {
        auto it = _languageMap->find(strKey);
        if (it != _languageMap->end()) return std::string(it->second);
    }
    return std::string(strKey);
}

void TechConfigManager::rewriteLanguageText(std::string_view text, std::string& out) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '|') {
            out.push_back(' ');
        } else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(c);
        }
    }
}

}  // namespace harbor
