#pragma once
#include <functional>
#include <string_view>

#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

struct MyFriend;

// What the rows of the three friend lists share: the name with the mark after it, the level, the
// round default head, and buttons that let touches through to the list, so that a drag starting
// on a button scrolls it and presses nothing.
class FriendRow : public baseLayer {
  public:
    // Names are typed by players: a longer one is shrunk to this width, and the mark follows it.
    static constexpr double kNameMaxWidth = 230;

    host::Text* _nameText = nullptr;
    host::Text* _levelText = nullptr;
    host::Sprite* _sexSpr = nullptr;
    host::Node* _iconNode = nullptr;

  protected:
    // Binds the shared nodes and puts the head in; the row's own onCreate calls it first.
    void bindRow();
    void showPlayer(const MyFriend& player, std::string_view levelPrefix);
    // `action` runs when a touch on `button` ends as a tap, after the click sound when `sound`.
    void onRowButton(host::Button& button, bool sound, std::function<void()> action);

  private:
    TapMoveWatch _tapWatch;
};

}  // namespace harbor
