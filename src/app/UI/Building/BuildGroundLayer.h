#pragma once
#include <memory>

#include "app/UI/Building/BuildGroundUI.h"
#include "app/UI/Building/GroundScreenLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

class UpgradePeriodItemCell;

// The popup over a ground ready for its first building, or whose first construction runs: the
// building at level 1 with its outputs, costs and conditions, and the build button (1003). It has
// no observer: its poll follows the ground's record, shows the countdown and, when the
// construction ends, gives way to the upgrade screen.
class BuildGroundLayer : public GroundScreenLayer, public BuildGroundUI {
  public:
    static inline ResourceFilename<BuildGroundLayer> RESOURCE_FILENAME{"BuildGroundLayer.csb"};
    static std::shared_ptr<BuildGroundLayer> create() { return createView<BuildGroundLayer>(); }
    // Its set-up in the module load list: the ground widget opens it through the registry.
    static void onModuleLoad();

    // The panel with and without the conditions row.
    static constexpr double kPanelWidth = 726;
    static constexpr double kTallPanelHeight = 1010;
    static constexpr double kShortPanelHeight = 820;

    static void destroyInstance();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void setupUI() override;
    void destroy7() override;

    // Cost cell i (from 1): three to a row.
    static host::Vec2 calcCostCellPosition(int i);

    host::Node* _produceItemsNode = nullptr;
    host::Node* _costItemPosNode = nullptr;
    host::Node* _conditionNode = nullptr;
    host::Node* _conditionPosNode = nullptr;

  protected:
    int groundIdx() const override { return _groundIdx; }
    const BuildLevelSheet& speedUpRow(const BuildingData& record) const override;
    void sendBuildRequest() override;

  private:
    void fillOutputs(const BuildLevelSheet& row);
    // Each returns whether something is short and the build blocked.
    bool fillCosts(const BuildLevelSheet& row);
    bool fillConditions(const BuildLevelSheet& row, int& cellCount);
    std::shared_ptr<UpgradePeriodItemCell> addConditionCell(int cellType, int id, int index);
    void sizePanel(bool withConditions);
};

}  // namespace harbor
