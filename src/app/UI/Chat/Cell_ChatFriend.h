#pragma once
#include <cstdint>
#include <memory>

#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

// One friend's head in the private page's column. The page gives the head button its tag and
// its handler; the button lets touches through, so a drag that starts on it scrolls the column.
class Cell_ChatFriend : public baseLayer {
  public:
    static inline ResourceFilename<Cell_ChatFriend> RESOURCE_FILENAME{"Cell_ChatFriend.csb"};
    static std::shared_ptr<Cell_ChatFriend> create() { return createView<Cell_ChatFriend>(); }

    void onCreate() override;
    // The friend's name from the friend list; a player not in it keeps the layout's name.
    void setFriendId(int64_t friendId);

    host::Button* _headBtn = nullptr;
    host::Text* _nickNameText = nullptr;
    host::Node* _iconNode = nullptr;
    // Whether the touch on the head turned into a drag of the column.
    TapMoveWatch _tapWatch;
};

}  // namespace harbor
