#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/UI/Layers/ScenePanelPopup.h"

namespace host {
class Button;
class ScrollView;
class Text;
}  // namespace host

namespace harbor {

// The report of what the city made while the player was away: a scene panel over the main scene,
// opened at most once per run by the first resource sync that reports more than ten minutes of
// work. The opener sets the three durations and amounts after create(), adds the report, then
// calls setupUI().
class OfflineReportLayer : public ScenePanelPopup<OfflineReportLayer> {
  public:
    static inline ResourceFilename<OfflineReportLayer> RESOURCE_FILENAME{"OfflineReportLayer.csb"};
    static std::shared_ptr<OfflineReportLayer> create() { return createView<OfflineReportLayer>(); }
    // Its set-up in the module load list: no report yet in this run; the main scene opens it
    // through the registry.
    static void onModuleLoad();

    // The grid of amounts: three cells a row.
    static constexpr double kGridWidth = 660;
    static constexpr double kRowHeight = 80;
    static constexpr double kMinGridHeight = 260;
    static constexpr double kColumnWidth = 220;
    static constexpr double kFirstColumnX = 30;

    void onCreate() override;
    void setupUI();

    // True from the first report of the run on; closing the report leaves it set.
    static inline bool _isShown = false;

    double _offlineDuration = 0;               // "PT"
    double _workDuration = 0;                  // "RT"
    std::map<std::string, double> _resources;  // "PD": item id as text -> amount

    host::Text* _offlineTimeText = nullptr;
    host::Text* _workTimeText = nullptr;
    host::ScrollView* _harvestScrollView = nullptr;

  private:
    void fillHarvestGrid();
};

}  // namespace harbor
