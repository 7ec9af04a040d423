#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Friend/Cell_Friend.h"
#include "app/UI/Friend/FriendTable.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Text;
}  // namespace host

namespace harbor {

// Tab 1 of the friend screen: one row a friend with the count over the cap, or a note without
// friends. It redraws on every friend list reply, also while hidden.
class FriendListLayer : public baseLayer {
  public:
    static inline ResourceFilename<FriendListLayer> RESOURCE_FILENAME{"FriendListLayer.csb"};
    static std::shared_ptr<FriendListLayer> create() { return createView<FriendListLayer>(); }

    static constexpr double kListWidth = 684;
    static constexpr double kListHeight = 850;
    static constexpr double kRowHeight = 130;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void refreshLayer();
    void onSocketReceived(const MessageEvent& event);

    std::optional<double> _friendLimitNum;  // read once; none without the settings row
    // The friends manager's own list of friend ids.
    const std::vector<int64_t>* _myFriendIdList = nullptr;

    host::Node* _tableViewNode = nullptr;
    host::Text* _friendNumText = nullptr;
    host::Node* _emptyNode = nullptr;
    std::unique_ptr<FriendTable<Cell_Friend>> _tableView;
};

}  // namespace harbor
