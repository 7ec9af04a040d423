#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace testing_world {

// Builders of the server messages tests send most. Each starts from a valid message and takes
// changes; json() gives the object itself for anything the setters do not cover (a null block, a
// wrong type).

// The 1001 reply with a minimal valid login snapshot: period 1, every block present and empty.
class LoginSnapshotBuilder {
  public:
    LoginSnapshotBuilder();
    // The snapshot of our sample data: a player in period 1 of the packaged tables with a bit of
    // everything (buildings finished, upgrading and being built, advisers, techs, shop records,
    // quests, achievements, pending union applications).
    static LoginSnapshotBuilder sample();

    LoginSnapshotBuilder& user(int64_t userId, const std::string& nickName);
    LoginSnapshotBuilder& period(int period);
    // "GIM": a held item under its kind, a production per 5 seconds, an obtained total.
    LoginSnapshotBuilder& item(int kind, int itemId, double count);
    LoginSnapshotBuilder& produce(int itemId, double amount);
    LoginSnapshotBuilder& obtained(int itemId, double amount);

    // The whole reply; its "userdata" is the snapshot.
    nlohmann::ordered_json& json() { return reply_; }
    nlohmann::ordered_json& userdata() { return reply_["userdata"]; }
    std::string text() const { return reply_.dump(); }

  private:
    nlohmann::ordered_json reply_;
};

// A 3333 bag change push caused by `act`, with the push envelope and no blocks until added.
class BagChangeBuilder {
  public:
    explicit BagChangeBuilder(int act);

    BagChangeBuilder& gain(int itemId, double count);                  // "RE"
    BagChangeBuilder& consume(int itemId, double count);               // "CO"
    BagChangeBuilder& finalCount(int kind, int itemId, double count);  // "GI"
    BagChangeBuilder& produce(int itemId, double amount);              // "PD"
    // Any block set as given: null, a wrong type, entries the setters cannot write.
    BagChangeBuilder& block(const std::string& key, nlohmann::ordered_json value);

    nlohmann::ordered_json& json() { return push_; }
    std::string text() const { return push_.dump(); }

  private:
    nlohmann::ordered_json push_;
};

}  // namespace testing_world
