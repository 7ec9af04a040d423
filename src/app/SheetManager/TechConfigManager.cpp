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
    readRows("C_language.t1", 2, SheetCheck::None, [&](SheetRow& row) {
        if (!row.complete()) {
            host::log("C_language.t1: key " + std::string(row.token(0)) + " has no text");
            return;
        }
        map.insert_or_assign(std::string(row.token(0)), rewriteLanguageText(row.token(1)));
    });
}

std::string TechConfigManager::getStringByKey(std::string_view strKey) const {
    if (_languageMap) {
        auto it = _languageMap->find(strKey);
        if (it != _languageMap->end()) return it->second;
    }
    return std::string(strKey);
}

std::string TechConfigManager::rewriteLanguageText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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
    return out;
}

}  // namespace harbor
