#pragma once
#include <string_view>

#include "app/ConfigSheet/PeriodSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The periods (eras) of "C_time.t1".
class PeriodConfigManager : public ConfigManagerSingleton<PeriodConfigManager> {
  public:
    void reloadPeriodSheet();

    // By period, also given as numeric text; nullptr on a miss.
    const PeriodSheet* getPeriodSheetByIdx(int idx) const;
    const PeriodSheet* getPeriodSheetByIdx(std::string_view idx) const;
    // The number of consecutive periods 1, 2, ...
    int getSumPeriod() const;

    SheetMap<PeriodSheet> _periodSheetMap;

  private:
    friend class ConfigManagerSingleton<PeriodConfigManager>;
    PeriodConfigManager() : ConfigManagerSingleton("PeriodConfigManager") {}
};

}  // namespace harbor
