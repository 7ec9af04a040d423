#pragma once
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/baseLayer.h"

namespace harbor {

class UpgradePeriodItemCell;
class UpgradePeriodTitleLayer;

// The requirements of leaving the player's period, top to bottom: the main quest step, the
// buildings to bring to their highest level and the techs to research, the last two folding
// open under their headers. Filled once; the screen that makes it sets _instance. It lets
// touches through to the scroll view that holds it.
class UpgradePeriodSpecContainer : public baseLayer {
  public:
    static inline ResourceFilename<UpgradePeriodSpecContainer> RESOURCE_FILENAME{
        "UpgradePeriodSpecContainer.csb"};
    static std::shared_ptr<UpgradePeriodSpecContainer> create() {
        return createView<UpgradePeriodSpecContainer>();
    }
    static UpgradePeriodSpecContainer* getInstance() { return _instance; }

    // The grid of entry cells.
    static constexpr int kCellsPerRow = 6;
    static constexpr double kCellWidth = 100;
    static constexpr double kCellHeight = 110;
    static constexpr double kRowLeft = 30;
    // Our cell art is drawn larger than a grid slot: it is shrunk to fit one.
    static constexpr double kCellScale = 0.6;

    ~UpgradePeriodSpecContainer() override;
    void onCreate() override;

    // Makes every header and cell, marks what is met and lays the list out with both foldable
    // sections counted; gives the list's height.
    double initSpecLayer();
    // Lays the list out again, counting only the open sections; gives the list's height.
    double refreshExtendUI();

    // Where the i-th entry (from 1) of a section stands: rows of six from the section's bottom up.
    static host::Vec2 cellPosition(int i);

    static inline UpgradePeriodSpecContainer* _instance = nullptr;

    bool _isEnoughToUpgrade = true;
    double _containerHeight = 0;
    UpgradePeriodTitleLayer* _techTitle = nullptr;
    UpgradePeriodTitleLayer* _buildingTitle = nullptr;
    UpgradePeriodTitleLayer* _moneyTitle = nullptr;
    host::Node* _rootNode = nullptr;
    host::Node* _techExtendNode = nullptr;
    host::Node* _buildingExtendNode = nullptr;

  private:
    // Adds the cells of one section; gives how many are met.
    int addTechCells(const std::vector<int>& techIds);
    int addBuildingCells(const std::vector<int>& buildingIds);
    std::shared_ptr<UpgradePeriodItemCell> addCell(host::Node& holder, int cellType, int id, int i);
    UpgradePeriodTitleLayer* addTitle(int type, int met, int needed);
    // Stacks the sections from the bottom up, each foldable one counted when its flag says so.
    double layOut(bool techCounted, bool buildingCounted);
    // A counted section's cells stand from `base` up, the layout's offset kept; others are parked.
    static void placeSection(host::Node& holder, const host::Vec2& offset, bool counted, double base);

    int _techCount = 0;
    int _buildingCount = 0;
    // Where the layout puts the cell holders; the sections move them from there.
    host::Vec2 _techHolderOffset;
    host::Vec2 _buildingHolderOffset;
};

}  // namespace harbor
