#include "support/MessageBuilders.h"

#include "app/CommonDef.h"

namespace testing_world {

namespace {
using Json = nlohmann::ordered_json;

const Json kObject = Json::object();
const Json kList = Json::array();
}  // namespace

LoginSnapshotBuilder::LoginSnapshotBuilder() {
    reply_ = {{"ActionId", harbor::K_SOCKET_SHAKEHAND_GAME}, {"ret", 1}};
    reply_["userdata"] = {
        {"UserId", 10001},
        {"NickName", "tester"},
        {"GIM", {{"GI", kObject}, {"PD", kObject}, {"GIT", kObject}}},
        {"BDM", {{"CT", 1}, {"MB", kObject}, {"LS", kObject}}},
        {"TECM", {{"MT", kList}}},
        {"MMM", {{"MM", kList}}},
        {"MSH", {{"SBC", kObject}, {"SRC", kObject}}},
        {"MTM", {{"GI", kObject}, {"MTI", 1}, {"DV", kObject}, {"DR", kObject}}},
        {"MACH", {{"AR", kObject}}},
        {"MUM",
         {{"UNID", 0}, {"UNL", 0}, {"CD", 0}, {"AL", kList}, {"US", false}, {"DL", kList}, {"RTC", kList}}},
    };
}

LoginSnapshotBuilder& LoginSnapshotBuilder::user(int64_t userId, const std::string& nickName) {
    userdata()["UserId"] = userId;
    userdata()["NickName"] = nickName;
    return *this;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::period(int period) {
    userdata()["BDM"]["CT"] = period;
    return *this;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::item(int kind, int itemId, double count) {
    userdata()["GIM"]["GI"][std::to_string(kind)][std::to_string(itemId)] = count;
    return *this;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::produce(int itemId, double amount) {
    userdata()["GIM"]["PD"][std::to_string(itemId)] = amount;
    return *this;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::obtained(int itemId, double amount) {
    userdata()["GIM"]["GIT"][std::to_string(itemId)] = amount;
    return *this;
}

BagChangeBuilder::BagChangeBuilder(int act) {
    push_ = {{"ActionId", harbor::K_SOCKET_CHANGE_BAG_ITEM},
             {"MsgId", 1},
             {"St", 0},
             {"Sid", 0},
             {"Uid", 10001},
             {"ACT", act}};
}

BagChangeBuilder& BagChangeBuilder::gain(int itemId, double count) {
    push_["RE"][std::to_string(itemId)] = count;
    return *this;
}

BagChangeBuilder& BagChangeBuilder::consume(int itemId, double count) {
    push_["CO"][std::to_string(itemId)] = count;
    return *this;
}

BagChangeBuilder& BagChangeBuilder::finalCount(int kind, int itemId, double count) {
    push_["GI"][std::to_string(kind)][std::to_string(itemId)] = count;
    return *this;
}

BagChangeBuilder& BagChangeBuilder::produce(int itemId, double amount) {
    push_["PD"][std::to_string(itemId)] = amount;
    return *this;
}

BagChangeBuilder& BagChangeBuilder::block(const std::string& key, nlohmann::ordered_json value) {
    push_[key] = std::move(value);
    return *this;
}

}  // namespace testing_world
