#pragma once
#include <map>
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/GridTable.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
}  // namespace host

namespace harbor {


// The equipment picker: the pieces in the bag that fit one slot type, four a row, for one
// adviser. A tap on an entry puts that piece on and closes the picker (the entry's slot cell does
// it); the close button closes it without a choice. Touches never reach what lies beneath, and a
// tap beside the panel does not close it.
class PopChooseEquipmentLayer : public baseLayer {
  public:
    static inline ResourceFilename<PopChooseEquipmentLayer> RESOURCE_FILENAME{"PopChooseEquipmentLayer.csb"};
    static std::shared_ptr<PopChooseEquipmentLayer> create() { return createView<PopChooseEquipmentLayer>(); }

    static constexpr int Max_Count_In_line = 4;

    void onCreate() override;
    void onEnter() override;

    // Lists the bag's pieces of that slot type with a count above 0, in ascending item id, for
    // the adviser `adviserGuid`. Before the picker is presented.
    void setEquipmentData(int equipmentType, int adviserGuid);

    int _adviserId = 0;
    std::map<int, double> _itemMap;
    std::vector<int> _allItemTab;

    host::Button* _closeButton = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Node* _tableViewNode = nullptr;
    std::unique_ptr<GridTable<CellEquipment>> _tableView;

  private:
    void fillEntry(CellEquipment& entry, size_t n);
};

}  // namespace harbor
