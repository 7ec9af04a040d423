#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"

namespace harbor {

class BuildBaseSheet;
class GroundSheet;

// The merge graph of a period reached: for every ground of the period, from the bottom up in
// ascending ground index, the old buildings that merge into its building, the arrows and the new
// building, or "新增" for a building that merges nothing. It lets touches through.
class UpgradePeriodAchievementContainer : public baseLayer {
  public:
    static inline ResourceFilename<UpgradePeriodAchievementContainer> RESOURCE_FILENAME{
        "UpgradePeriodAchievementContainer.csb"};
    static std::shared_ptr<UpgradePeriodAchievementContainer> create() {
        return createView<UpgradePeriodAchievementContainer>();
    }

    // Height of a row per merged building, and of a row without any.
    static constexpr double kRowHeight = 200;
    static constexpr double kPictureWidth = 180;
    static constexpr double kMergedX = 90;
    static constexpr double kArrowX = 330;
    static constexpr double kNewBuildingX = 570;
    // A building that merges nothing: the label, then the picture.
    static constexpr double kNewLabelX = 250;
    static constexpr double kNewAloneX = 410;
    static constexpr const char* kNewLabelFont = "res/Font/AdobeHeitiStd-Regular.ttf";
    static constexpr double kNewLabelSize = 46;

    void onCreate() override;
    // Draws the graph of `period` and sets _containerHeight.
    void initSpecLayer(int period);

    double _containerHeight = 0;

  private:
    // Draws one ground's row from `base` up; gives its height.
    double addRow(const GroundSheet& ground, double base);
    void addPicture(const BuildBaseSheet& building, const host::Vec2& at);
    void addNewLabel(const host::Vec2& at);
};

}  // namespace harbor
