#pragma once
#include <memory>

#include "app/Data/MyFriend.h"
#include "app/UI/Friend/FriendRow.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
}  // namespace host

namespace harbor {

// One player who asked to become a friend, with agree and refuse.
class Cell_ApplyFriend : public FriendRow {
  public:
    static inline ResourceFilename<Cell_ApplyFriend> RESOURCE_FILENAME{"Cell_ApplyFriend.csb"};
    static std::shared_ptr<Cell_ApplyFriend> create() { return createView<Cell_ApplyFriend>(); }

    void onCreate() override;
    void setUserData(const MyFriend& record);

    MyFriend _data;
    host::Button* _agreeBtn = nullptr;
    host::Button* _refuseBtn = nullptr;

  private:
    void onAgreePressed();
    void onRefusePressed();
};

}  // namespace harbor
