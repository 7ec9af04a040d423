/*
 * Gives a row its shared nodes, its player's data and its button handling. bindRow has to run
 * before the other two methods are of use, since showPlayer writes to the nodes it binds and
 * onRowButton's listeners ask the watch it installs.
 */
#include "app/UI/Friend/FriendRow.h"

#include <string>

#include "app/Data/MyFriend.h"
#include "app/SoundHelper.h"
#include "app/UI/Chat/ChatHead.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {
constexpr double kMarkGap = 5;
}  // namespace

void FriendRow::bindRow() {
    baseLayer::onCreate();
    setEnableTouch(false);
    setContentSize(getResourceNode()->getContentSize());
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _sexSpr = bindRequiredNode<host::Sprite>("_sexSpr");
    _iconNode = bindRequiredNode("_iconNode");
    addChatHead(*_iconNode);
    // A table takes its rows out and puts them back as it scrolls; the watch stays with the row.
    _tapWatch.install(this, true);
}

void FriendRow::showPlayer(const MyFriend& player, std::string_view levelPrefix) {
    _nameText->setString(player._name);
    const double width = _nameText->getAutoRenderSize().width;
    // A name 460 wide gets scale 0.5 and fills exactly 230; one of 200 keeps scale 1. The scale is
    // set every time, so a reused row loses the shrinking of its previous name.
    const double scale = width > kNameMaxWidth ? kNameMaxWidth / width : 1.0;
    _nameText->setScale(scale);
    _levelText->setString(std::string(levelPrefix) + std::to_string(player._level));
    // Uses the width as shown, after scaling: the 460 wide name puts the mark 230 + 5 past the
    // name's x.
    _sexSpr->setPositionX(_nameText->getPositionX() + width * scale + kMarkGap);
}

void FriendRow::onRowButton(host::Button& button, bool sound, std::function<void()> action) {
    button.setSwallowTouches(false);
    button.addTouchEventListener(
        [this, sound, action = std::move(action)](host::Widget*, host::Widget::TouchEventType type) {
            // A touch that moved far enough for the watch to count it is a scroll, so it makes no
            // sound either.
            if (type != host::Widget::TouchEventType::Ended || _tapWatch.isMoved()) return;
            if (sound) playButtonSound();
            action();
        });
}

}  // namespace harbor
