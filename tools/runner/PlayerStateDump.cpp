/*
 * Copies the state held by the player's managers into one JSON object, a section for each area,
 * built by a helper that reads the manager singletons directly. Ordered JSON keeps keys as
 * inserted, so dumps of equal state can be compared as text. Lists that matter by content are
 * written out, while messages, members and requests are reduced to counts. dumpPlayerState checks
 * that the player root exists before it calls the helpers.
 */
#include "runner/PlayerStateDump.h"

#include <set>
#include <string>

#include "app/Data/AchievedManager.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/ChatManager.h"
#include "app/Data/FriendsManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/MailManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/ShopManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/SheetManager/GroundConfigManager.h"

namespace runner {

namespace {

using json = nlohmann::ordered_json;
using namespace harbor;

// {"id": value} in ascending id.
template <class Map>
json byId(const Map& map) {
    // Starting from an explicit object makes an empty map come out as {} and not as null. Keys
    // keep the map's order, so 9 stands before 10, where sorting by text would put "10" first.
    json out = json::object();
    for (const auto& [id, value] : map) out[std::to_string(id)] = value;
    return out;
}

// Like byId, for maps whose values are collections of step numbers. Each collection is copied into
// a vector through its iterators, so it becomes a JSON array whatever container holds it; an id
// with no steps keeps an empty array.
template <class Map>
json stepsById(const Map& map) {
    json out = json::object();
    for (const auto& [id, steps] : map)
        out[std::to_string(id)] = json(std::vector<int>(steps.begin(), steps.end()));
    return out;
}

// Items nest two deep, kind and then item id, because each kind has its own map of counts; the
// other two maps are flat.
json bag() {
    const GameItemManager& items = *GameItemManager::getInstance();
    json kinds = json::object();
    for (const auto& [kind, counts] : items._myItemMap) kinds[std::to_string(kind)] = byId(counts);
    return {{"items", kinds},
            {"produce", byId(items._myProduceMap)},
            {"obtained", byId(items._itemGetRecordMap)}};
}

// Every ground any period lists, so records an earlier period left are shown too.
json grounds() {
    // The set drops indices that several periods share and sorts the rest, so a ground listed in
    // periods 1 and 2 is looked up and written once.
    std::set<int> indices;
    for (const auto& [period, groundsOfPeriod] : GroundConfigManager::getInstance()->_groundSheetMap)
        for (const auto& [groundIdx, sheet] : groundsOfPeriod) indices.insert(groundIdx);
    const BuildingManager& registry = *BuildingManager::getInstance();
    json out = json::object();
    for (int groundIdx : indices) {
        const BuildingData* g = registry.getBuildingData2(groundIdx);
        // A ground the sheets list but the player has no record for is left out, so a missing key
        // means no record and not level 0.
        if (!g) continue;
        out[std::to_string(groundIdx)] = {
            {"merge", g->_mergeStep},
            {"building", g->_buildingSheetIdx},
            {"buid", g->_buildingServerUUID},
            {"level", g->_buildingLevel},
            {"status", g->_buildingStatus},
            {"cd", g->_buildingCD},
            {"workers", g->_employeeCount},
            {"advisers", g->_adviserGuidTab},
            {"pool", g->_clickFetchCurrentStorageCount},
        };
    }
    return out;
}

// Follows the order of the manager's guid list, so a change of order shows in the dump. A guid
// that has no data record is skipped, which can make the array shorter than that list.
json advisers() {
    AdviserManager& manager = *AdviserManager::getInstance();
    json out = json::array();
    for (int guid : manager.getMyAdviserGuidTab()) {
        const MyAdviserData* a = manager.getMyAdviserData(guid);
        if (!a) continue;
        out.push_back({{"guid", a->_guid},
                       {"id", a->_adviserId},
                       {"level", a->_level},
                       {"title", a->_titleLevel},
                       {"skill", a->_skillLevel},
                       {"equipment", byId(a->_euqipmentMap)},
                       {"building", a->_mangerBuildingIdx}});
    }
    return out;
}

json techs() {
    const TechManager& manager = *TechManager::getInstance();
    json researched = json::array();
    // The ids are the map's keys; the mapped value is not consulted.
    for (const auto& [techId, done] : manager._myTechMap) researched.push_back(techId);
    // Stays null unless a study is running, so the dump tells no research from research with 0
    // left.
    json research = nullptr;
    if (manager.bStudyingTech())
        research = {{"tech", manager.getStudyingTechId()}, {"left", manager.getTechStudyCD()}};
    return {{"researched", researched}, {"research", research}};
}

// Joins two managers: achievements come from AchievedManager and the rest from QuestManager.
// Claimed rewards and achievements go through stepsById, because one id can have several claimed
// steps.
json quests() {
    const QuestManager& manager = *QuestManager::getInstance();
    return {{"main", manager.getCurrentMainQuestId()},
            {"progress", byId(manager._myQuestProgressMap)},
            {"claimed", stepsById(manager._myQuestRewardHistoryMap)},
            {"items", byId(manager._questItemMap)},
            {"achievements", stepsById(AchievedManager::getInstance()->_myAchievedGotRewardMap)}};
}

// The three records are written as they stand, and the month card as its end time, so the result
// does not depend on when the dump is taken.
json shop() {
    const ShopManager& manager = *ShopManager::getInstance();
    return {{"buys", byId(manager._buyRecordMap)},
            {"sells", byId(manager._sellRecordMap)},
            {"refreshes", byId(manager._refreshRecordMap)},
            {"monthCardEnd", manager.getMonthCardEndTimePoint()}};
}

json unionState() {
    const UnionManager& manager = *UnionManager::getInstance();
    json applied = json::array();
    // An entry can stay in the map with its flag off, so the flag decides: entries 5 on and 8 off
    // give [5].
    for (const auto& [unionId, pending] : manager._myApplyUnionMap)
        if (pending) applied.push_back(unionId);
    json donations = json::array();
    for (const auto& [itemId, done] : manager._donateRecordMap) donations.push_back(itemId);
    // Null when the manager has no configuration for the player's union; the fields outside
    // details are written either way.
    json details = nullptr;
    if (const auto config = manager.getMyUnionConfig())
        details = {{"name", config->_unionName},
                   {"level", config->_unionLevel},
                   {"members", config->_memberTab.size()},
                   {"applicants", config->_applyTab.size()}};
    return {{"id", manager.getMyUnionId()},
            {"rank", manager.getMyUnionProfessionLevel()},
            {"rejoinAt", manager.getMyRejoinCd()},
            {"applied", applied},
            {"signedIn", manager.getUnionSignInState()},
            {"donations", donations},
            {"openedRedPackets", manager._myClaimedRedPackageList},
            {"investments", byId(manager._investCDMap)},
            {"redPackets", manager._redPackageArray.size()},
            {"details", details}};
}

// Friends are listed by id, but applications and recommendations only by number, so swapping one
// applicant for another does not change the dump.
json friends() {
    const FriendsManager& manager = *FriendsManager::getInstance();
    return {{"friends", manager.getMyFriendsIdList()},
            {"applications", manager.getApplyFriendList().size()},
            {"recommended", manager.getRecommondList().size()}};
}

json chat() {
    const ChatManager& manager = *ChatManager::getInstance();
    json unread = json::object();
    // The unread keys are the numeric values of the channel enum as text. A new channel has to be
    // added to this list to be counted.
    for (int channel : {EChatChannel::EChatChannelPublic, EChatChannel::EChatChannelUnion,
                        EChatChannel::EChatChannelFriend})
        unread[std::to_string(channel)] = manager.getUnreadNumByChannel(channel);
    return {{"public", manager.getPublicChatMessage().size()},
            {"union", manager.getUnionChatMessage().size()},
            {"conversations", manager.getAllChattingFriendsId()},
            {"unread", unread}};
}

json mailbox() {
    // Tested before getInstance so that dumping does not create the mailbox. Null therefore means
    // no mailbox yet, and an empty array means a mailbox without mails.
    if (!MailManager::hasInstance()) return nullptr;
    MailManager& manager = *MailManager::getInstance();
    json out = json::array();
    for (int mailId : manager.getMailIdVec()) {
        const MailConfig* m = manager.getMailConfigByMailId(mailId);
        // An id in the list whose mail cannot be found is left out.
        if (!m) continue;
        out.push_back({{"id", m->_mailId},
                       {"type", m->_mailType},
                       {"read", m->_isRead},
                       {"taken", m->_isGetItem},
                       {"title", m->_mailTitle},
                       {"items", m->_itemVec.size()}});
    }
    return out;
}

}  // namespace

// The root test has to come first, because most helpers call getInstance on their managers without
// asking whether they exist.
json dumpPlayerState() {
    if (!UserData::hasInstance()) return nullptr;
    const UserData& root = *UserData::getInstance();
    return {{"period", root._period}, {"user", {{"id", root._userId}, {"name", root._nickName}}},
            {"bag", bag()},           {"grounds", grounds()},
            {"advisers", advisers()}, {"techs", techs()},
            {"quests", quests()},     {"shop", shop()},
            {"union", unionState()},  {"friends", friends()},
            {"chat", chat()},         {"mail", mailbox()}};
}

}  // namespace runner
