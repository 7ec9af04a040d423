#pragma once
#include <memory>

#include "app/UI/BaseComponent/SetupUIScreen.h"
#include "app/UI/Layers/ScenePanelPopup.h"

namespace host {
class Button;
class EditBox;
}  // namespace host

namespace harbor {

// The player information popup of the portrait button: a scene panel over the main scene that
// shows its layout as designed. Renaming is not offered by the server yet, so the rename button
// only reads the name box.
class PlayerInfoLayer : public ScenePanelPopup<PlayerInfoLayer>, public SetupUIScreen {
  public:
    static inline ResourceFilename<PlayerInfoLayer> RESOURCE_FILENAME{"PlayerInfoLayer.csb"};
    static std::shared_ptr<PlayerInfoLayer> create() { return createView<PlayerInfoLayer>(); }
    // Its set-up in the module load list: the portrait button opens it through the registry.
    static void onModuleLoad();

    void onCreate() override;
    // Nothing to fill: the layout shows the popup as designed.
    void setupUI() override {}

    bool _isShown = false;  // kept like the offline report's; nothing reads it
    host::EditBox* _nameEditBox = nullptr;
    host::Button* _renameButton = nullptr;
};

}  // namespace harbor
