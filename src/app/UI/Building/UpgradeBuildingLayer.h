#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "app/UI/Building/GroundScreenLayer.h"
#include "app/UI/Building/UpgradeBuildingUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace harbor {

class BuildBaseSheet;
class CellEquipment;
class ResourceSimpleCell;
class ServerMessage;
struct MessageEvent;

// The popup over a ground whose building is finished or being upgraded: its level, its outputs
// with their bonuses and the next level's changes (a house's residents instead), the next
// level's costs and the upgrade button (1004). During an upgrade it shows the time left and the
// paid speed-up (1038); when the upgrade ends or a speed-up succeeds the ground opens again with
// the level-up effect. The building's sound loops while it is open; a tap outside closes it.
class UpgradeBuildingLayer : public GroundScreenLayer, public UpgradeBuildingUI {
  public:
    static inline ResourceFilename<UpgradeBuildingLayer> RESOURCE_FILENAME{"UpgradeBuildingLayer.csb"};
    static std::shared_ptr<UpgradeBuildingLayer> create() { return createView<UpgradeBuildingLayer>(); }
    // Its set-up in the module load list: the ground widget opens it through the registry.
    static void onModuleLoad();

    static void destroyInstance();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void setupUI() override;
    void destroy7() override;
    void playUpgradeFinishCsb() override;
    void onSocketReceived(const MessageEvent& event);

    // The number of level rows of the ground's building.
    int getMaxLevel() const;
    // The terms of the output formula (P + W) x (1 + (A + T) / 100): the workers' production and
    // the tech and adviser bonuses in percent.
    double calcWorkerProduce() const;
    double calcTechAdditionPercent() const;
    double calcAdviserAdditionPercent() const;
    // Cost cell idx (from 1): two to a row.
    static host::Vec2 calcCostCellPosition(int idx);
    // The adviser slots and the bonus line of the stationed advisers.
    void refreshAdviser();

    // The ground's record as of the last filling.
    BuildingData* _buildingData = nullptr;
    int _soundId = -1;
    // Half the height the panel lost; the outside-tap rectangle moves down by it.
    double _offsetY = 0;

    host::Node* _touchNode = nullptr;
    host::Text* _titleText = nullptr;
    host::Text* _produceTitleText = nullptr;
    host::Node* _outPutNode = nullptr;
    host::Node* _upgradeNode = nullptr;
    host::Node* _upCostNode = nullptr;
    host::Text* _maxLevelText = nullptr;

    // The worker total the next hire asks for, minus one; the record's count at each filling.
    int _chooseCount = 0;
    int _maxCount = 0;
    std::optional<double> _myAvailableEmployeeNum;
    ResourceSimpleCell* _employeeOutPut = nullptr;
    std::vector<CellEquipment*> _allAddBtnTab;
    // The panel's height as laid out.
    double _sumBgHeight = 0;

    host::Node* _employeeNode = nullptr;
    host::Button* _employBtn = nullptr;
    host::Text* _employBtnText = nullptr;
    host::Text* _chooseCountText = nullptr;
    host::Text* _availableCountText = nullptr;
    host::Node* _employeeOutPutNode = nullptr;
    host::Node* _adviserNode = nullptr;
    host::Node* _addPosNode = nullptr;
    host::Text* _propertyText = nullptr;
    host::Text* _addPropertyText = nullptr;

  protected:
    int groundIdx() const override { return _groundIdx; }
    const BuildLevelSheet& speedUpRow(const BuildingData& record) const override;
    void sendBuildRequest() override;
    void onDiamondPressed() override;
    void onCountdownView() override;

  private:
    // The ground's record, looked up anew: the registry may replace records between fillings.
    const BuildingData& record() const;
    void playBuildingSound(const BuildBaseSheet& base);
    void stopBuildingSound();
    void fillOutputs(const BuildBaseSheet& base, const BuildLevelSheet& current, const BuildLevelSheet* next);
    void fillHouse(const BuildLevelSheet& current, const BuildLevelSheet* next);
    void fillNextLevel(const BuildLevelSheet* next, int level);
    // Whether something of the next level is short.
    bool fillUpgradeCosts(const BuildLevelSheet& next);
    void disableUpgradeButton();

    // The workers and adviser sections (UpgradeBuildingStaff.cpp).
    void bindStaffNodes();
    void createStaffCells();
    // Each answers the height its section takes off the panel.
    double fillWorkers(const BuildLevelSheet& current, int outputItemId);
    double fillAdviserSlots(const BuildBaseSheet& base);
    void fitPanel(double lost);
    void onEmployPressed();
    void presentChooser();
    void onEmployReply(const ServerMessage& message);
    // The item of the last output line: the produced one, else the last upkeep, else population.
    double _adviserLaidOutY = 0;
    static int lastOutputItemId(const BuildBaseSheet& base, const BuildLevelSheet& current);
};

}  // namespace harbor
