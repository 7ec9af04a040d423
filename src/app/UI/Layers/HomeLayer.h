#pragma once
#include <memory>

#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
}  // namespace host

namespace harbor {

// The union tab's page for a player in no union: the adviser girl with the two ways in, founding
// a union and joining one, each a popup over the page. One page at a time.
class HomeLayer : public baseLayer, public LiveInstance<HomeLayer> {
  public:
    static inline ResourceFilename<HomeLayer> RESOURCE_FILENAME{"HomeLayer.csb"};
    static std::shared_ptr<HomeLayer> create() { return createView<HomeLayer>(); }
    // Its set-up in the module load list: the main scene's union tab opens it by name.
    static void onModuleLoad();

    // Forgets the open page; one must be open.
    static void destroyInstance();
    // Removes the page and forgets it; it must be the open one.
    void destroy7();

    void onCreate() override;
    void onCleanup() override;
    // The lobby shows nothing that changes.
    void refreshUI() {}

    host::Sprite* _bgSprite2 = nullptr;
    host::Sprite* _girlSprite = nullptr;
    host::Button* _createHomeButton = nullptr;
    host::Button* _joinHomeButton = nullptr;
};

}  // namespace harbor
