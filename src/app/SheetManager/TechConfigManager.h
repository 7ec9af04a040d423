#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ConfigSheet/TechSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"
#include "app/SheetManager/SheetTextIndex.h"
#include "host/FileUtils.h"

namespace harbor {

// The tech tree ("C_tech.t1") and the language table ("C_language.t1").
class TechConfigManager : public ConfigManagerSingleton<TechConfigManager> {
  public:
    // Key -> text as written, both found in _languageText. Keys compare byte for byte.
    using LanguageMap = SheetTextIndex;

    // Empties both tech maps first.
    void reloadTechSheet();
    // Reads the tech table if it has never been read, then answers by id (also as numeric text);
    // nullptr on a miss.
    const TechSheet* getTechSheetById(int techId);
    const TechSheet* getTechSheetById(std::string_view techId);
    // The techs of a period in file order, or nullptr when it has none. Reads nothing.
    const std::vector<SheetPtr<TechSheet>>* getAllTechSheetByTime(int time) const;

    void reloadLanguage();
    // The text under the key rewritten for display, else the key itself (also before the table is
    // read). The rewrite is made here, on the few texts shown, rather than on every text at load.
    std::string getStringByKey(std::string_view strKey) const;
    // Rewrites a language text where it stands ("|" becomes a blank, a backslash and n a line
    // feed) and returns what it became; the rewritten text is never longer.
    static std::string_view rewriteLanguageText(char* text, size_t size);

    // None until the tech table is read.
    std::optional<SheetMap<TechSheet>> _techSheetMap;
    // period -> techs in file order; the same records as _techSheetMap, repeated ids included.
    SheetListMap<TechSheet> _techTimeSheetMap;
    // None until the language table is read.
    std::optional<LanguageMap> _languageMap;
    // The language table's file text as read, mapped where the host allows: the map's keys and
    // texts are found in it.
    host::FileBytes _languageText;

  private:
    friend class ConfigManagerSingleton<TechConfigManager>;
    TechConfigManager() : ConfigManagerSingleton("TechConfigManager") {}
    // The map points into _languageText.
    TechConfigManager(const TechConfigManager&) = delete;
    TechConfigManager& operator=(const TechConfigManager&) = delete;
};

}  // namespace harbor
