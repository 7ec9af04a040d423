/*
 * Builds the JSON of login replies and bag change pushes for tests. The constructors lay down a
 * message, and the setters write into its tree by key and return the builder, so calls chain and a
 * later call with the same key replaces the earlier value.
 */
#include "support/MessageBuilders.h"

#include "app/CommonDef.h"

namespace testing_world {

namespace {
using Json = nlohmann::ordered_json;

// Spelled out because a bare {} in a nested initializer does not say whether an empty object or an
// empty list is meant.
const Json kObject = Json::object();
const Json kList = Json::array();
}  // namespace

LoginSnapshotBuilder::LoginSnapshotBuilder() {
    reply_ = {{"ActionId", harbor::K_SOCKET_SHAKEHAND_GAME}, {"ret", 1}};
    // nlohmann reads a brace list whose elements are all pairs led by a string as an object, so
    // {{"MT", kList}} becomes {"MT": []}.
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

LoginSnapshotBuilder LoginSnapshotBuilder::sample() {
    LoginSnapshotBuilder builder;
    // Replaces the whole snapshot but leaves the reply's "ActionId" and "ret" from the
    // constructor. The entries refer to one another: "MG" of building "1" lists 3001, a "UNIID"
    // under "MMM", whose "EQ" holds 6101, counted in "GI" under kind 6. Change such ids together.
    builder.userdata() = nlohmann::ordered_json::parse(R"({
        "UserId": 10001,
        "NickName": "海港船长",
        "GIM": {
            "GI": {"1": {"1": 120}, "2": {"2": 5000}, "3": {"100": 40, "101": 300, "102": 20.5},
                   "4": {"201": 50, "301": 30, "411": 6}, "6": {"6101": 1}, "8": {"8001": 2}},
            "PD": {"2": 10, "100": 2, "101": 12},
            "GIT": {"1": 300, "2": 20000}
        },
        "BDM": {
            "CT": 1,
            "MB": {
                "1": {"BUID": 5001, "CID": 1, "LV": 3, "ST": 0, "MG": [3001], "WK": 2},
                "2": {"BUID": 5002, "CID": 2, "LV": 2, "ST": 2, "MG": [], "WK": 1},
                "3": {"BUID": 5003, "CID": 3, "LV": 1, "ST": 1, "MG": [], "WK": 0}
            },
            "LS": {"1": 1, "2": 2, "3": 3, "4": 1}
        },
        "TECM": {"MT": [101, 102]},
        "MMM": {"MM": [
            {"UNIID": 3002, "MID": 1003, "LV": 2, "TL": 1, "SL": 1, "EQ": {}, "IBP": 0},
            {"UNIID": 3001, "MID": 1001, "LV": 5, "TL": 2, "SL": 3, "EQ": {"1": 6101}, "IBP": 1}
        ]},
        "MSH": {"SBC": {"0": {"10101": 1, "10104": 2}, "1": {"10111": 3}}, "SRC": {"0": 1}},
        "MTM": {"GI": {"9001": 4}, "MTI": 2, "DV": {"1": 5, "3": 1}, "DR": {"1": [1], "2": []}},
        "MACH": {"AR": {"1": [1, 2], "3": [1], "4": []}},
        "MUM": {"UNID": 0, "UNL": 0, "CD": 120, "AL": [7002, 7003], "US": false, "DL": [], "RTC": []}
    })");
    return builder;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::user(int64_t userId, const std::string& nickName) {
    userdata()["UserId"] = userId;
    userdata()["NickName"] = nickName;
    return *this;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::period(int period) {
    // Only the number changes; the entries of "MB" and "LS" stay as they were.
    userdata()["BDM"]["CT"] = period;
    return *this;
}

LoginSnapshotBuilder& LoginSnapshotBuilder::item(int kind, int itemId, double count) {
    // Missing levels are created on the way: item(4, 201, 50) adds "4": {"201": 50.0}. The count
    // is a double, so it is written with a decimal point, unlike the whole numbers in sample().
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
    // The first gain turns the missing "RE" into an object. If block() has set "RE" to a list or a
    // number, the string key makes nlohmann throw.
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
    // Replaces the block whole, dropping what gain, consume, finalCount or produce wrote there
    // before.
    push_[key] = std::move(value);
    return *this;
}

}  // namespace testing_world
