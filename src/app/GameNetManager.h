#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace harbor {

// The only road to the game server: one method per action, each writing one request (its own
// fields in order, then "ActionId") and handing it to the host. Keeps no state and expects no
// answer; replies come back to the observers of the same action id.
//
// Whole-number arguments are 64-bit so that a value the 32-bit wire cannot carry is refused with
// a log line, and nothing sent, instead of wrapping into another id. Guid lists go out as the JSON
// text of an array ("[12,40]").
class GameNetManager {
  public:
    static GameNetManager* getInstance();
    static void destroyInstance();

    // City, buildings and resources.
    void requestSyncResource();
    void requestBuildBuilding(int64_t groundIdx);
    void requestUpgradeBuilding(int64_t groundIdx);
    void requestMergeGround(int64_t groundIdx, int64_t step);
    void requestGetWorkingTechCD();
    void requestGetClickFetchInfo();
    void requestClickFetchResource(int64_t groundIdx, int64_t count);
    void requestUpgradePeriod();
    void requestEmployWorker(int64_t buildingIdx, int64_t count);
    void requestAccBuildBuildingByMoney(int64_t position);
    void requestEventReward(int64_t eventId, int64_t optionId);

    // Tech, quests and achievements.
    void requestStudyTech(int64_t id);
    void requestUpSpeedStudyTech(int64_t techId);
    void requestGetMainQuestReward(int64_t stepIdx);
    void requestGetQuestReward(int64_t taskId, int64_t stepIdx);
    void requestGetAchievedReward(int64_t achievedId, int64_t stepIdx);

    // Advisers and equipment.
    void requestUpgradeAdviserSkill(int64_t guid);
    void requestUpgradeAdviser(int64_t guid);
    void requestUpgradeAdviserTitle(int64_t guid, const std::vector<int64_t>& guidArray);
    void requestComposeAdviser(int64_t itemId, int64_t composeCount);
    void requestRecruitAdviser(int64_t optainId, int64_t count);
    void requestEmployAdviser(int64_t buildingIdx, const std::vector<int64_t>& guidTab);
    void requestDecomposeAdviser(const std::vector<int64_t>& guidTab);
    void requestComposeEquipment(int64_t itemId, int64_t itemCount);
    void requestPutOnEquipment(int64_t guid, int64_t itemId);
    void requestTakeOffEquipment(int64_t guid, int64_t itemId);
    void requestTakeOffAllEquipment(int64_t guid);
    void requestPutOnAllEquipment(int64_t guid);

    // Items, shops and market.
    void requestSellItem(int64_t itemId, int64_t count);
    void requestBuyShopItem(int64_t shopId, int64_t count);
    void requestRmbRecharge(int64_t shopId);
    void requestGetMarketGoodsList(int64_t type);
    void requestRefreshMarketGoods(int64_t type);
    void requestGetItem_GM(int64_t itemId, int64_t itemCount);

    // Mail.
    void requestGetMailList();
    void requestOpenMail(int64_t mailId);
    void requestGetMailReward(int64_t mailId);
    void requestDeleteMail(int64_t mailId);
    void requestDeleteAllOpenMail();
    void requestGetAllMailReward();

    // Friends.
    void requestMyFriendsList();
    void requestApplyFriendsList();
    void requestRecommondFriendsList();
    void requestAddFriend(int64_t friendId);
    void requestAgreeAddFriend(int64_t friendId);
    void requestRefuseAddFriend(int64_t friendId);
    void requestExtraFindFriend(int64_t friendId);
    void requestDeleteMyFriend(int64_t friendId);
    void requestSendHeart(int64_t friendId);
    void requestGetHeart(int64_t friendId);
    void requestGetAndSendAllHeart();

    // Union.
    void requestCreateUnion(const std::string& name, const std::string& des, int64_t flagId,
                            int64_t periodLimit);
    void requestGetUnionInfo(int64_t unionId);
    void requesChangeUnionInfo(int64_t unionId, const std::string& des, int64_t limitLevel);
    void requestGetUnionList();
    void requestJoinInUnion(int64_t unionId);
    void requestCancleJoinInUnion(int64_t unionId);
    void requestLeaveUnion(int64_t unionId);
    void requestDissolutionUnion(int64_t unionId);
    void requestAgreeOtherJoinInUnion(int64_t unionId, int64_t playerId);
    void requestRefuseOtherJoinInUnion(int64_t unionId, int64_t playerId);
    void requestChangeProfessionInUnion(int64_t unionId, int64_t playerId, int64_t position);
    void requestKickMemberInUnion(int64_t unionId, int64_t playerId);
    void requestExactFindUnion(int64_t unionId);
    void requestUnionSignIn();
    void requestUnionDonate(int64_t itemId);
    void unionInvestProject(int64_t projectId);
    void requestGetRedPackageList();
    void requestGetRedPackagePlayersList(int64_t redGuid);
    void requestOpenPackagePlayers(int64_t redGuid);

    // Chat.
    void requestGetChatPublic();
    void requestChatPublic(const std::string& message);
    void requestGetChatUnion(int64_t unionId);
    void requestChatUnion(const std::string& message, int64_t unionId);
    void requestGetChatFriend();
    void requestSendChatFriend(const std::string& message, int64_t friendId);
    void requestGetChatRecruit();
    void requestChatRecruit(const std::string& message);

  private:
    GameNetManager() = default;

    struct Field {
        const char* key;
        bool isText;
        int64_t number;
        std::string text;
    };
    static Field int32(const char* key, int64_t value) { return {key, false, value, {}}; }
    static Field text(const char* key, std::string value) { return {key, true, 0, std::move(value)}; }
    static Field guidList(const char* key, const std::vector<int64_t>& guids);
    static Field numberText(const char* key, int64_t value) { return text(key, std::to_string(value)); }

    // Checks every Int32 field, then writes the fields, "ActionId" last, and asks the host to send.
    void send(const char* method, int actionId, std::initializer_list<Field> fields);
};

}  // namespace harbor
