#pragma once
#include <vector>

#include "app/ConfigSheet/UnionCreateSheet.h"
#include "app/ConfigSheet/UnionDonateSheet.h"
#include "app/ConfigSheet/UnionFlagSheet.h"
#include "app/ConfigSheet/UnionLevelSheet.h"
#include "app/ConfigSheet/UnionPowerSheet.h"
#include "app/ConfigSheet/UnionRedPackeSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The union rules the union screens and the union state read: founding, levels, badges,
// donations, red packets and the rights of each rank (six "C_guild" files).
class UnionSheetManager : public ConfigManagerSingleton<UnionSheetManager> {
  public:
    // The six readers below, in this order.
    void reloadUnionSheet();
    // Only the first row counts.
    void reloadUnionCreateSheet();
    void reloadUnionLevelSheet();
    void reloadUnionFlagSheet();
    void reloadUnionDonateSheet();
    // The last row counts.
    void reloadRedPackeSheet();
    void reloadUnionPowerSheet();
    // Also empties every holder; the two single records become empty ones.
    void reset() override;

    const UnionCreateSheet& getCreateUnionConditionSheet() const { return *_createUnionConditionSheet; }
    // nullptr on a miss.
    const UnionLevelSheet* getUnionLevelSheet(int level) const;
    const UnionPowerSheet* getUnionPowerSheet(int professionLevel) const;
    const UnionFlagSheet* getUnionFlagSheet(int flagId) const;
    // The badges open at a union level, in ascending badge id.
    std::vector<const UnionFlagSheet*> getUnionFlagSheetVecByUnionLevel(int level) const;
    // The badge sent when a union is founded: the lowest id open at level 1; nullptr for none.
    const UnionFlagSheet* getDefaultsFlag() const;
    const std::vector<SheetPtr<UnionDonateSheet>>& getUnionDonateSheetTab() const {
        return _unionDonateSheetTab;
    }
    const UnionRedPackeSheet& getUnionRedPackeSheet() const { return *_redPackeSheet; }

    SheetPtr<UnionCreateSheet> _createUnionConditionSheet = std::make_shared<UnionCreateSheet>();
    SheetMap<UnionLevelSheet> _unionLevelSheetMap;
    SheetMap<UnionPowerSheet> _unionPowerSheetMap;
    SheetMap<UnionFlagSheet> _unionFlagSheetMap;
    // In file order.
    std::vector<SheetPtr<UnionDonateSheet>> _unionDonateSheetTab;
    SheetPtr<UnionRedPackeSheet> _redPackeSheet = std::make_shared<UnionRedPackeSheet>();

  private:
    friend class ConfigManagerSingleton<UnionSheetManager>;
    UnionSheetManager() : ConfigManagerSingleton("UnionSheetManager") {}
};

}  // namespace harbor
