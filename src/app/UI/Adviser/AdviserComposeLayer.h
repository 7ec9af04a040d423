#pragma once
#include <memory>

#include "app/UI/BaseComponent/CountPicker.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// Makes advisers from fragments: the fragment's name, id and the number held, the count to make
// (up to what the fragments allow) and the compose button. The bag presents it for a fragment,
// then calls setItemId. It closes on a successful compose or by its close button.
class AdviserComposeLayer : public baseLayer {
  public:
    static inline ResourceFilename<AdviserComposeLayer> RESOURCE_FILENAME{"AdviserComposeLayer.csb"};
    static std::shared_ptr<AdviserComposeLayer> create() { return createView<AdviserComposeLayer>(); }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Fills the screen for a fragment item, which must have a compose row.
    void setItemId(int itemId);

    int _itemId = 0;
    // Its limit: the advisers the fragments held make; 0: none, and compose sends nothing.
    CountPicker _picker;

    host::Text* _nameText = nullptr;
    host::Text* _idText = nullptr;
    host::Text* _myCountText = nullptr;
    host::Button* _composeBtn = nullptr;
    host::Button* _closeButton = nullptr;
};

}  // namespace harbor
