#pragma once
#include <cstdint>
#include <memory>

#include "app/UI/Friend/FriendRow.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
}  // namespace host

namespace harbor {

// One friend of the friend list: name, level, head, and the chat and visit buttons.
class Cell_Friend : public FriendRow {
  public:
    static inline ResourceFilename<Cell_Friend> RESOURCE_FILENAME{"Cell_Friend.csb"};
    static std::shared_ptr<Cell_Friend> create() { return createView<Cell_Friend>(); }

    void onCreate() override;
    // Shows that friend; an id without a record leaves the row as it was.
    void setFriendId(int64_t friendId);

    int64_t _friendId = 0;
    host::Button* _chatBtn = nullptr;
    host::Button* _visitBtn = nullptr;

  private:
    void onChatPressed();
};

}  // namespace harbor
