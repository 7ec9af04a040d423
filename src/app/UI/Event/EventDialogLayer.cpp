/*
 * Carries a street event from the car's tap to the server's answer. The car adds the layer to the
 * scene and calls setupFromCar, which fills the text, picture and buttons from the event's config
 * rows. Pressing an option sends the reward request and turns the buttons off; the reply comes
 * through the observer added in onEnter and, on success, shows the reward, marks the car and
 * closes the dialog.
 */
#include "app/UI/Event/EventDialogLayer.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/ScrollViewButton.h"
#include "app/UI/Event/CarNode.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr int kOptionPlaces = 3;

}  // namespace

EventDialogLayer* EventDialogLayer::getInstance() {
    // The instance is stored under the interface type and cast back to this class; with no dialog
    // open the null passes through the cast.
    return dynamic_cast<EventDialogLayer*>(EventDialogUI::getInstance());
}

void EventDialogLayer::destroyInstance() {
    EventDialogLayer* dialog = getInstance();
    HARBOR_ASSERT(dialog != nullptr, "EventDialogLayer: no dialog is open");
    dialog->leaveInstance();
}

// The instance is given up before the node leaves its parent, so a car tapped from then on finds
// no open dialog. If onCleanup follows the removal, leaveInstance is called again for the same
// dialog and has to bear that.
void EventDialogLayer::destroy7() {
    destroyInstance();
    removeFromParent();
}

void EventDialogLayer::onModuleLoad() {
    ScreenRegistry::add("EventDialogLayer", [] { return create(); });
}

void EventDialogLayer::onCreate() {
    baseLayer::onCreate();
    _eventId = 0;
    _fromCar.reset();

    bindNodeArrayByName("_optionButton", _optionButton);
    bindNodeArrayByName("_optionText", _optionText);
    // All three places are required even for an event with fewer options, because setupUI reads
    // the position of each button and sets its visibility without a check of its own.
    for (int place = 1; place <= kOptionPlaces; ++place) {
        HARBOR_ASSERT(_optionButton.count(place) && _optionText.count(place),
                      "EventDialogLayer: the layout lacks option " + std::to_string(place));
    }
    _dialogSprite = bindRequiredNode<host::Sprite>("_dialogSprite");
    _dialogText = bindRequiredNode<host::Text>("_dialogText");
    _titleText = bindRequiredNode<host::Text>("_titleText");

    // The frame binds the panel, its background, close button and the close by an outside tap.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [this] { destroy7(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _blueBgImg = frame.blueBgImg;
    _closeButton = frame.closeButton;
    HARBOR_ASSERT(_touchNode && _bgImg && _blueBgImg && _closeButton,
                  "EventDialogLayer: the layout lacks a node of the popup frame");

    for (const auto& [place, button] : _optionButton) {
        // The option number is the button's tag in the layout, not its place in the array. It
        // selects the config row and goes to the server, so the tags have to agree with the places
        // that setupUI fills.
        const int optionNumber = button->getTag();
        button->addClickEventListener([this, optionNumber](host::Widget*) { onOptionPressed(optionNumber); });
    }
}

void EventDialogLayer::onEnter() {
    baseLayer::onEnter();
    // Paired with the removal in onExit, so that no reply is delivered to a dialog that has left
    // the scene.
    Net_Add_Observer(this, &EventDialogLayer::onSocketReceived, K_SOCKET_EVENT_REWARD);
    doEnterAction();
}

void EventDialogLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void EventDialogLayer::onCleanup() {
    baseLayer::onCleanup();
    // Removed by its holder rather than closed: a dialog that is gone is not open.
    leaveInstance();
}

void EventDialogLayer::setupFromCar(int eventId, CarNode* car) {
    _eventId = eventId;
    // Without a car the pointer stays empty, and markCarAnswered later finds nothing to mark.
    if (car) _fromCar = std::static_pointer_cast<CarNode>(car->shared());
    setupUI();
}

void EventDialogLayer::setupUI() {
    EventConfigManager* events = EventConfigManager::getInstance();
    HARBOR_ASSERT(events->getEventDialogSheetById(_eventId) != nullptr,
                  "EventDialogLayer: no event " + std::to_string(_eventId));
    const int n = events->getEventOptionCount(_eventId);
    // The upper bound is the number of buttons in the layout; the lower one guarantees the row of
    // option 1, which is dereferenced next.
    HARBOR_ASSERT(n >= 1 && n <= kOptionPlaces, "没处理");

    // The row of option 1 also supplies the event's text and picture; the other rows add only
    // their option captions.
    const EventDialogSheet& first = *events->getOptionSheetByEventOptionId(_eventId, 1);
    const std::string text = TLocalizedString(first._dialogString);
    HARBOR_ASSERT(!text.empty(), "EventDialogLayer: event " + std::to_string(_eventId) + " has no text");
    _dialogText->setString(text);

    // The options in use take the places of the last buttons of the layout.
    double layoutY[kOptionPlaces + 1] = {};
    // All heights are read before any button moves, since one button's new height is another's old
    // one. With two options, option 1 takes the height of place 2 and option 2 that of place 3; a
    // single option takes that of place 3.
    for (int place = 1; place <= kOptionPlaces; ++place)
        layoutY[place] = _optionButton[place]->getPositionY();
    for (int option = 1; option <= n; ++option)
        _optionButton[option]->setPositionY(layoutY[option + kOptionPlaces - n]);
    for (int option = 1; option <= kOptionPlaces; ++option) {
        _optionButton[option]->setVisible(option <= n);
        if (option > n) continue;
        _optionText[option]->setString(
            TLocalizedString(events->getOptionSheetByEventOptionId(_eventId, option)->_optionString));
    }
    _dialogSprite->setSpriteFrame(first._icon);
}

void EventDialogLayer::onOptionPressed(int optionNumber) {
    playButtonSound();
    const EventDialogSheet* row =
        EventConfigManager::getInstance()->getOptionSheetByEventOptionId(_eventId, optionNumber);
    // Stops a button whose tag matches no option of this event before anything is sent.
    HARBOR_ASSERT(row != nullptr, "EventDialogLayer: event " + std::to_string(_eventId) + " has no option " +
                                      std::to_string(optionNumber));
    GameNetManager::getInstance()->requestEventReward(row->_eventId, optionNumber);
    // One answer per dialog: the options stay off until it closes.
    for (const auto& [place, button] : _optionButton) button->setEnabled(false);
}

void EventDialogLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    if (msg.actionId() != K_SOCKET_EVENT_REWARD) return;
    // A failure shows nothing: the options stay off and the player can only close the dialog.
    if (!msg.succeeded()) return;
    // Closing comes last: destroy7 takes the dialog off its parent, and nothing of it is used
    // afterwards.
    showReward();
    markCarAnswered();
    destroy7();
}

// The popup gets only the action id, not the reply that onSocketReceived holds.
void EventDialogLayer::showReward() { CommonRewardLayer::presentDropItemsOf(K_SOCKET_EVENT_REWARD); }

void EventDialogLayer::markCarAnswered() {
    std::shared_ptr<CarNode> car = _fromCar.lock();
    if (!car || !car->getParent()) return;  // gone with a period change
    // The tap area goes together with the dot. CarNode::goNextPoint tests the dot at the end of a
    // lap, so hiding it lets the car finish the lap and then leave the map.
    car->_innerButton->setVisible(false);
    car->_remindSprite->setVisible(false);
}

}  // namespace harbor
