#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/Data/StateManagerSingleton.h"
#include "app/Data/UnionConfig.h"

namespace harbor {

// The player's union: membership, details, applications, donations, investments and red packets.
// Applies the server's union replies and pushes silently; the union screens and the main scene
// read it. Runs the investment countdowns on a one-second timer once the game is entered.
class UnionManager : public StateManagerSingleton<UnionManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    ~UnionManager() override;
    // Every field back to its default; the countdown timer keeps running.
    void reset();

    int64_t getMyUnionId() const { return _myUnionId; }
    int getMyUnionProfessionLevel() const { return _myUnionProfessionLevel; }
    // None until a 1301 or 1306 reply; a screen may keep the record it was handed.
    std::shared_ptr<const UnionConfig> getMyUnionConfig() const { return _myUnionConfig; }
    // These two are nullptr without union details.
    const std::vector<UnionMemberConfig>* getMyUnionApplyerList() const;
    const std::vector<UnionLogData>* getUnionLogTable() const;
    std::optional<int> getProfessionLevelById(int64_t userId) const;
    // A time point of the host clock, not a duration: no application before it.
    double getMyRejoinCd() const { return _myRejoinTimePoint; }
    bool bHaveAppliedUnionById(int64_t unionId) const;
    // Sends the join request 1302, unless an application to that union is pending.
    void requestJoninUnion(int64_t unionId);

    bool getUnionSignInState() const { return _bSingnIn; }
    void unionSignInToday() { _bSingnIn = true; }
    void addDonateRecord(int itemId) { _donateRecordMap[itemId] = true; }
    bool getDonateRecordByItemId(int itemId) const { return _donateRecordMap.contains(itemId); }
    bool isRedPackageClaimed(int64_t ruid) const;
    // Any project with a positive id, even one run down to 0.
    bool isContainInvest() const;
    // Any project with a positive id and seconds left.
    bool isInvesting() const;

    // Takes a union object as the details; does nothing (logged) when it does not read.
    void setMyUnionData(const MessageValue& unionObject);
    // Out of the union, with the rejoin wait of the union-creation row from now.
    void leaveUnion();
    void agreeApplyerJoinUnion(int64_t userId);
    void refuseApplyerJoinUnion(int64_t userId);

    void onSocketEvent(const MessageEvent& event);

    // The login snapshot writes these directly; the investment and red-packet screens read
    // _investCDMap and _redPackageArray.
    int64_t _myUnionId = 0;  // 0: in no union
    int _myUnionProfessionLevel = 0;
    std::map<int64_t, bool> _myApplyUnionMap;  // union id -> application pending
    double _myRejoinTimePoint = 0;             // host clock seconds; 0: no wait
    std::map<int, int> _investCDMap;           // project id -> seconds left
    std::shared_ptr<UnionConfig> _myUnionConfig;
    bool _bSingnIn = false;
    std::map<int, bool> _donateRecordMap;          // donated item id -> true
    std::vector<nlohmann::json> _redPackageArray;  // the packets of the last 1318 reply, as sent
    std::vector<int64_t> _myClaimedRedPackageList;

  private:
    friend class StateManagerSingleton<UnionManager, SingletonAccess::CreatedOnFirstUse>;
    UnionManager();

    void onInvestTick();
    // 1306 for the player's union; only while the player is in one.
    void requestMyUnionInfo() const;
    void setApplicationPending(const ServerMessage& message, bool pending, const char* where);
    void onUnionDetails(const ServerMessage& message);
    void onUnionJoined(const ServerMessage& message);
    void onUnionInfoChanged(const ServerMessage& message);
    void onUnionLog(const ServerMessage& message);
    void onDonate(const ServerMessage& message);
    // The 1006 reply replaces the countdowns, the 1317 reply only names the projects it changes.
    void onInvestCountdowns(const ServerMessage& message, bool replace, const char* where);
    void onRedPackageList(const ServerMessage& message);
    void onRedPackageOpened(const ServerMessage& message);

    int _investTimer = 0;
};

}  // namespace harbor
