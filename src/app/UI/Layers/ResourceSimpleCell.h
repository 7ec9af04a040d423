#pragma once
#include <memory>
#include <string>

#include "app/CommonEnum.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// An item's or a building's icon with one or two value texts, in the cost, output and
// requirement rows of the building screens. Its creator sets _itemType, then the texts and one
// refresh; it takes no taps.
class ResourceSimpleCell : public baseLayer {
  public:
    static inline ResourceFilename<ResourceSimpleCell> RESOURCE_FILENAME{"ResourceSimpleCell.csb"};
    static std::shared_ptr<ResourceSimpleCell> create() { return createView<ResourceSimpleCell>(); }

    // The width a building's picture is fitted to.
    static constexpr double kBuildingIconWidth = 60;

    void onCreate() override;

    // _itemType as an item id: its icon.
    void refreshResourceUI();
    // _itemType as a building id: its picture, 60 points wide.
    void refreshBuildingUI();
    void setValue1(const std::string& text);
    void setValue1(double value);
    // Also shows the second text, hidden until then.
    void setValue2(const std::string& text);
    void setValue2(double value);

    int _itemType = ItemType::INVALID;
    host::Sprite* _iconSprite = nullptr;
    host::Text* _valueText1 = nullptr;
    host::Text* _valueText2 = nullptr;
};

}  // namespace harbor
