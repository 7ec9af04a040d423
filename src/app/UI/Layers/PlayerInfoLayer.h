#pragma once
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Button;
class EditBox;
}  // namespace host

namespace harbor {

// The player information popup of the portrait button: a scene panel over the main scene that
// shows its layout as designed. Renaming is not offered by the server yet, so the rename button
// only reads the name box.
class PlayerInfoLayer : public baseLayer {
  public:
    static inline ResourceFilename<PlayerInfoLayer> RESOURCE_FILENAME{"PlayerInfoLayer.csb"};
    static std::shared_ptr<PlayerInfoLayer> create() { return createView<PlayerInfoLayer>(); }
    static PlayerInfoLayer* getInstance() { return _instance; }
    ~PlayerInfoLayer() override;
    // Its set-up in the module load list: the portrait button opens it through the registry.
    static void onModuleLoad();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    // Nothing to fill: the layout shows the popup as designed.
    void setupUI() {}
    void destroy7();
    void onSocketReceived(const MessageEvent& event);

    bool _isShown = false;  // kept like the offline report's; nothing reads it
    host::EditBox* _nameEditBox = nullptr;
    host::Button* _renameButton = nullptr;
    host::Button* _sureButton = nullptr;

  private:
    static inline PlayerInfoLayer* _instance = nullptr;
};

}  // namespace harbor
