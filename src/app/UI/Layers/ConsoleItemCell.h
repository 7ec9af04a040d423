#pragma once
#include <memory>

#include "app/ConfigSheet/ItemSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// One item of the console's list: its icon, its name and its id. A tap fills the console's
// fields with it; a drag of the list beneath fills nothing.
class ConsoleItemCell : public baseLayer {
  public:
    static inline ResourceFilename<ConsoleItemCell> RESOURCE_FILENAME{"ConsoleItemCell.csb"};
    static std::shared_ptr<ConsoleItemCell> create() { return createView<ConsoleItemCell>(); }

    // Icons taller than this are scaled down to it.
    static constexpr double kIconHeight = 80;

    void onCreate() override;
    // Shows the record; nullptr hides the cell.
    void setItemSheet(SheetPtr<ItemSheet> sheet);

    SheetPtr<ItemSheet> _itemSheet;
    // Whether the touch moved more than 10 points.
    TapMoveWatch _isModed;

    host::Sprite* _iconSpr = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _idText = nullptr;
    host::Button* _infoBtn = nullptr;

  private:
    void onInfoClicked();
};

}  // namespace harbor
