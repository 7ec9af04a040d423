#pragma once
#include <memory>

#include "app/LiveInstance.h"
#include "app/UI/Adviser/AdviserPhotoUI.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
}  // namespace host

namespace harbor {

// An adviser's full portrait over everything, one at a time, until a tap anywhere on it. The
// adviser detail presents it, then gives it the picture.
class AdviserPhotoLayer : public baseLayer, public AdviserPhotoUI, public LiveInstance<AdviserPhotoLayer> {
  public:
    static inline ResourceFilename<AdviserPhotoLayer> RESOURCE_FILENAME{"AdviserPhotoLayer.csb"};
    static std::shared_ptr<AdviserPhotoLayer> create() { return createView<AdviserPhotoLayer>(); }
    // Its set-up in the module load list: the adviser detail opens it by name.
    static void onModuleLoad();

    // Asserts that a portrait is open.
    static void destroyInstance();
    // Takes the portrait off the screen stack wherever it lies; it must be the open one.
    void destroy7();

    void onCreate() override;
    void onEnter() override;

    host::Button* _maskButton = nullptr;
};

}  // namespace harbor
