#pragma once
#include <memory>
#include <vector>

#include "app/Data/MyFriend.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Friend/Cell_ApplyFriend.h"
#include "app/UI/Friend/FriendTable.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
}  // namespace host

namespace harbor {

// Tab 3 of the friend screen: the players who asked to become friends, each with agree and
// refuse, or a note when nobody asks.
class ApplyFriendLayer : public baseLayer {
  public:
    static inline ResourceFilename<ApplyFriendLayer> RESOURCE_FILENAME{"ApplyFriendLayer.csb"};
    static std::shared_ptr<ApplyFriendLayer> create() { return createView<ApplyFriendLayer>(); }

    static constexpr double kListWidth = 684;
    static constexpr double kListHeight = 760;
    static constexpr double kRowHeight = 125;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshLayer();
    void onSocketReceived(const MessageEvent& event);

    // The friends manager's applicants as of the last redraw. A refused applicant leaves the
    // manager's list at once, but the rows stay as drawn until the refusal's reply redraws them.
    std::vector<MyFriend> _applyFriendList;

    host::Node* _tableViewNode = nullptr;
    host::Node* _emptyNode = nullptr;
    host::Button* _agreeAllBtn = nullptr;
    host::Button* _refuseAllBtn = nullptr;
    std::unique_ptr<FriendTable<Cell_ApplyFriend>> _tableView;

  private:
    void onAgreeReply(const ServerMessage& reply);
};

}  // namespace harbor
