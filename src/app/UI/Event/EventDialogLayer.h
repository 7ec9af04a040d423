#pragma once
#include <memory>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Event/EventDialogUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class CarNode;

// The dialog of a street event: the event's picture and text with one to three options. An
// option asks the server for the event's reward; on success the reward popup shows what came,
// the car is marked as answered and the dialog closes. A scene panel, one at a time.
class EventDialogLayer : public baseLayer, public EventDialogUI {
  public:
    static inline ResourceFilename<EventDialogLayer> RESOURCE_FILENAME{"EventDialogLayer.csb"};
    static std::shared_ptr<EventDialogLayer> create() { return createView<EventDialogLayer>(); }
    // The open dialog, or nullptr.
    static EventDialogLayer* getInstance();
    // Both assert that a dialog is open.
    static void destroyInstance();
    void destroy7();

    // Its set-up in the module load list: the cars open it through the screen registry.
    static void onModuleLoad();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onCleanup() override;

    void setupFromCar(int eventId, CarNode* car) override;
    // Fills the dialog from the rows of `_eventId`; set `_eventId` and `_fromCar` first.
    void setupUI();
    void onSocketReceived(const MessageEvent& event);

    int _eventId = 0;
    // Held weakly: a period change takes the cars off the map while the dialog stays open.
    std::weak_ptr<CarNode> _fromCar;

    NodeArray<host::Button> _optionButton;
    NodeArray<host::Text> _optionText;
    host::Sprite* _dialogSprite = nullptr;
    host::Text* _dialogText = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::Node* _touchNode = nullptr;
    host::Text* _titleText = nullptr;
    host::Button* _closeButton = nullptr;

  private:
    void onOptionPressed(int optionNumber);
    void showReward();
    void markCarAnswered();
};

}  // namespace harbor
