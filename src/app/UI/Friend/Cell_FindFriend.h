#pragma once
#include <memory>

#include "app/Data/MyFriend.h"
#include "app/UI/Friend/FriendRow.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

// One player of the find page, with the button that asks the player to become a friend; the
// button shows whether that was asked in this run.
class Cell_FindFriend : public FriendRow {
  public:
    static inline ResourceFilename<Cell_FindFriend> RESOURCE_FILENAME{"Cell_FindFriend.csb"};
    static std::shared_ptr<Cell_FindFriend> create() { return createView<Cell_FindFriend>(); }

    void onCreate() override;
    void setFriendData(const MyFriend& record);

    MyFriend _data;
    host::Button* _addBtn = nullptr;
    host::Text* _btnText = nullptr;

  private:
    void showApplied(bool applied);
    void onAddPressed();
};

}  // namespace harbor
