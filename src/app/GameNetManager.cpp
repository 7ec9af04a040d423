/*
 * Sends the client's requests to the server. Each request method only pairs an action id with its
 * wire fields and passes them to send, which checks the numbers, fills the shared RequestWriter
 * and tells NetManager to send. Nothing is returned to the caller, not even when a request is
 * refused. Answers arrive as messages that observers pick up by action id, as UserData does for
 * building, merging and period changes. Because the writer is shared, a request has to be filled
 * and sent in one go.
 */
#include "app/GameNetManager.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/CommonDef.h"
#include "host/Log.h"
#include "host/NetManager.h"
#include "host/RequestWriter.h"

namespace harbor {

namespace {
std::unique_ptr<GameNetManager> gInstance;
}

// A call after destroyInstance makes a fresh object, so a pointer kept from before the teardown
// must not be used again.
GameNetManager* GameNetManager::getInstance() {
    if (!gInstance) gInstance.reset(new GameNetManager());
    return gInstance.get();
}

void GameNetManager::destroyInstance() {
    gInstance.reset();
}

// Packs a list of ids into one text field as compact JSON: 101 and 102 become [101,102], and an
// empty list becomes []. Being text, the ids skip the 32-bit check in send, so 5000000000 can
// travel in a list but not in an int32 field.
GameNetManager::Field GameNetManager::guidList(const char* key, const std::vector<int64_t>& guids) {
    return text(key, nlohmann::json(guids).dump());
}

// Works in two passes, so that a field out of range stops the request before any of it is written.
// The method name serves only the log line.
void GameNetManager::send(const char* method, int actionId, std::initializer_list<Field> fields) {
    // A refused request leaves the writer as it was, since this pass runs before the reset. For
    // example 2147483647 passes, while 2147483648 is logged and nothing is sent.
    for (const Field& f : fields) {
        if (!f.isText && (f.number < INT32_MIN || f.number > INT32_MAX)) {
            host::log(std::string("GameNetManager:") + method + " refused: " + f.key + " = " +
                      std::to_string(f.number) + " does not fit a signed 32-bit field");
            return;
        }
    }
    // Has to come before the first field is written, so that values of an earlier request do not
    // mix with this one.
    host::RequestWriter::resetData();
    auto* writer = host::RequestWriter::getInstance();
    for (const Field& f : fields) {
        // The cast for numbers cannot change the value, because the first pass has already refused
        // those outside the 32-bit range.
        if (f.isText)
            writer->writeString(f.key, f.text);
        else
            writer->writeInt32(f.key, static_cast<int32_t>(f.number));
    }
    // Follows the fields, which go out in list order. For a request with an empty list this is the
    // only value written here.
    writer->writeInt32("ActionId", actionId);
    // Takes no argument: what is sent depends on the writer having just been filled.
    host::NetManager::getInstance()->requestSendData();
}

// City, buildings and resources.

void GameNetManager::requestSyncResource() {
    send("requestSyncResource", K_SOCKET_SYNC_RESOURCE, {});
}

// No record changes here. UserData::onSocketBuildBuilding updates the ground when the reply
// succeeds, and for this action it accepts only a building of level 1.
void GameNetManager::requestBuildBuilding(int64_t groundIdx) {
    send("requestBuildBuilding", K_SOCKET_BUILD_BUILDING, {int32("POS", groundIdx)});
}

// The reply reaches the same handler as a new building and is told apart by the action id. Here
// the level must be above 1, so a reply with level 1 is logged and skipped.
void GameNetManager::requestUpgradeBuilding(int64_t groundIdx) {
    send("requestUpgradeBuilding", K_SOCKET_UPGRADE_BUILDING, {int32("POS", groundIdx)});
}

// The step is not compared with the ground here. On the reply, UserData accepts 0 up to the
// record's getMaxMergeIdx and skips anything else.
void GameNetManager::requestMergeGround(int64_t groundIdx, int64_t step) {
    send("requestMergeGround", K_SOCKET_MERGE_GROUND, {int32("POS", groundIdx), int32("STEP", step)});
}

// UserData sends this once a login snapshot has been applied, directly followed by
// requestGetClickFetchInfo.
void GameNetManager::requestGetWorkingTechCD() {
    send("requestGetWorkingTechCD", K_SOCKET_GET_WORKING_TECH_BUILDING, {});
}

void GameNetManager::requestGetClickFetchInfo() {
    send("requestGetClickFetchInfo", K_SOCKET_GET_CLICK_FETCH_INFO, {});
}

// The ground is named by POS, but UserData matches the pool counts in the reply by building sheet
// index and applies them whatever the result code says.
void GameNetManager::requestClickFetchResource(int64_t groundIdx, int64_t count) {
    send("requestClickFetchResource", K_SOCKET_CLICK_FETCH, {int32("POS", groundIdx), int32("NUM", count)});
}

// Names no target period. The reply gives it in CT, and UserData then replaces the whole
// production and sets up the grounds of that period.
void GameNetManager::requestUpgradePeriod() {
    send("requestUpgradePeriod", K_SOCKET_UPGRADE_PERIOD, {});
}

// The building index travels under POS, the key that holds the ground index in the building
// requests above.
void GameNetManager::requestEmployWorker(int64_t buildingIdx, int64_t count) {
    send("requestEmployWorker", K_SOCKET_EMPLOY_WORKER, {int32("POS", buildingIdx), int32("NUM", count)});
}

void GameNetManager::requestAccBuildBuildingByMoney(int64_t position) {
    send("requestAccBuildBuildingByMoney", K_SOCKET_ACC_BUILD_BUILDING_BY_MONEY, {int32("POS", position)});
}

void GameNetManager::requestEventReward(int64_t eventId, int64_t optionId) {
    send("requestEventReward", K_SOCKET_EVENT_REWARD, {int32("EID", eventId), int32("CI", optionId)});
}

// Tech, quests and achievements.

void GameNetManager::requestStudyTech(int64_t id) {
    send("requestStudyTech", K_SOCKET_STUDY_TECH, {int32("TCID", id)});
}

void GameNetManager::requestUpSpeedStudyTech(int64_t techId) {
    send("requestUpSpeedStudyTech", K_SOCKET_UPSPEED_TECH_STUDY, {int32("TCID", techId)});
}

// Sends the step alone, whereas the quest and achievement rewards below also need an id.
void GameNetManager::requestGetMainQuestReward(int64_t stepIdx) {
    send("requestGetMainQuestReward", K_SOCKET_GET_MAIN_QUEST_REWARD, {int32("STP", stepIdx)});
}

void GameNetManager::requestGetQuestReward(int64_t taskId, int64_t stepIdx) {
    send("requestGetQuestReward", K_SOCKET_REQUEST_GET_QUEST_REWARD,
         {int32("TID", taskId), int32("STP", stepIdx)});
}

void GameNetManager::requestGetAchievedReward(int64_t achievedId, int64_t stepIdx) {
    send("requestGetAchievedReward", K_SOCKET_REQUEST_GET_ACHIEVED_REWARD,
         {int32("AID", achievedId), int32("STP", stepIdx)});
}

// Advisers and equipment.

void GameNetManager::requestUpgradeAdviserSkill(int64_t guid) {
    send("requestUpgradeAdviserSkill", K_SOCKET_UPGRADE_ADVISER_SKILL, {int32("UNIID", guid)});
}

void GameNetManager::requestUpgradeAdviser(int64_t guid) {
    send("requestUpgradeAdviser", K_SOCKET_UPGRADE_ADVISER, {int32("UNIID", guid)});
}

// The two parts travel in different forms: guid 7 with guidArray 8 and 9 gives the number 7 under
// UNIID and the text [8,9] under ML. Only guid can make send refuse the request.
void GameNetManager::requestUpgradeAdviserTitle(int64_t guid, const std::vector<int64_t>& guidArray) {
    send("requestUpgradeAdviserTitle", K_SOCKET_UPGRADE_ADVISER_TITLE,
         {int32("UNIID", guid), guidList("ML", guidArray)});
}

void GameNetManager::requestComposeAdviser(int64_t itemId, int64_t composeCount) {
    send("requestComposeAdviser", K_SOCKET_COMPOSE_ADVISER,
         {int32("GI", itemId), int32("NUM", composeCount)});
}

void GameNetManager::requestRecruitAdviser(int64_t optainId, int64_t count) {
    send("requestRecruitAdviser", K_SOCKET_RECRUIT_ADVISER, {int32("DT", optainId), int32("DC", count)});
}

// UNIID holds a JSON list here, not the single number that the upgrade and equipment requests put
// under the same key. An empty guidTab is still sent, as [].
void GameNetManager::requestEmployAdviser(int64_t buildingIdx, const std::vector<int64_t>& guidTab) {
    send("requestEmployAdviser", K_SOCKET_EMPLOY_ADVISER,
         {int32("POS", buildingIdx), guidList("UNIID", guidTab)});
}

void GameNetManager::requestDecomposeAdviser(const std::vector<int64_t>& guidTab) {
    send("requestDecomposeAdviser", K_SOCKET_DECOMPOSE_ADVISER, {guidList("UNIID", guidTab)});
}

void GameNetManager::requestComposeEquipment(int64_t itemId, int64_t itemCount) {
    send("requestComposeEquipment", K_SOCKET_COMPOSE_EQUIPMENT,
         {int32("EQPID", itemId), int32("NUM", itemCount)});
}

void GameNetManager::requestPutOnEquipment(int64_t guid, int64_t itemId) {
    send("requestPutOnEquipment", K_SOCKET_PUT_ON_EQUIPMENT, {int32("UNIID", guid), int32("EQPID", itemId)});
}

void GameNetManager::requestTakeOffEquipment(int64_t guid, int64_t itemId) {
    send("requestTakeOffEquipment", K_SOCKET_TAKE_OFF_EQUIPMENT,
         {int32("UNIID", guid), int32("EQPID", itemId)});
}

void GameNetManager::requestTakeOffAllEquipment(int64_t guid) {
    send("requestTakeOffAllEquipment", K_SOCKET_TAKE_OFF_ALL_EQUIPMENT, {int32("UNIID", guid)});
}

void GameNetManager::requestPutOnAllEquipment(int64_t guid) {
    send("requestPutOnAllEquipment", K_SOCKET_PUT_ON_ALL_EQUIPMENT, {int32("UNIID", guid)});
}

// Items, shops and market.

void GameNetManager::requestSellItem(int64_t itemId, int64_t count) {
    send("requestSellItem", K_SOCKET_SELL_ITEM, {int32("IID", itemId), int32("NUM", count)});
}

void GameNetManager::requestBuyShopItem(int64_t shopId, int64_t count) {
    send("requestBuyShopItem", K_SOCKET_SHOP_BUY, {int32("SPID", shopId), int32("NUM", count)});
}

// The shop id goes under SHID here but under SPID in requestBuyShopItem, so the keys cannot be
// swapped.
void GameNetManager::requestRmbRecharge(int64_t shopId) {
    send("requestRmbRecharge", K_SOCKET_RECHARGE_SHOP, {int32("SHID", shopId)});
}

// STP carries the market type here; in the quest and achievement requests the same key is a step
// index.
void GameNetManager::requestGetMarketGoodsList(int64_t type) {
    send("requestGetMarketGoodsList", K_SOCKET_GET_MARKET_GOODS_LIST, {int32("STP", type)});
}

void GameNetManager::requestRefreshMarketGoods(int64_t type) {
    send("requestRefreshMarketGoods", K_SOCKET_REFRESH_MARKET_GOODS, {int32("STP", type)});
}

// Has the same two keys as requestSellItem, so the action id alone tells the requests apart.
void GameNetManager::requestGetItem_GM(int64_t itemId, int64_t itemCount) {
    send("requestGetItem_GM", K_SOCKET_GET_SHOPITEM, {int32("IID", itemId), int32("NUM", itemCount)});
}

// Mail.

void GameNetManager::requestGetMailList() {
    send("requestGetMailList", K_SOCKET_GET_MAIL_LIST, {});
}

void GameNetManager::requestOpenMail(int64_t mailId) {
    send("requestOpenMail", K_SOCKET_OPEN_MAIL, {int32("MID", mailId)});
}

void GameNetManager::requestGetMailReward(int64_t mailId) {
    send("requestGetMailReward", K_SOCKET_GET_MAIL_REWARD, {int32("MID", mailId)});
}

void GameNetManager::requestDeleteMail(int64_t mailId) {
    send("requestDeleteMail", K_SOCKET_DELETE_MAIL, {int32("MID", mailId)});
}

// Names no mail, so the choice of mails is left to the receiver.
void GameNetManager::requestDeleteAllOpenMail() {
    send("requestDeleteAllOpenMail", K_SOCKET_DELETE_ALL_OPEN_MAIL, {});
}

void GameNetManager::requestGetAllMailReward() {
    send("requestGetAllMailReward", K_SOCKET_GET_ALL_MAIL_REWARD, {});
}

// Friends.

void GameNetManager::requestMyFriendsList() {
    send("requestMyFriendsList", K_SOCKET_REQUEST_GET_FRIENDS_LIST, {});
}

void GameNetManager::requestApplyFriendsList() {
    send("requestApplyFriendsList", K_SOCKET_REQUEST_GET_APPLY_LIST, {});
}

void GameNetManager::requestRecommondFriendsList() {
    send("requestRecommondFriendsList", K_SOCKET_GET_RECOMMENT_LIST, {});
}

// This and the other requests about a single friend send the player under FUID and differ only in
// the action id. Friend chat uses FID instead.
void GameNetManager::requestAddFriend(int64_t friendId) {
    send("requestAddFriend", K_SOCKET_REQUEST_ADD_FRIEND, {int32("FUID", friendId)});
}

void GameNetManager::requestAgreeAddFriend(int64_t friendId) {
    send("requestAgreeAddFriend", K_SOCKET_REQUEST_AGREE_ADD_FRIEND, {int32("FUID", friendId)});
}

void GameNetManager::requestRefuseAddFriend(int64_t friendId) {
    send("requestRefuseAddFriend", K_SOCKET_REQUEST_REFUSE_ADD_FRIEND, {int32("FUID", friendId)});
}

void GameNetManager::requestExtraFindFriend(int64_t friendId) {
    send("requestExtraFindFriend", K_SOCKET_EXACT_FIND_FRIEND, {int32("FUID", friendId)});
}

void GameNetManager::requestDeleteMyFriend(int64_t friendId) {
    send("requestDeleteMyFriend", K_SOCKET_REQUEST_DELETE_FRIEND, {int32("FUID", friendId)});
}

void GameNetManager::requestSendHeart(int64_t friendId) {
    send("requestSendHeart", K_SOCKET_SEND_FRIEND_HEART, {int32("FUID", friendId)});
}

void GameNetManager::requestGetHeart(int64_t friendId) {
    send("requestGetHeart", K_SOCKET_GET_FRIEND_HEART, {int32("FUID", friendId)});
}

void GameNetManager::requestGetAndSendAllHeart() {
    send("requestGetAndSendAllHeart", K_SOCKET_SEND_AND_GET_ALL_HEART, {});
}

// Union.

void GameNetManager::requestCreateUnion(const std::string& name, const std::string& des, int64_t flagId,
                                        int64_t periodLimit) {
    // UnionRecommendConfig::read uses these same keys for the same values, LL being the period a
    // player needs to join. Only the flag and the limit can make send refuse.
    send("requestCreateUnion", K_SOCKET_UNION_CREATE,
         {text("UN", name), text("DES", des), int32("FID", flagId), int32("LL", periodLimit)});
}

// UnionRecommendConfig holds union ids in 64 bits, but the id must fit 32 bits here; a larger one
// is logged and no request goes out.
void GameNetManager::requestGetUnionInfo(int64_t unionId) {
    send("requestGetUnionInfo", K_SOCKET_UNION_GET_INFO, {int32("UNID", unionId)});
}

// The notice and the join limit are both part of the request, so a caller that changes one also
// has to supply the other.
void GameNetManager::requesChangeUnionInfo(int64_t unionId, const std::string& des, int64_t limitLevel) {
    send("requesChangeUnionInfo", K_SOCKET_UNION_CHANGE_INFO,
         {int32("UNID", unionId), text("DES", des), int32("LL", limitLevel)});
}

void GameNetManager::requestGetUnionList() {
    send("requestGetUnionList", K_SOCKET_GET_UNION_LIST, {});
}

void GameNetManager::requestJoinInUnion(int64_t unionId) {
    send("requestJoinInUnion", K_SOCKET_UNION_JOIN_IN, {int32("UNID", unionId)});
}

void GameNetManager::requestCancleJoinInUnion(int64_t unionId) {
    send("requestCancleJoinInUnion", K_SOCKET_UNION_CANCLE_JOIN_REQUEST, {int32("UNID", unionId)});
}

void GameNetManager::requestLeaveUnion(int64_t unionId) {
    send("requestLeaveUnion", K_SOCKET_UNION_LEAVE, {int32("UNID", unionId)});
}

void GameNetManager::requestDissolutionUnion(int64_t unionId) {
    send("requestDissolutionUnion", K_SOCKET_UNION_DISSOLUTION, {int32("UNID", unionId)});
}

// The player goes under APID here and in the refusal below, while changing a profession and
// kicking a member use USID.
void GameNetManager::requestAgreeOtherJoinInUnion(int64_t unionId, int64_t playerId) {
    send("requestAgreeOtherJoinInUnion", K_SOCKET_BE_AGREED_JOIN_UNION,
         {int32("UNID", unionId), int32("APID", playerId)});
}

void GameNetManager::requestRefuseOtherJoinInUnion(int64_t unionId, int64_t playerId) {
    send("requestRefuseOtherJoinInUnion", K_SOCKET_UNION_REFUSE_JOIN_REQUEST,
         {int32("UNID", unionId), int32("APID", playerId)});
}

// ML is a plain number here, whereas requestUpgradeAdviserTitle sends a list of ids under that
// key.
void GameNetManager::requestChangeProfessionInUnion(int64_t unionId, int64_t playerId, int64_t position) {
    send("requestChangeProfessionInUnion", K_SOCKET_UNION_CHANGE_PROFESSION,
         {int32("UNID", unionId), int32("USID", playerId), int32("ML", position)});
}

void GameNetManager::requestKickMemberInUnion(int64_t unionId, int64_t playerId) {
    send("requestKickMemberInUnion", K_SOCKET_UNION_KICK_MEMBER,
         {int32("UNID", unionId), int32("USID", playerId)});
}

void GameNetManager::requestExactFindUnion(int64_t unionId) {
    send("requestExactFindUnion", K_SOCKET_EXACT_FIND_UNION, {int32("UNID", unionId)});
}

void GameNetManager::requestUnionSignIn() {
    send("requestUnionSignIn", K_SOCKET_UNION_SIGNIN, {});
}

void GameNetManager::requestUnionDonate(int64_t itemId) {
    send("requestUnionDonate", K_SOCKET_UNION_DONATE, {int32("DID", itemId)});
}

// The id is built with numberText, unlike IID in requestSellItem, which uses int32. Keep that
// difference when adding a similar request.
void GameNetManager::unionInvestProject(int64_t projectId) {
    send("unionInvestProject", K_SOCKET_UNION_INVEST, {numberText("IID", projectId)});
}

void GameNetManager::requestGetRedPackageList() {
    send("requestGetRedPackageList", K_SOCKET_REQ_RED_PACKAGE_LIST, {});
}

void GameNetManager::requestGetRedPackagePlayersList(int64_t redGuid) {
    send("requestGetRedPackagePlayersList", K_SOCKET_REQ_RED_PACKAGE_PLAYERS_LIST, {int32("RUID", redGuid)});
}

void GameNetManager::requestOpenPackagePlayers(int64_t redGuid) {
    send("requestOpenPackagePlayers", K_SOCKET_OPEN_RED_PACKAGE, {int32("RUID", redGuid)});
}

// Chat.

void GameNetManager::requestGetChatPublic() {
    send("requestGetChatPublic", K_SOCKET_GET_PUBLIC_CHAT_LIST, {});
}

void GameNetManager::requestChatPublic(const std::string& message) {
    send("requestChatPublic", K_SOCKET_SEND_PUBLIC_CHAT, {text("W", message)});
}

// UNID is built with numberText here but with int32 in requestChatUnion, although the key is the
// same.
void GameNetManager::requestGetChatUnion(int64_t unionId) {
    send("requestGetChatUnion", K_SOCKET_GET_UNION_CHAT_LIST, {numberText("UNID", unionId)});
}

void GameNetManager::requestChatUnion(const std::string& message, int64_t unionId) {
    send("requestChatUnion", K_SOCKET_SEND_UNION_CHAT, {text("W", message), int32("UNID", unionId)});
}

void GameNetManager::requestGetChatFriend() {
    send("requestGetChatFriend", K_SOCKET_GET_FRIEND_CHAT_LIST, {});
}

// FID means the friend here; in requestCreateUnion the same key carries the flag.
void GameNetManager::requestSendChatFriend(const std::string& message, int64_t friendId) {
    // The friend goes first on the wire although the message is the first argument.
    send("requestSendChatFriend", K_SOCKET_SEND_FRIEND_CHAT, {int32("FID", friendId), text("W", message)});
}

void GameNetManager::requestGetChatRecruit() {
    send("requestGetChatRecruit", K_SOCKET_GET_RECRUIT_CHAT_LIST, {});
}

// Sends the same single field as requestChatPublic, so only the action id selects the channel.
void GameNetManager::requestChatRecruit(const std::string& message) {
    send("requestChatRecruit", K_SOCKET_SEND_RECRUIT_CHAT, {text("W", message)});
}

}  // namespace harbor
