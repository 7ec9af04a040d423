#pragma once

#include "app/ConfigSheet/GroundBuySheet.h"
#include "app/ConfigSheet/GroundDialogSheet.h"
#include "app/ConfigSheet/GroundSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The grounds of each period ("C_ground.t1"), their merge steps ("C_ground_buy.t1") and the
// negotiation rounds of the steps ("C_dialog.t1"). Read first: the login snapshot needs them.
class GroundConfigManager : public ConfigManagerSingleton<GroundConfigManager> {
  public:
    void reloadGroundSheet();
    void reloadGroundBuySheet();
    void reloadGroundDialogSheet();

    // nullptr on a miss, which is logged.
    const GroundSheet* getGroundSheetByPeriodAndGroundIdx(int period, int groundIdx) const;
    const GroundBuySheet* getGroundBuySheetByGroundIdxAndStepIdx(int groundIdx, int stepIdx) const;
    const GroundDialogSheet* getGroundDialogSheetByDialogIdxAndStepIdx(int dialogId, int dialogStep) const;

    // period -> ground index -> record; walks go in ascending ground index.
    SheetMap2<GroundSheet> _groundSheetMap;
    // ground index -> step -> record; the steps of a ground are countConsecutiveKeys of its map.
    SheetMap2<GroundBuySheet> _groundBuySheetMap;
    // dialog id -> round -> record.
    SheetMap2<GroundDialogSheet> _groundDialogSheetMap;

  private:
    friend class ConfigManagerSingleton<GroundConfigManager>;
    GroundConfigManager() : ConfigManagerSingleton("GroundConfigManager") {}
};

}  // namespace harbor
