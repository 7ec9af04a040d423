#pragma once
#include <map>
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/CountPicker.h"
#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class CellEquipment;

// Equipment compose: three copies of a piece and some of a cost item make one of the piece that
// follows it. The player picks how many composes to send at once; the server decides, and the
// screen is drawn again from the bag after each success.
class GiftComposeLayer : public baseLayer {
  public:
    static inline ResourceFilename<GiftComposeLayer> RESOURCE_FILENAME{"GiftComposeLayer.csb"};
    static std::shared_ptr<GiftComposeLayer> create() { return createView<GiftComposeLayer>(); }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The piece composed; the detail open at this moment is the one this screen was opened from.
    void setEquipmentId(int id);
    // Everything from the bag; closes this screen and its detail when no copy is left.
    void refreshUI();
    void refreshCostUI();
    void onSocketReceived(const MessageEvent& event);

    int _equipmentId = 1;
    double _price = 0;
    CountPicker _picker;
    // Index 0 the target, 1 to 3 the copies.
    std::map<int, std::shared_ptr<CellEquipment>> _cellTab;

    NodeArray<> _posNode;
    host::Sprite* _costItemSpr = nullptr;
    host::Text* _costText = nullptr;
    host::Button* _composeBtn = nullptr;
    host::Button* _closeButton = nullptr;

  private:
    void compose();
    void closeWithDetail();

    // Closed by reference: an information popup opened from a place may lie between the two.
    std::weak_ptr<host::Node> _detail;
};

}  // namespace harbor
