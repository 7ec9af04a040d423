#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/UI/Adviser/PopChooseAdviserUI.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class TableView;
}  // namespace host

namespace harbor {

class BuildingData;
class CellEquipment;

// The station chooser of one building: a slot per place with the heads chosen so far, and every
// owned adviser as a card, the most useful for this building first. Tapping cards chooses and
// unchooses them, a slot drops its choice; confirm sends the whole new list (1023), remove-all an
// empty one, and either closes the chooser at once. Touches never reach what lies beneath.
class PopChooseAdviserLayer : public baseLayer, public PopChooseAdviserUI, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<PopChooseAdviserLayer> RESOURCE_FILENAME{"PopChooseAdviserLayer.csb"};
    static std::shared_ptr<PopChooseAdviserLayer> create() { return createView<PopChooseAdviserLayer>(); }
    static PopChooseAdviserLayer* getInstance() {
        return dynamic_cast<PopChooseAdviserLayer*>(PopChooseAdviserUI::getInstance());
    }

    static constexpr int Max_Count_In_line = 3;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Before the chooser is presented.
    void setBuildingData(const BuildingData& data);
    void refreshChooseBtn();

    bool checkChoosed(int guid) const override;
    bool addAdviserGuid(int guid) override;
    void removeAdviserGuid(int guid) override;

    int _groundIdx = 0;
    int _industryType = 0;
    int _maxNum = 0;
    std::vector<int64_t> _chooseGuidTab;
    std::vector<CellEquipment*> _allAddBtnTab;
    // The adviser state's own list, sorted in place.
    std::vector<int>* _adviserGuidTab = nullptr;

    host::ImageView* _blueBgImg1 = nullptr;
    host::ImageView* _blueBgImg2 = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _addBtnPosNode = nullptr;
    host::Button* _removeAllBtn = nullptr;
    host::Button* _sureBtn = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    void createSlots();
    void sortAdvisers();
    void onAddBtnEvent(int slot);
    void sendAndClose(const std::vector<int64_t>& guids);

    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
    void fillRow(host::Node& row, ptrdiff_t idx);
};

}  // namespace harbor
