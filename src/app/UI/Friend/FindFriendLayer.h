#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Data/MyFriend.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Friend/Cell_FindFriend.h"
#include "app/UI/Friend/FriendTable.h"
#include "host/ui/EditBoxDelegate.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class EditBox;
}  // namespace host

namespace harbor {

// Tab 2 of the friend screen: the recommended players, or the one player an exact search found,
// each with an apply button; the id field with its find button, and a refresh of the
// recommendations that locks for two seconds.
class FindFriendLayer : public baseLayer, private host::EditBoxDelegate {
  public:
    static inline ResourceFilename<FindFriendLayer> RESOURCE_FILENAME{"FindFriendLayer.csb"};
    static std::shared_ptr<FindFriendLayer> create() { return createView<FindFriendLayer>(); }

    static constexpr double kListWidth = 684;
    static constexpr double kListHeight = 760;
    static constexpr double kRowHeight = 125;
    static constexpr size_t kMaxWordBytes = 50;  // a text this long or longer is undone
    static constexpr double kRefreshLockSeconds = 2.0;

    // A player id as typed: exactly eight ASCII digits, leading zeros dropped; none otherwise.
    static std::optional<int64_t> readPlayerId(std::string_view text);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    void onSocketReceived(const MessageEvent& event);

    std::vector<MyFriend> _recommendFriendTab;
    std::string _word;  // the field's text as last accepted

    host::Button* _findBtn = nullptr;
    host::Button* _changeBtn = nullptr;
    host::Node* _editTextNode = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::EditBox* _editBox = nullptr;
    std::unique_ptr<FriendTable<Cell_FindFriend>> _tableView;

  private:
    void makeIdField();
    void onFindPressed();
    void onChangePressed();
    void onFound(const ServerMessage& reply);

    void editBoxTextChanged(host::EditBox* box, const std::string& text) override;
    void editBoxReturn(host::EditBox* box) override;
};

}  // namespace harbor
