#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/Request.h"
#include "support/FakeServer.h"

namespace soak {

using testing_world::ScriptedMessage;

// The player as the scripted server of a long play knows them: everything it has told the client,
// so that each message it sends is one a real server could send next (a build only on a bought
// ground, a finish push when the countdown is over, a mail opened only while listed). The table
// facts come from the client's own table managers, which must be loaded.
class ServerPlayer {
  public:
    explicit ServerPlayer(uint64_t seed);

    // The login snapshot of the player as they stand now.
    ScriptedMessage loginSnapshot();
    // Something that happens on the server at host time `now` (seconds of play): pushes, and the
    // replies to actions the player took on another device; every hour the next period, up to 3.
    // Building countdowns that ran out come first.
    std::vector<ScriptedMessage> happen(double now);
    // The answers to a request the client sent on its own.
    std::vector<ScriptedMessage> answer(const host::Request& request);

    int period() const { return period_; }

  private:
    using Json = nlohmann::ordered_json;

    struct Ground {
        int buildingId = 0;  // of the ground table, then of the server
        int mergeSteps = 0;  // of the table
        int merged = 0;
        int level = 0;
        int status = -1;
        int serverId = 0;
        int workers = 0;
        double finishAt = 0;  // while building or upgrading
        std::vector<int> advisers;
    };
    struct Adviser {
        int guid = 0;
        int adviserId = 0;
        int level = 1;
        int title = 1;
        int skill = 1;
        std::map<int, int> equipment;  // type -> item id
        int ground = 0;
    };

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class T>
    const T& oneOf(const std::vector<T>& values) {
        return values[pick(values.size())];
    }

    void learnPeriod(int period);
    static ScriptedMessage reply(int actionId, Json body);
    static ScriptedMessage push(int actionId, Json body);
    Json buildingJson(const Ground& ground) const;
    Json playerJson(int userId) const;
    Json chatJson(int userId);
    Json unionJson();
    Json countdownsBody();
    Json mailJson(int mailId);
    ScriptedMessage friendConversations();

    std::vector<ScriptedMessage> finishedBuildings(double now);
    std::vector<ScriptedMessage> bagChange();
    std::vector<ScriptedMessage> shopRecord();
    std::vector<ScriptedMessage> quests();
    std::vector<ScriptedMessage> chat();
    std::vector<ScriptedMessage> friends();
    std::vector<ScriptedMessage> mail();
    std::vector<ScriptedMessage> unionEvent();
    std::vector<ScriptedMessage> building(double now);
    std::vector<ScriptedMessage> adviser();
    std::vector<ScriptedMessage> research();
    std::vector<ScriptedMessage> periodUpgrade();

    std::mt19937_64 random_;
    int period_ = 1;
    std::map<int, Ground> grounds_;
    std::map<int, Adviser> advisers_;
    int nextGuid_ = 501;
    int nextServerId_ = 9001;
    std::set<int> techs_;
    int researching_ = 0;
    int mainQuest_ = 1;
    int unionId_ = 7001;
    std::vector<std::string> unionLog_;
    std::set<int> openedPackets_;
    std::vector<int> mails_;
    int nextMail_ = 301;
    std::vector<int> friends_ = {20002, 20003, 20004};
    double monthCard_ = 30 * 86400;

    // From the tables.
    std::vector<int> items_;                   // ids of every item the bag keeps
    std::map<int, std::vector<int>> offers_;   // shop type -> offer ids of the period
    std::map<int, int> maxLevel_;              // building id -> highest level
    std::map<int, std::vector<int>> techsOf_;  // period -> tech ids
    std::vector<int> equipment_;               // equipment item ids
    std::vector<int> adviserIds_;
    std::vector<int> recruitTypes_;
    std::vector<int> tapBuildings_;  // building ids harvested by tapping
};

}  // namespace soak
