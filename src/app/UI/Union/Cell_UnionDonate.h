#pragma once
#include <memory>

#include "app/ConfigSheet/UnionDonateSheet.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

class ItemCell;

// One donation option: the item, the amount asked and held, and the donate button. Touches go
// through it to the list.
class Cell_UnionDonate : public baseLayer {
  public:
    static inline ResourceFilename<Cell_UnionDonate> RESOURCE_FILENAME{"Cell_UnionDonate.csb"};
    static std::shared_ptr<Cell_UnionDonate> create() { return createView<Cell_UnionDonate>(); }

    static constexpr double kItemScale = 0.5;

    void onCreate() override;
    void setDonateSheet(const UnionDonateSheet& option);
    // The button from the donation record: given once only.
    void refreshCell();

    host::Node* _itemPosNode = nullptr;
    host::Text* _donateCountText = nullptr;
    host::Text* _myCountText = nullptr;
    host::Button* _donateBtn = nullptr;
    host::Text* _btnText = nullptr;
    ItemCell* _itemCell = nullptr;

  private:
    void onDonatePressed() const;

    int _itemId = 0;
    double _itemCount = 0;
};

}  // namespace harbor
