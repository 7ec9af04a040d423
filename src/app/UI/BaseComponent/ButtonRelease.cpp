/*
 * Reacts to the end of a touch alone and ignores its other stages. The sound comes first, since
 * the action may close the button's screen.
 */
#include "app/UI/BaseComponent/ButtonRelease.h"

#include "app/SoundHelper.h"
#include "host/ui/Button.h"

namespace harbor {

void onButtonRelease(host::Button& button, std::function<void()> action) {
    button.addTouchEventListener(
        [action = std::move(action)](host::Widget*, host::Widget::TouchEventType type) {
            if (type != host::Widget::TouchEventType::Ended) return;
            playButtonSound();
            action();
        });
}

}  // namespace harbor
