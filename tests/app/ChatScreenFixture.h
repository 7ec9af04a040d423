/*
 * Drives the chat screen from both sides: taps go in through the test world as a player's would,
 * and server messages are built as JSON and delivered under their action id. A test calls
 * startIn() first, then openChat(), and from then on reads the screen through chat() and page().
 * Meanwhile a listener registered at construction counts the chat notices, so a test can compare
 * the count before and after a step.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/UI/Chat/ChatFriendLayer.h"
#include "app/UI/Chat/ChatLayer.h"
#include "host/EventDispatcher.h"

namespace testing_world {

// The sample player, in union 501 unless told otherwise, with the main scene entered; the chat
// screen is opened from its chat button.
class ChatScreenFixture : public MainSceneFixture {
  protected:
    static constexpr int64_t kUnionId = 501;
    static constexpr int64_t kMyUserId = 10001;  // the sample snapshot's player

    ChatScreenFixture() {
        // The callback captures this, so the registration must not outlive the fixture; the id is
        // kept for the destructor to remove it.
        noticeListener_ = host::EventDispatcher::getInstance().addCustomEventListener(
            std::string(harbor::kChangeChatNoticeEvent), [this](const host::EventCustom&) { ++notices; });
    }
    ~ChatScreenFixture() override {
        host::EventDispatcher::getInstance().removeEventListener(noticeListener_);
    }

    // The union id is written into the snapshot before the start, so the client logs in with it. 0
    // means the player is in no union.
    void startIn(int64_t unionId) {
        auto snapshot = LoginSnapshotBuilder::sample();
        snapshot.userdata()["MUM"]["UNID"] = unionId;
        start(snapshot);
    }
    harbor::ChatLayer& openChat() {
        world.tap("_chatButton");
        harbor::ChatLayer* chat = harbor::ChatLayer::getInstance();
        // Stops the test with a readable reason; without it the return below would dereference
        // null.
        if (!chat) throw std::logic_error("the chat button opened no chat screen");
        return *chat;
    }
    // Needs an open screen: nothing checks for null here, so call it after openChat() and not once
    // the back button has closed the screen.
    static harbor::ChatLayer& chat() { return *harbor::ChatLayer::getInstance(); }
    static harbor::ChatFriendLayer& page() { return *chat()._chatFriendLayer; }

    void tapChatTab(int tag) { tapNode(*harbor::nodeAt(chat()._checkBtn, tag)); }

    // A message object of the chat pushes and lists.
    static nlohmann::json message(int64_t uid, const std::string& name, const std::string& text,
                                  int level = 7) {
        return {{"UID", uid}, {"UN", name}, {"L", level}, {"UI", 1}, {"IF", 1},
                {"VIP", 0},   {"MG", text}, {"TM", 0},    {"UL", 1}, {"UNN", "远航商会"}};
    }
    // `count` messages "m1", "m2", ... from sender 20000 + i.
    static nlohmann::json messages(int count) {
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= count; ++i)
            list.push_back(message(20000 + i, "p" + std::to_string(i), "m" + std::to_string(i)));
        return list;
    }
    // ret is 1 unless given, the value with which the union list is accepted.
    void deliverList(int actionId, const nlohmann::json& list, int ret = 1) {
        world.deliver(nlohmann::json{{"ActionId", actionId}, {"ret", ret}, {"CL", list}}.dump(), actionId);
    }
    void pushMessage(int actionId, const nlohmann::json& mg) {
        world.deliver(
            nlohmann::json{
                {"ActionId", actionId}, {"MsgId", 1}, {"St", 0}, {"Sid", 0}, {"Uid", kMyUserId}, {"MG", mg}}
                .dump(),
            actionId);
    }
    // Unlike pushMessage() this adds FID, the conversation the message is filed under; the
    // sender's id inside MG does not replace it.
    void pushFriendMessage(int64_t friendId, const nlohmann::json& mg) {
        world.deliver(nlohmann::json{{"ActionId", harbor::K_SOCKET_RECEIVED_FRIEND_MESSAGE},
                                     {"MsgId", 1},
                                     {"St", 0},
                                     {"Sid", 0},
                                     {"Uid", kMyUserId},
                                     {"FID", friendId},
                                     {"MG", mg}}
                          .dump(),
                      harbor::K_SOCKET_RECEIVED_FRIEND_MESSAGE);
    }
    void reply(int actionId, int ret) {
        world.deliver(nlohmann::json{{"ActionId", actionId}, {"ret", ret}}.dump(), actionId);
    }
    // The friend list reply: id and name of each friend.
    void friendList(const std::vector<std::pair<int64_t, std::string>>& friends) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [id, name] : friends)
            list.push_back({{"UID", id}, {"L", 3}, {"UN", name}, {"UI", 1}, {"IF", 1}, {"VIP", 0}});
        world.deliver(nlohmann::json{{"ActionId", 1202}, {"ret", 1}, {"FL", list}}.dump(), 1202);
    }

    int notices = 0;

  private:
    host::ListenerId noticeListener_ = 0;
};

}  // namespace testing_world
