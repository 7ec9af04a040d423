/*
 * Plays the server side of a long session: it keeps a model of one player and turns random draws
 * into messages that agree with that model. The constructor and learnPeriod() fill the model from
 * the client's tables, loginSnapshot() sends it whole, happen() changes it and reports the change,
 * and answer() reports it without changing it. Handlers update the model first and build the
 * message from the result, so a later message can rely on what an earlier one said. All draws come
 * from one generator, so the sequence of calls matters as much as the seed: an extra draw shifts
 * everything after it.
 */
#include "soak/ServerPlayer.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"

namespace soak {

namespace {

// Bounds of the table probes: well above the packaged and the generated tables' ground indices
// and merge steps.
constexpr int kMaxGroundIdx = 400;
constexpr int kMaxMergeSteps = 30;
// From here to kMaxAdviserLevel, limits that adviser() keeps for the model: at a limit the drawn
// step yields no message and leaves the adviser as it was.
constexpr int kMaxAdvisers = 12;
constexpr int kMaxTitle = 3;
constexpr int kMaxSkill = 5;
constexpr int kMaxAdviserLevel = 30;
// Packet ids run from 1 to this number and are the same in each list, which lets openedPackets_
// remember them by id.
constexpr int kRedPackets = 5;
constexpr int kMaxMails = 8;
// The union the player is taken back into. It equals the initial unionId_, so leaving and joining
// again leads to the same union.
constexpr int kUnion = 7001;
constexpr size_t kUnionLogLines = 20;
// The player reaches the next period after this much play: the last one early in the day, so the
// city is at its full size well within the first half.
constexpr double kSecondsPerPeriod = 3600;

// Actions whose success brings items, as the "ACT" of a bag change.
const std::vector<int> kGrantingActions = {1003, 1012, 1021, 1026, 1028, 1029, 1030, 1403, 6666};

}  // namespace

// Needs the tables loaded and at least one ground in period 1, because the first entry of grounds_
// is used without a check. Items, advisers, recruit types and the techs of all three periods are
// read once here, while grounds and shop offers are learnt period by period.
ServerPlayer::ServerPlayer(uint64_t seed) : random_(seed) {
    for (const auto& [line, item] : harbor::ItemConfigManager::getInstance()->getAllItem()) {
        // Rows without a positive id and type are left out, so loginSnapshot() can later file each
        // id in items_ under its type.
        if (!item || item->_idx <= 0 || item->_itemType <= 0) continue;
        items_.push_back(item->_idx);
        // Only ids that have an equipment sheet get in, which is why adviser() can read the
        // sheet's type without a null check.
        if (harbor::EquipmentSheetManager::getInstance()->getEquipmentSheet(item->_idx))
            equipment_.push_back(item->_idx);
    }
    adviserIds_ = harbor::AdviserSheetManager::getInstance()->getAllAdviserIdTab();
    for (const auto& [type, rows] : harbor::AdviserSheetManager::getInstance()->getRecruitSheetMap())
        recruitTypes_.push_back(type);
    for (int period = 1; period <= 3; ++period)
        if (const auto* techs = harbor::TechConfigManager::getInstance()->getAllTechSheetByTime(period))
            for (const auto& tech : *techs) techsOf_[period].push_back(tech->_techId);
    // Must run before the first ground is touched below, as it is what fills grounds_.
    learnPeriod(1);
    // A city under way: the first ground built, the second bought.
    auto first = grounds_.begin();
    // A ground counts as ready for building once merged reaches mergeSteps, so a ground with a
    // building on it must have all its steps done. Otherwise building() would still offer it for
    // merging.
    first->second.merged = first->second.mergeSteps;
    first->second.level = 1;
    first->second.status = 0;
    first->second.serverId = nextServerId_++;
    // Starts with three advisers, or none if the table is empty. The modulo repeats ids when the
    // table is shorter: with two ids the three get the first, the second and the first again.
    for (int i = 0; i < 3 && !adviserIds_.empty(); ++i) {
        Adviser a;
        a.guid = nextGuid_++;
        a.adviserId = adviserIds_[static_cast<size_t>(i) % adviserIds_.size()];
        advisers_[a.guid] = a;
    }
}

// Adds what a period brings to the model. Grounds, building levels and tap buildings accumulate
// over the periods, whereas shop offers are replaced. It also sets period_, so callers that report
// the period must call it first.
void ServerPlayer::learnPeriod(int period) {
    period_ = period;
    auto* grounds = harbor::GroundConfigManager::getInstance();
    auto* buildings = harbor::BuildConfigManager::getInstance();
    for (int idx = 1; idx <= kMaxGroundIdx; ++idx) {
        const harbor::GroundSheet* sheet = grounds->getGroundSheetByPeriodAndGroundIdx(period, idx);
        // A ground known from an earlier period is kept as it is. Overwriting it would lose its
        // merge steps, building and advisers, which the client has already been told about.
        if (!sheet || grounds_.count(idx)) continue;
        Ground ground;
        ground.buildingId = sheet->_buildIdx;
        // Counts the steps that follow each other from 1 and stops at the first missing one: rows
        // for 1, 2, 3 and 5 give mergeSteps = 3. A ground with no rows gets 0 and can be built on
        // at once.
        while (ground.mergeSteps < kMaxMergeSteps &&
               grounds->getGroundBuySheetByGroundIdxAndStepIdx(idx, ground.mergeSteps + 1))
            ++ground.mergeSteps;
        grounds_[idx] = ground;
        maxLevel_[sheet->_buildIdx] = buildings->getConfigBuildingMaxLevel(sheet->_buildIdx);
        const harbor::BuildBaseSheet* base = buildings->getBuildBaseSheetByIdx(sheet->_buildIdx);
        // Several grounds can carry the same building, so the search keeps each id in the list
        // once.
        if (base && base->_clickFetchItemIdx > 0 &&
            std::find(tapBuildings_.begin(), tapBuildings_.end(), sheet->_buildIdx) == tapBuildings_.end())
            tapBuildings_.push_back(sheet->_buildIdx);
    }
    // Without this the offers of the former period would still be drawn by shopRecord().
    offers_.clear();
    if (const auto* offers = harbor::ShopSheetManager::getInstance()->getAllShopSheetByTime(period))
        for (const auto& offer : *offers) offers_[offer->_shopType].push_back(offer->_shopId);
}

// A reply carries just the action id and the body, while push() adds the envelope fields. In both,
// update() lets a key of the body replace one of the same name set before it.
ScriptedMessage ServerPlayer::reply(int actionId, Json body) {
    Json message = {{"ActionId", actionId}};
    message.update(body);
    return {actionId, message.dump()};
}

ScriptedMessage ServerPlayer::push(int actionId, Json body) {
    Json message = {{"ActionId", actionId}, {"MsgId", 1}, {"St", 0}, {"Sid", "5f1c"}, {"Uid", 10001}};
    message.update(body);
    return {actionId, message.dump()};
}

ServerPlayer::Json ServerPlayer::buildingJson(const Ground& g) const {
    return {{"BUID", g.serverId}, {"CID", g.buildingId}, {"LV", g.level}, {"ST", g.status}};
}

ServerPlayer::Json ServerPlayer::playerJson(int userId) const {
    return {{"UID", userId},    {"L", userId % 30}, {"UN", "player" + std::to_string(userId)},
            {"UI", userId % 7}, {"IF", 1},          {"VIP", userId % 4}};
}

// Not const, because the text and the time are drawn anew on each call: the same conversation
// fetched twice has other messages in it.
ServerPlayer::Json ServerPlayer::chatJson(int userId) {
    Json message = playerJson(userId);
    message["MG"] = "message " + std::to_string(between(1, 100000));
    message["TM"] = 1700000000 + between(0, 86400);
    message["UL"] = 2;
    message["UNN"] = "harbour guild";
    return message;
}

// The members are the player and everyone in friends_, and the log is the model's own, so the
// details agree with the log pushes that unionEvent() sent before. Call it with unionId_ already
// set, since the id goes into the result.
ServerPlayer::Json ServerPlayer::unionJson() {
    Json members = Json::array();
    members.push_back(playerJson(10001));
    members.back()["UNM"] = 2;
    members.back()["CD"] = 0;
    for (int id : friends_) {
        members.push_back(playerJson(id));
        members.back()["UNM"] = 3;
        members.back()["CD"] = between(0, 7200);
    }
    Json log = Json::array();
    for (const std::string& name : unionLog_)
        log.push_back({{"N", name}, {"V", 0}, {"LT", 0}, {"T", "2024-05-01 10:00:00"}});
    return {{"UNID", unionId_}, {"N", "harbour guild"},
            {"UL", 2},          {"UEXP", between(0, 5000)},
            {"FID", 3},         {"UND", "welcome"},
            {"LL", 1},          {"AL", Json::array({playerJson(20009)})},
            {"US", members},    {"LG", log}};
}

// Shared by the answer to a countdown request and by research(). A tech is listed only while one
// is being researched; otherwise its object stays empty. The seconds are drawn afresh and are not
// tied to when research() ends the tech.
ServerPlayer::Json ServerPlayer::countdownsBody() {
    Json tech = Json::object();
    if (researching_) tech[std::to_string(researching_)] = between(0, 90);
    Json recruits = Json::object();
    for (int type : recruitTypes_) recruits[std::to_string(type)] = between(0, 86400);
    return {{"ret", 1},
            {"MCD", monthCard_},
            {"TCDS", tech},
            {"DCDS", recruits},
            {"ICDS", {{"1", between(0, 600)}, {"2", 0}}}};
}

ServerPlayer::Json ServerPlayer::mailJson(int mailId) {
    // The parity of the id decides the kind, so a mail keeps it however often it is listed: 301 is
    // a text notice, 302 carries an item. The item and its amount are drawn on each call.
    const bool rewards = mailId % 2 == 0;
    Json items = Json::array();
    if (rewards) items.push_back({{"I", oneOf(items_)}, {"C", between(1, 500)}});
    return {{"MID", mailId},
            {"MIT", rewards ? 2 : 1},
            {"TIT", rewards ? "" : "notice"},
            {"HR", false},
            {"IR", false},
            {"T", "2024-05-01 10:00:00"},
            {"D", 7},
            {"MT", rewards ? "" : "text"},
            {"TID", rewards ? 1 : 0},
            {"MSID", rewards ? 1 : 0},
            {"VL", Json::array({"harbour guild", "50"})},
            {"IN", items}};
}

// Reads the model without changing it, so it can be sent again in the middle of a session for a
// new login. Bag amounts are the exception to the agreement with earlier messages: they are not
// kept in the model but drawn here.
ScriptedMessage ServerPlayer::loginSnapshot() {
    Json kinds = Json::object();
    // About 60 percent of the items land in the bag, grouped by item type and then by item id.
    // JSON object keys are strings, hence the to_string() on both.
    for (int id : items_)
        if (chance(60)) {
            const auto* sheet = harbor::ItemConfigManager::getInstance()->getItemSheetByIdx(id);
            kinds[std::to_string(sheet->_itemType)][std::to_string(id)] = between(0, 100000);
        }
    Json buildings = Json::object(), merges = Json::object();
    for (const auto& [idx, g] : grounds_) {
        // Merge steps are reported apart from buildings, since a ground can be partly or fully
        // merged with nothing on it. With merged = 2 and no building it appears in "LS" but not in
        // "MB".
        if (g.merged > 0) merges[std::to_string(idx)] = g.merged;
        if (g.serverId == 0) continue;
        Json b = buildingJson(g);
        b["MG"] = g.advisers;
        b["WK"] = g.workers;
        buildings[std::to_string(idx)] = b;
    }
    Json advisers = Json::array();
    for (const auto& [guid, a] : advisers_) {
        Json equipment = Json::object();
        for (const auto& [type, item] : a.equipment) equipment[std::to_string(type)] = item;
        advisers.push_back({{"UNIID", guid},
                            {"MID", a.adviserId},
                            {"LV", a.level},
                            {"TL", a.title},
                            {"SL", a.skill},
                            {"EQ", equipment},
                            {"IBP", a.ground}});
    }
    Json snapshot = {
        {"UserId", 10001},
        {"NickName", "harbor"},
        {"GIM", {{"GI", kinds}, {"PD", {{"2", 40}, {"101", 25}, {"201", 10}}}, {"GIT", {{"2", 1000}}}}},
        {"BDM", {{"CT", period_}, {"MB", buildings}, {"LS", merges}}},
        {"TECM", {{"MT", Json(techs_)}}},
        {"MMM", {{"MM", advisers}}},
        {"MSH", {{"SBC", Json::object()}, {"SRC", {{"0", 0}, {"1", 0}}}}},
        {"MTM", {{"GI", Json::object()}, {"MTI", mainQuest_}, {"DV", {{"4", 30}}}, {"DR", Json::object()}}},
        {"MACH", {{"AR", Json::object()}}},
        {"MUM",
         {{"UNID", unionId_},
          {"UNL", unionId_ ? 2 : 0},
          {"CD", 0},
          {"AL", Json::array()},
          {"US", false},
          {"DL", Json::array()},
          {"RTC", Json(openedPackets_)}}},
    };
    return reply(harbor::K_SOCKET_SHAKEHAND_GAME, {{"ret", 1}, {"userdata", snapshot}});
}

// Ends each countdown that has run out by `now` and puts them all into one push. Status 0 means
// idle, 1 building and 2 upgrading, and -1 stands for a ground without a building, so the test for
// a positive status picks just the running ones. Resetting it keeps a building from being reported
// twice.
std::vector<ScriptedMessage> ServerPlayer::finishedBuildings(double now) {
    Json finished = Json::object();
    for (auto& [idx, g] : grounds_)
        if (g.status > 0 && g.finishAt <= now) {
            g.status = 0;
            finished[std::to_string(idx)] = buildingJson(g);
        }
    if (finished.empty()) return {};
    return {push(harbor::K_SOCKET_BUILDING_FINISH, {{"BL", finished}})};
}

// One to three gains, sometimes with uses and final amounts. Drawing the same item twice
// overwrites the first amount, so three draws can leave fewer entries. Nothing is recorded in the
// model.
std::vector<ScriptedMessage> ServerPlayer::bagChange() {
    Json gains = Json::object(), uses = Json::object(), finals = Json::object();
    for (int i = between(1, 3); i > 0; --i) gains[std::to_string(oneOf(items_))] = between(1, 500);
    if (chance(40)) uses[std::to_string(oneOf(items_))] = between(1, 200);
    if (chance(50)) finals["2"][std::to_string(harbor::K_ITEM_COIN_ID)] = between(0, 1000000);
    // Parts without entries are sent as JSON null rather than as an empty object, which puts both
    // forms of a value in front of the client.
    Json change = {{"ACT", oneOf(kGrantingActions)},
                   {"RE", gains},
                   {"CO", uses.empty() ? Json() : uses},
                   {"GI", finals.empty() ? Json() : finals}};
    // Dividing by 2.0 gives amounts in halves, so a draw of 7 is sent as 3.5 and the client also
    // has to take fractional values.
    if (chance(20)) change["PD"] = {{"101", between(0, 60)}, {"201", between(0, 30) / 2.0}};
    return {push(harbor::K_SOCKET_CHANGE_BAG_ITEM, change)};
}

// The offer comes from the current period's list of the drawn shop type. It is 0 when that type
// has no offers, which also keeps oneOf() from drawing out of an empty list, and in 10 percent of
// the other cases.
std::vector<ScriptedMessage> ServerPlayer::shopRecord() {
    const int type = between(0, 1);
    const auto& offers = offers_[type];
    const int offer = offers.empty() || chance(10) ? 0 : oneOf(offers);
    std::vector<ScriptedMessage> out = {
        push(harbor::K_SOCKET_RECEIVE_SHOP_RECORD, {{"STP", type}, {"SPID", offer}, {"BC", between(0, 5)}})};
    if (chance(30)) out.push_back(push(harbor::K_SOCKET_RECEIVED_MONTH_CARD, {{"CD", monthCard_}}));
    return out;
}

std::vector<ScriptedMessage> ServerPlayer::quests() {
    switch (between(0, 4)) {
        case 0:
            return {
                push(harbor::K_SOCKET_RECEIVE_QUEST_ITEM_RECORD, {{"GID", 450}, {"NUM", between(0, 20)}})};
        case 1:
            return {push(harbor::K_SOCKET_RECEIVED_QUEST_PROGRESS,
                         {{"TP", oneOf(std::vector<int>{0, 1, 3, 4, 5, 10})}, {"V", between(0, 100)}})};
        case 2:
            // The step rises before it is sent, so the reply names the new one. It stops at 20,
            // after which the same step is repeated.
            if (mainQuest_ < 20) ++mainQuest_;
            return {reply(harbor::K_SOCKET_GET_MAIN_QUEST_REWARD, {{"ret", 1}, {"STP", mainQuest_}})};
        case 3:
            // About one reply in five carries a result other than 1, so the failure path is
            // exercised too.
            return {reply(harbor::K_SOCKET_REQUEST_GET_QUEST_REWARD,
                          {{"ret", chance(80) ? 1 : 7}, {"TID", between(1, 6)}, {"STP", 1}})};
        default:
            return {reply(harbor::K_SOCKET_REQUEST_GET_ACHIEVED_REWARD,
                          {{"ret", 1}, {"AID", between(1, 5)}, {"STP", between(1, 3)}})};
    }
}

// The default branch takes three of the six draws, so half of the chat events are messages from a
// friend. A union message needs a union; without one that draw produces nothing.
std::vector<ScriptedMessage> ServerPlayer::chat() {
    const int from = oneOf(friends_);
    switch (between(0, 5)) {
        case 0:
            return {push(harbor::K_SOCKET_RECEIVED_PUBLIC_MESSAGE, {{"MG", chatJson(from)}})};
        case 1:
            if (unionId_) return {push(harbor::K_SOCKET_RECEIVED_UNION_MESSAGE, {{"MG", chatJson(from)}})};
            return {};
        case 2:
            // The player opens the private chat page, which fetches the conversations anew.
            return {friendConversations()};
        default:
            return {push(harbor::K_SOCKET_RECEIVED_FRIEND_MESSAGE, {{"MG", chatJson(from)}, {"FID", from}})};
    }
}

// Covers all friends, each with two fresh messages under the friend's id. chat() and answer() both
// use it, so the fetched list has one shape whoever asked for it.
ScriptedMessage ServerPlayer::friendConversations() {
    Json conversations = Json::object();
    for (int id : friends_) conversations[std::to_string(id)] = Json::array({chatJson(id), chatJson(id)});
    return reply(harbor::K_SOCKET_GET_FRIEND_CHAT_LIST, {{"ret", 1}, {"MSD", conversations}});
}

std::vector<ScriptedMessage> ServerPlayer::friends() {
    Json list = Json::array();
    for (int id : friends_) list.push_back(playerJson(id));
    switch (between(0, 4)) {
        case 0:
            return {reply(harbor::K_SOCKET_REQUEST_GET_FRIENDS_LIST, {{"ret", 1}, {"FL", list}})};
        case 1:
            // The applicant's id lies between 20010 and 20020 and so never matches one of the
            // friends, 20002 to 20004.
            return {reply(harbor::K_SOCKET_REQUEST_GET_APPLY_LIST,
                          {{"ret", 1}, {"FL", Json::array({playerJson(20000 + between(10, 20))})}})};
        case 2:
            return {reply(harbor::K_SOCKET_GET_RECOMMENT_LIST, {{"ret", 1}, {"FL", list}})};
        case 3:
            return {reply(harbor::K_SOCKET_SEND_FRIEND_HEART, {{"ret", 1}, {"FUID", oneOf(friends_)}})};
        default:
            return {reply(harbor::K_SOCKET_GET_FRIEND_HEART, {{"ret", 1}, {"FUID", oneOf(friends_)}})};
    }
}

// Opening, collecting and deleting work on a mail from mails_, so a list has to come first. With
// no mail left, or in 30 percent of the other calls, a new list replaces the old one.
std::vector<ScriptedMessage> ServerPlayer::mail() {
    if (mails_.empty() || chance(30)) {
        mails_.clear();
        // The ids keep counting up and are never reused, so a new mail cannot be confused with a
        // deleted one. The count may be 0, which sends an empty list and makes the next call draw
        // again.
        for (int i = between(0, kMaxMails); i > 0; --i) mails_.push_back(nextMail_++);
        Json list = Json::array();
        for (int id : mails_) list.push_back(mailJson(id));
        std::vector<ScriptedMessage> out;
        if (chance(50))
            out.push_back(push(harbor::K_SOCKET_RECEIVED_MAIL, {{"M", list.empty() ? Json() : list[0]}}));
        out.push_back(reply(harbor::K_SOCKET_GET_MAIL_LIST, {{"ret", 1}, {"ML", list}}));
        return out;
    }
    const int mailId = oneOf(mails_);
    switch (between(0, 2)) {
        case 0:
            return {reply(harbor::K_SOCKET_OPEN_MAIL, {{"ret", 1}, {"MID", mailId}})};
        case 1:
            return {push(harbor::K_SOCKET_CHANGE_BAG_ITEM, {{"ACT", 1403}, {"RE", {{"2", 500}}}}),
                    reply(harbor::K_SOCKET_GET_MAIL_REWARD, {{"ret", 1}, {"MID", mailId}})};
        default:
            // Taken out of the model here, so no later event names a mail that the client has been
            // told is gone.
            mails_.erase(std::find(mails_.begin(), mails_.end(), mailId));
            return {reply(harbor::K_SOCKET_DELETE_MAIL, {{"ret", 1}, {"MID", mailId}})};
    }
}

// unionId_ decides the whole course: at 0 the only possible event is being taken in again, with a
// chance of 20 percent per call, and otherwise one of nine draws is played.
std::vector<ScriptedMessage> ServerPlayer::unionEvent() {
    if (!unionId_) {
        // Taken in again after a while.
        if (!chance(20)) return {};
        // Set before unionJson() runs, which puts the id into the details. The log starts empty,
        // as the lines from before the player left are dropped.
        unionId_ = kUnion;
        unionLog_.clear();
        return {push(harbor::K_SOCKET_RECEIVED_AGREE_JOIN_UNION, {{"UNID", unionId_}}),
                reply(harbor::K_SOCKET_UNION_GET_INFO, {{"ret", 1}, {"UNC", unionJson()}})};
    }
    switch (between(0, 8)) {
        case 0:
            return {reply(harbor::K_SOCKET_UNION_GET_INFO, {{"ret", 1}, {"UNC", unionJson()}})};
        case 1:
        case 2: {
            const std::string name = "player" + std::to_string(oneOf(friends_));
            unionLog_.push_back(name);
            // The details carry the latest lines only.
            if (unionLog_.size() > kUnionLogLines) unionLog_.erase(unionLog_.begin());
            return {push(harbor::K_SOCKET_RECEIVED_LOG_UNION,
                         {{"N", name}, {"V", 0}, {"LT", between(0, 3)}, {"T", "2024-05-01 11:00:00"}})};
        }
        case 3:
            return {reply(harbor::K_SOCKET_UNION_SIGNIN, {{"ret", 1}})};
        case 4:
            return {reply(harbor::K_SOCKET_UNION_DONATE, {{"ret", 1}, {"DID", 601}})};
        case 5:
            return {reply(harbor::K_SOCKET_UNION_INVEST,
                          {{"ret", 1}, {"ICDS", {{std::to_string(between(1, 3)), 600}}}})};
        case 6: {
            Json packets = Json::array();
            for (int id = 1; id <= kRedPackets; ++id)
                packets.push_back({{"RUID", id},
                                   {"AC", 10},
                                   {"NC", between(0, 10)},
                                   {"G", playerJson(oneOf(friends_))},
                                   {"CD", 3600}});
            std::vector<ScriptedMessage> out = {
                reply(harbor::K_SOCKET_REQ_RED_PACKAGE_LIST, {{"ret", 1}, {"RBC", packets}})};
            const int packet = between(1, kRedPackets);
            // insert() reports whether the id is new, so each packet is opened at most once. After
            // all five are open, this event sends the list alone. The set outlives a change of
            // union and is part of the login snapshot.
            if (openedPackets_.insert(packet).second)
                out.push_back(reply(harbor::K_SOCKET_OPEN_RED_PACKAGE, {{"ret", 1}, {"RUID", packet}}));
            return out;
        }
        case 7:
            // The server asks the client to fetch the union again.
            return {push(harbor::K_SOCKET_RECEIVED_TITLE_CHANGE_UNION, Json::object())};
        default:
            // One draw in nine gets here and a tenth of those goes on, so the player loses the
            // union in about one of ninety events. Either way of losing it leaves the same state,
            // unionId_ = 0.
            if (!chance(10)) return {};
            unionId_ = 0;
            return {chance(50) ? reply(harbor::K_SOCKET_UNION_LEAVE, {{"ret", 1}})
                               : push(harbor::K_SOCKET_RECEIVED_UNION_DISSOLUTION, Json::object())};
    }
}

// Sorts the grounds by what can be done with them next, then draws one of five actions. Merging,
// building and upgrading exclude one another for a ground; `built` overlaps them, as workers and
// advisers can be assigned even during a countdown. A drawn action without a fitting ground yields
// no message.
std::vector<ScriptedMessage> ServerPlayer::building(double now) {
    std::vector<int> toMerge, toBuild, toUpgrade, built;
    for (const auto& [idx, g] : grounds_) {
        if (g.merged < g.mergeSteps)
            toMerge.push_back(idx);
        else if (g.serverId == 0)
            toBuild.push_back(idx);
        else if (g.status == 0 && g.level < maxLevel_[g.buildingId])
            toUpgrade.push_back(idx);
        if (g.serverId) built.push_back(idx);
    }
    const int cost = between(10, 500);
    // Prepared for every call but sent only with merging, building and upgrading, ahead of the
    // reply, so the bag change arrives before the action it pays for.
    ScriptedMessage paid = push(harbor::K_SOCKET_CHANGE_BAG_ITEM, {{"ACT", 1003}, {"CO", {{"2", cost}}}});
    switch (between(0, 4)) {
        case 0:
            if (toMerge.empty()) return {};
            {
                const int idx = oneOf(toMerge);
                Ground& g = grounds_[idx];
                ++g.merged;
                return {paid,
                        reply(harbor::K_SOCKET_MERGE_GROUND, {{"ret", 1}, {"POS", idx}, {"STEP", g.merged}})};
            }
        case 1:
            if (toBuild.empty()) return {};
            {
                const int idx = oneOf(toBuild);
                Ground& g = grounds_[idx];
                const int seconds = between(5, 600);
                g.serverId = nextServerId_++;
                g.level = 1;
                g.status = 1;
                // `now` is on the same clock as in finishedBuildings(): built at 100 with 30
                // seconds, the ground is reported by the first happen() at 130 or later. The reply
                // carries the length, not the end time.
                g.finishAt = now + seconds;
                return {paid, reply(harbor::K_SOCKET_BUILD_BUILDING,
                                    {{"ret", 1}, {"POS", idx}, {"BD", buildingJson(g)}, {"CD", seconds}})};
            }
        case 2:
            if (toUpgrade.empty()) return {};
            {
                const int idx = oneOf(toUpgrade);
                Ground& g = grounds_[idx];
                const int seconds = between(5, 1800);
                // The level rises at the start of the upgrade, so the reply already shows the new
                // one. The finish push later changes the status alone.
                ++g.level;
                g.status = 2;
                g.finishAt = now + seconds;
                return {paid, reply(harbor::K_SOCKET_UPGRADE_BUILDING,
                                    {{"ret", 1}, {"POS", idx}, {"BD", buildingJson(g)}, {"CD", seconds}})};
            }
        case 3:
            if (built.empty()) return {};
            {
                const int idx = oneOf(built);
                grounds_[idx].workers = between(0, 5);
                return {reply(harbor::K_SOCKET_EMPLOY_WORKER,
                              {{"ret", 1}, {"POS", idx}, {"NUM", grounds_[idx].workers}})};
            }
        default: {
            if (built.empty() || advisers_.empty()) return {};
            const int idx = oneOf(built);
            auto it = advisers_.begin();
            std::advance(it, pick(advisers_.size()));
            Adviser& a = it->second;
            Json stationed = Json::object();
            // The adviser leaves the old ground before joining another, which keeps each guid on
            // one ground at most. Both grounds are reported, as the lists of both have changed.
            if (a.ground) {
                auto& old = grounds_[a.ground].advisers;
                old.erase(std::remove(old.begin(), old.end(), a.guid), old.end());
                stationed[std::to_string(a.ground)] = old;
            }
            // Drawing the ground the adviser is already on takes them off it. From ground 4, a
            // draw of 7 sends the new lists of 4 and 7, while a draw of 4 sends the list of 4
            // without the adviser and 0 as their place.
            a.ground = a.ground == idx ? 0 : idx;
            if (a.ground) grounds_[idx].advisers.push_back(a.guid);
            stationed[std::to_string(idx)] = grounds_[idx].advisers;
            return {reply(harbor::K_SOCKET_EMPLOY_ADVISER,
                          {{"ret", 1}, {"BM", stationed}, {"MIB", {{std::to_string(a.guid), a.ground}}}})};
        }
    }
}

// Adds an adviser when there are none, or with a chance of 25 percent while there are fewer than
// 12. Otherwise it draws an existing one and tries one change. The additions make up for those
// consumed by title steps or decomposed.
std::vector<ScriptedMessage> ServerPlayer::adviser() {
    if (advisers_.empty() || (advisers_.size() < kMaxAdvisers && chance(25))) {
        Adviser a;
        a.guid = nextGuid_++;
        a.adviserId = oneOf(adviserIds_);
        advisers_[a.guid] = a;
        return {push(harbor::K_SOCKET_GET_ADVISER, {{"ACT", 1012},
                                                    {"MID", a.adviserId},
                                                    {"RE", Json::array({{{"UNIID", a.guid},
                                                                         {"MID", a.adviserId},
                                                                         {"LV", 1},
                                                                         {"TL", 1},
                                                                         {"SL", 1},
                                                                         {"EQ", Json::object()}}})}})};
    }
    auto it = advisers_.begin();
    std::advance(it, pick(advisers_.size()));
    Adviser& a = it->second;
    // Copied, because the last case erases the adviser and still needs the id for its reply.
    const int guid = a.guid;
    switch (between(0, 5)) {
        case 0:
            if (a.level >= kMaxAdviserLevel) return {};
            ++a.level;
            return {reply(harbor::K_SOCKET_UPGRADE_ADVISER, {{"ret", 1}, {"UNIID", guid}})};
        case 1:
            if (a.skill >= kMaxSkill) return {};
            ++a.skill;
            return {reply(harbor::K_SOCKET_UPGRADE_ADVISER_SKILL, {{"ret", 1}, {"UNIID", guid}})};
        case 2: {
            // A title step consumes a twin of the same kind and rank that is not stationed.
            if (a.title >= kMaxTitle) return {};
            for (auto& [otherGuid, other] : advisers_)
                if (otherGuid != guid && other.adviserId == a.adviserId && other.title == a.title &&
                    !other.ground) {
                    // Copied before the erase, which destroys the key that otherGuid refers to.
                    // The reference `a` stays valid, since erasing from a map affects only the
                    // erased element, and the loop is left at once, so its iterator is not used
                    // again.
                    const int consumed = otherGuid;
                    ++a.title;
                    advisers_.erase(consumed);
                    return {reply(harbor::K_SOCKET_UPGRADE_ADVISER_TITLE,
                                  {{"ret", 1}, {"UNIID", guid}, {"ML", Json::array({consumed})}})};
                }
            return {};
        }
        case 3: {
            if (equipment_.empty()) return {};
            const int item = oneOf(equipment_);
            const int type = harbor::EquipmentSheetManager::getInstance()->getEquipmentSheet(item)->_type;
            // One slot per equipment type: an item of a type already worn replaces the former one.
            a.equipment[type] = item;
            return {reply(harbor::K_SOCKET_PUT_ON_EQUIPMENT, {{"ret", 1}, {"UNIID", guid}, {"EQPID", item}})};
        }
        case 4:
            a.equipment.clear();
            return {reply(harbor::K_SOCKET_TAKE_OFF_ALL_EQUIPMENT, {{"ret", 1}, {"UNIID", guid}})};
        default:
            // At least three advisers remain, and one who is stationed stays, because the ground's
            // list would otherwise still hold a guid that no longer exists.
            if (advisers_.size() <= 3 || a.ground) return {};
            advisers_.erase(guid);
            return {reply(harbor::K_SOCKET_DECOMPOSE_ADVISER, {{"ret", 1}, {"UNIID", Json::array({guid})}})};
    }
}

// Calls take turns: one starts a tech, the next ends it, whatever time has passed between them.
// With techs A and B open, four calls give start A, finish A, start B, finish B, and a fifth gives
// nothing.
std::vector<ScriptedMessage> ServerPlayer::research() {
    if (researching_) {
        techs_.insert(researching_);
        const int done = researching_;
        researching_ = 0;
        return {push(harbor::K_SOCKET_STUDY_TECH_OVER, {{"TE", Json::array({done})}})};
    }
    for (int tech : techsOf_[period_])
        if (!techs_.count(tech)) {
            // Set before countdownsBody() is called, so that the body lists the tech that has just
            // begun.
            researching_ = tech;
            return {reply(harbor::K_SOCKET_GET_WORKING_TECH_BUILDING, countdownsBody())};
        }
    return {};
}

// learnPeriod() comes first, so "CT" and the amounts use the new period: going from 1 to 2 sends 2
// and 40 * 2 = 80. Buildings are sent again with their current state, and grounds without one are
// left out.
std::vector<ScriptedMessage> ServerPlayer::periodUpgrade() {
    if (period_ >= 3) return {};
    learnPeriod(period_ + 1);
    Json buildings = Json::object();
    for (const auto& [idx, g] : grounds_)
        if (g.serverId) buildings[std::to_string(idx)] = buildingJson(g);
    return {
        reply(harbor::K_SOCKET_UPGRADE_PERIOD,
              {{"ret", 1}, {"CT", period_}, {"PD", {{"2", 40 * period_}, {"101", 25}}}, {"MB", buildings}})};
}

// Sends the finished countdowns, then one event chosen by weight. The limits are running totals,
// so a branch's share is the distance to the limit before it: chat has 52 - 38 = 14 percent. A
// drawn handler may return nothing, so an empty result is normal.
std::vector<ScriptedMessage> ServerPlayer::happen(double now) {
    // Done before the event is drawn, so a building that has just finished can be upgraded in the
    // same call, with its finish push ahead of the upgrade reply.
    std::vector<ScriptedMessage> out = finishedBuildings(now);
    std::vector<ScriptedMessage> more;
    const int roll = between(1, 100);
    // Takes precedence over the draw. One call moves one period at most: with period 1 at 8000
    // seconds, this call goes to 2, as 8000 is past 3600, and the next to 3, as it is past 7200.
    if (now >= period_ * kSecondsPerPeriod && period_ < 3)
        more = periodUpgrade();
    else if (roll <= 22)
        more = bagChange();
    else if (roll <= 30)
        more = shopRecord();
    else if (roll <= 38)
        more = quests();
    else if (roll <= 52)
        more = chat();
    else if (roll <= 58)
        more = friends();
    else if (roll <= 64)
        more = mail();
    else if (roll <= 72)
        more = unionEvent();
    else if (roll <= 86)
        more = building(now);
    else if (roll <= 94)
        more = adviser();
    else if (roll <= 97)
        more = research();
    else if (roll <= 98)
        more = {push(harbor::K_SOCKET_NEW_DAY_COME, Json::object())};
    else if (roll <= 99)
        more = {reply(harbor::K_SOCKET_GET_WORKING_TECH_BUILDING, countdownsBody())};
    else
        more = {reply(harbor::K_SOCKET_SYNC_RESOURCE,
                      {{"ret", 1}, {"PT", 0}, {"RT", 0}, {"PD", Json::object()}})};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Describes the model as it stands and changes nothing in it but the generator. Unlike happen() it
// gets no time, so countdowns that have run out wait for the next happen().
std::vector<ScriptedMessage> ServerPlayer::answer(const host::Request& request) {
    const int action = request.actionId();
    Json pools = Json::object();
    // Drawn before the action is looked at, so each request uses up these draws, even one that
    // does not send them.
    for (int building : tapBuildings_) pools[std::to_string(building)] = between(0, 10);
    Json list = Json::array();
    switch (action) {
        case harbor::K_SOCKET_SYNC_RESOURCE:
            return {reply(action, {{"ret", 1}, {"PT", 0}, {"RT", 0}, {"PD", Json::object()}})};
        case harbor::K_SOCKET_GET_WORKING_TECH_BUILDING:
            return {reply(action, countdownsBody())};
        case harbor::K_SOCKET_GET_CLICK_FETCH_INFO:
            return {reply(action, {{"ret", 1}, {"CN", pools}, {"CD", Json::object()}})};
        case harbor::K_SOCKET_CLICK_FETCH:
            return {
                push(harbor::K_SOCKET_CHANGE_BAG_ITEM, {{"ACT", action}, {"RE", {{"101", between(1, 20)}}}}),
                reply(action, {{"ret", 1}, {"CN", pools}})};
        case harbor::K_SOCKET_UNION_GET_INFO:
            // Without a union there are no details to send, so the result is 0 and the "UNC" part
            // is absent.
            if (!unionId_) return {reply(action, {{"ret", 0}})};
            return {reply(action, {{"ret", 1}, {"UNC", unionJson()}})};
        case harbor::K_SOCKET_GET_MAIL_LIST:
            // Lists the mails already in the model rather than drawing new ones as mail() does, so
            // later events on them still match what the client has seen.
            for (int id : mails_) list.push_back(mailJson(id));
            return {reply(action, {{"ret", 1}, {"ML", list}})};
        case harbor::K_SOCKET_GET_PUBLIC_CHAT_LIST:
        case harbor::K_SOCKET_GET_UNION_CHAT_LIST:
            for (int i = 0; i < 10; ++i) list.push_back(chatJson(oneOf(friends_)));
            return {reply(action, {{"ret", 1}, {"CL", list}})};
        case harbor::K_SOCKET_GET_FRIEND_CHAT_LIST:
            return {friendConversations()};
        case harbor::K_SOCKET_REQUEST_GET_FRIENDS_LIST:
        case harbor::K_SOCKET_REQUEST_GET_APPLY_LIST:
        case harbor::K_SOCKET_GET_RECOMMENT_LIST:
            for (int id : friends_) list.push_back(playerJson(id));
            return {reply(action, {{"ret", 1}, {"FL", list}})};
        default:
            // An action without a case of its own gets a bare success, so the client is not left
            // without an answer.
            return {reply(action, {{"ret", 1}})};
    }
}

}  // namespace soak
