#pragma once
#include <memory>

#include "app/CommonEnum.h"
#include "app/UI/BaseComponent/baseCell.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// One row of the resource panel: an item's icon, name, the amount held and its production per
// second. The creator sets _itemType and _idx8, then calls refreshUI(). Rows take no touch.
class ResourceDetailCell : public baseCell {
  public:
    static inline ResourceFilename<ResourceDetailCell> RESOURCE_FILENAME{"ResourceDetailCell.csb"};
    static std::shared_ptr<ResourceDetailCell> create() { return createView<ResourceDetailCell>(); }

    void onCreate() override;
    // Sets everything the row shows, so a recycled row keeps nothing of its last item.
    void refreshUI();

    int _itemType = ItemType::INVALID;
    int _idx8 = 0;

    host::ImageView* _bgSprite = nullptr;
    host::Sprite* _iconSprite = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _valueText = nullptr;
    host::Text* _speedText = nullptr;
    host::Text* _allText = nullptr;
};

}  // namespace harbor
