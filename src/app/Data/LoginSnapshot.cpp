/*
 * Turns the login message into a checked LoginSnapshot, then writes that into the root and the
 * state managers. Reading comes first and changes none of them: the block readers check the
 * outline with checkedBlock, then copy the entries into plain structs and drop bad entries one at
 * a time. A block that fails its check yields an empty optional, which apply passes over. Applying
 * works from the structs alone and does not go back to the message. Buildings go in before merge
 * steps, because the steps are written to ground records that the building pass sets up.
 */
#include "app/Data/LoginSnapshot.h"

#include <initializer_list>
#include <string_view>

#include "app/Data/AchievedManager.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/ShopManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "host/Log.h"

namespace harbor {

namespace {

using Snapshot = LoginSnapshot;

constexpr std::string_view kWhere = "onSocketShakeHand";

// For example, "BDM/MB" becomes "onSocketShakeHand BDM/MB", so a log line tells which part of the
// message an entry came from.
std::string where(std::string_view path) {
    return std::string(kWhere) + " " + std::string(path);
}

void logSkipped(std::string_view what, std::string_view why) {
    host::log(std::string(kWhere) + ": " + std::string(what) + " skipped, " + std::string(why));
}

// A bad element costs only itself: a list of 5, an object and 9 gives 5 and 9, in that order.
// Repeated ids are kept.
std::vector<int64_t> wholeIdList(const MessageValue& list, std::string_view path) {
    std::vector<int64_t> ids;
    for (const MessageValue& element : list.elements()) {
        if (std::optional<int64_t> id = element.toInt64())
            ids.push_back(*id);
        else
            host::log(where(path) + ": an element that is not a whole number skipped");
    }
    return ids;
}

// Whole and WholeId differ in the conversion they test, toInt or toInt64; ids such as the union's
// need the wider one. A reader must use the conversion that its member's shape tested, because it
// dereferences the result without another check.
enum class Shape { Object, List, Number, Whole, WholeId, Text, Bool };

bool fits(const MessageValue& value, Shape shape) {
    switch (shape) {
        case Shape::Object:
            return value.isObject();
        case Shape::List:
            return value.isArray();
        case Shape::Number:
            return value.toNumber().has_value();
        case Shape::Whole:
            return value.toInt().has_value();
        case Shape::WholeId:
            return value.toInt64().has_value();
        case Shape::Text:
            return value.asText().has_value();
        case Shape::Bool:
            return value.asBool().has_value();
    }
    // Reached only by a value outside the enumerators, which then counts as a misfit.
    return false;
}

struct Member {
    std::string_view key;
    Shape shape;
    bool mayBeAbsent = false;
};

// The block under `key` when it is an object whose members have their shapes; none, logged,
// otherwise, so a malformed block is never applied in part.
std::optional<MessageValue> checkedBlock(const MessageValue& userdata, std::string_view key,
                                         std::initializer_list<Member> members) {
    const std::string name = "\"" + std::string(key) + "\"";
    MessageValue block = userdata[key];
    if (!block.isObject()) {
        logSkipped(name, block.present() ? "it is not an object" : "it is missing");
        return std::nullopt;
    }
    for (const Member& member : members) {
        MessageValue value = block[member.key];
        const std::string memberName = "\"" + std::string(member.key) + "\"";
        if (!value.present()) {
            // This forgives absence alone. An optional member that is present but has the wrong
            // shape still rejects the block in the check below.
            if (member.mayBeAbsent) continue;
            logSkipped(name, memberName + " is missing");
            return std::nullopt;
        }
        if (!fits(value, member.shape)) {
            logSkipped(name, memberName + " is of the wrong type");
            return std::nullopt;
        }
    }
    return block;
}

// Keeps only entries with an id above 0 and a kind in the item table. applyBag relies on this,
// because setItem and setProduce assert an id above 0.
std::vector<NumberEntry> itemEntries(const MessageValue& block, std::string_view path) {
    std::vector<NumberEntry> kept;
    for (const NumberEntry& entry : numberEntries(block, where(path)))
        if (GameItemManager::isKeptItem(entry.key, where(path))) kept.push_back(entry);
    return kept;
}

// id -> list of step numbers; an id whose list is empty records nothing.
std::map<int, std::vector<int>> stepLists(const MessageValue& block, std::string_view path) {
    std::map<int, std::vector<int>> steps;
    for (const auto& [id, list] : arrayEntries(block, where(path))) {
        std::vector<int> claimed = idList(list, where(path));
        if (!claimed.empty()) steps[id] = std::move(claimed);
    }
    return steps;
}

// All three members may be absent, so an empty "GIM" object still counts as a bag, and applying it
// empties what the player holds. Only a missing or misshapen block leaves the old bag alone.
std::optional<Snapshot::Bag> readBag(const MessageValue& userdata) {
    auto block = checkedBlock(
        userdata, "GIM",
        {{"GI", Shape::Object, true}, {"PD", Shape::Object, true}, {"GIT", Shape::Object, true}});
    if (!block) return std::nullopt;
    Snapshot::Bag bag;
    for (const auto& [kind, items] : objectEntries((*block)["GI"], where("GIM/GI"))) {
        // Drops the whole group without a log line; the bag keeps only kinds above 0.
        if (kind <= 0) continue;
        for (const NumberEntry& item : itemEntries(items, "GIM/GI"))
            bag.items.push_back({kind, item.key, item.value});
    }
    bag.produce = itemEntries((*block)["PD"], "GIM/PD");
    bag.obtained = itemEntries((*block)["GIT"], "GIM/GIT");
    return bag;
}

// A ground must pass three tests: the types of its adviser list and worker count,
// ServerBuilding::read, and a place among the period's grounds. Failing one drops this ground
// alone, and the others in the block are still read.
std::optional<Snapshot::Building> readBuilding(int period, int groundIdx, const MessageValue& object) {
    const std::string name = "\"MB\" ground " + std::to_string(groundIdx);
    if (!object["MG"].isArray() || !object["WK"].toInt()) {
        logSkipped(name, "\"MG\" or \"WK\" is missing or of the wrong type");
        return std::nullopt;
    }
    std::optional<ServerBuilding> building = ServerBuilding::read(object, where(name));
    if (!building) return std::nullopt;
    // The lookup uses the period sent in the same block, not the one the game currently holds,
    // because applyBuildings sets up the records for the sent period.
    if (!GroundConfigManager::getInstance()->getGroundSheetByPeriodAndGroundIdx(period, groundIdx)) {
        logSkipped("groundIdx = " + std::to_string(groundIdx) +
                       ", buid = " + std::to_string(building->serverId) +
                       ", sheetIdx = " + std::to_string(building->sheetIdx),
                   "it is not a ground of period " + std::to_string(period));
        return std::nullopt;
    }
    // "WK" was tested at the top of the function, so its conversion can be dereferenced here.
    return Snapshot::Building{groundIdx, *building, wholeIdList(object["MG"], "BDM/MB/MG"),
                              *object["WK"].toInt()};
}

std::optional<Snapshot::Buildings> readBuildings(const MessageValue& userdata) {
    auto block =
        checkedBlock(userdata, "BDM", {{"CT", Shape::Whole}, {"MB", Shape::Object}, {"LS", Shape::Object}});
    if (!block) return std::nullopt;
    Snapshot::Buildings out;
    out.period = *(*block)["CT"].toInt();
    // Rejects the block before any ground is read, since the grounds are looked up by this period.
    if (out.period <= 0) {
        logSkipped("\"BDM\"", "period " + std::to_string(out.period) + " is not above 0");
        return std::nullopt;
    }
    for (const auto& [groundIdx, object] : objectEntries((*block)["MB"], where("BDM/MB")))
        if (auto building = readBuilding(out.period, groundIdx, object))
            out.buildings.push_back(std::move(*building));
    // The step values are not range-checked here: the limit comes from the ground's record, which
    // is there only once the buildings are applied. applyMergeSteps does that check.
    out.mergeSteps = idEntries((*block)["LS"], where("BDM/LS"));
    return out;
}

// An empty list is not the same as a missing block. The first gives a result with no techs, so
// applyTechs still runs its reset; the second gives none, and the techs stay as they are.
std::optional<std::vector<int>> readTechs(const MessageValue& userdata) {
    auto block = checkedBlock(userdata, "TECM", {{"MT", Shape::List}});
    if (!block) return std::nullopt;
    return idList((*block)["MT"], where("TECM/MT"));
}

std::optional<std::vector<MyAdviserData>> readAdvisers(const MessageValue& userdata) {
    auto block = checkedBlock(userdata, "MMM", {{"MM", Shape::List}});
    if (!block) return std::nullopt;
    std::vector<MyAdviserData> advisers;
    // An adviser that fromMessage cannot read is left out, and the rest of the list is kept.
    for (const MessageValue& object : (*block)["MM"].elements())
        if (auto adviser = MyAdviserData::fromMessage(object, where("MMM/MM")))
            advisers.push_back(std::move(*adviser));
    return advisers;
}

std::optional<Snapshot::Shop> readShop(const MessageValue& userdata) {
    auto block = checkedBlock(userdata, "MSH", {{"SBC", Shape::Object, true}, {"SRC", Shape::Object, true}});
    if (!block) return std::nullopt;
    Snapshot::Shop shop;
    for (const auto& [list, records] : objectEntries((*block)["SBC"], where("MSH/SBC"))) {
        // The key picks the list: 0 for buys, 1 for sells. Any other key is logged and passed
        // over, so it does not cost the two known lists.
        if (list == 0)
            shop.buys = idEntries(records, where("MSH/SBC/0"));
        else if (list == 1)
            shop.sells = idEntries(records, where("MSH/SBC/1"));
        else
            logSkipped("\"MSH\" / \"SBC\" " + std::to_string(list),
                       "it is neither the buy nor the sell list");
    }
    shop.refreshes = idEntries((*block)["SRC"], where("MSH/SRC"));
    return shop;
}

std::optional<Snapshot::Quests> readQuests(const MessageValue& userdata) {
    // Unlike the members of the bag and shop blocks, all four are required. One missing member
    // drops the quests as a whole, so progress is never applied without the claimed steps that
    // belong to it.
    auto block = checkedBlock(
        userdata, "MTM",
        {{"GI", Shape::Object}, {"MTI", Shape::Whole}, {"DV", Shape::Object}, {"DR", Shape::Object}});
    if (!block) return std::nullopt;
    Snapshot::Quests quests;
    // Read with numberEntries rather than itemEntries, so quest item ids are not held against the
    // item table.
    quests.questItems = numberEntries((*block)["GI"], where("MTM/GI"));
    quests.mainQuestId = *(*block)["MTI"].toInt();
    quests.progress = numberEntries((*block)["DV"], where("MTM/DV"));
    quests.claimedSteps = stepLists((*block)["DR"], "MTM/DR");
    return quests;
}

std::optional<std::map<int, std::vector<int>>> readAchievements(const MessageValue& userdata) {
    auto block = checkedBlock(userdata, "MACH", {{"AR", Shape::Object}});
    if (!block) return std::nullopt;
    return stepLists((*block)["AR"], "MACH/AR");
}

std::optional<Snapshot::Union> readUnion(const MessageValue& userdata) {
    // "UNID" is checked as a WholeId because it is read with toInt64 below, while "UNL" only has
    // to fit an int. "US" and "RTC" are the two members that may be absent.
    auto block = checkedBlock(userdata, "MUM",
                              {{"UNID", Shape::WholeId},
                               {"UNL", Shape::Whole},
                               {"CD", Shape::Number},
                               {"AL", Shape::List},
                               {"US", Shape::Bool, true},
                               {"DL", Shape::List},
                               {"RTC", Shape::List, true}});
    if (!block) return std::nullopt;
    const MessageValue& b = *block;
    Snapshot::Union out;
    out.unionId = *b["UNID"].toInt64();
    out.rank = *b["UNL"].toInt();
    out.rejoinSeconds = *b["CD"].toNumber();
    out.appliedUnions = wholeIdList(b["AL"], "MUM/AL");
    // An absent "US" passes the block check and is taken as not signed in.
    out.signedIn = b.getBool("US").value_or(false);
    out.donations = idList(b["DL"], where("MUM/DL"));
    out.openedRedPackets = wholeIdList(b["RTC"], "MUM/RTC");
    return out;
}

void applyBag(const Snapshot::Bag& bag) {
    GameItemManager& items = *GameItemManager::getInstance();
    // Must come before the items and production are filled in. setItem touches only the ids it is
    // given, so without the reset an item that the snapshot no longer lists would keep its old
    // count.
    items.reset();
    // The message's kind is only a proposal, as setItem files the item under the table's kind. If
    // one id arrives under two kinds, both entries land in the same place and the later count
    // replaces the earlier.
    for (const Snapshot::Item& item : bag.items) items.setItem(item.itemId, item.count, item.kind);
    for (const NumberEntry& produce : bag.produce) items.setProduce(produce.key, produce.value);
    for (const NumberEntry& total : bag.obtained) items.addItemGetRecord(total.key, total.value);
}

void applyBuildings(UserData& root, const Snapshot::Buildings& buildings) {
    root._period = buildings.period;
    BuildingManager& registry = *BuildingManager::getInstance();
    // The order is clear, set up, fill: the old records go, initBuildingDatas makes those of the
    // new period, and the loop below writes only to records it finds.
    registry.clearBuildingData();
    registry.initBuildingDatas(buildings.period);
    // Every ground read has a record now: it was checked against the period's grounds.
    for (const Snapshot::Building& entry : buildings.buildings) {
        BuildingData* record = registry.getBuildingData2(entry.groundIdx);
        if (!record) continue;
        // The adviser ids and the worker count are held beside the ServerBuilding in the snapshot,
        // not in it, so they are copied separately after applyTo.
        entry.building.applyTo(*record);
        record->_adviserGuidTab = entry.adviserGuids;
        record->_employeeCount = entry.workers;
    }
}

// Strictly after every building: a merge step is the ground's own, whatever stands on it.
void applyMergeSteps(const std::vector<IdEntry>& mergeSteps) {
    const BuildingManager& registry = *BuildingManager::getInstance();
    for (const IdEntry& merge : mergeSteps) {
        BuildingData* record = registry.getBuildingData2(merge.key);
        // The grounds in "LS" were not matched against the period when they were read, so one
        // without a record can turn up here. It is passed over without a log line.
        if (!record) continue;
        // Both ends are allowed: with a maximum of 3, steps 0 to 3 are stored, while -1 and 4 are
        // logged and the ground keeps the step it has.
        if (merge.value < 0 || merge.value > record->getMaxMergeIdx()) {
            logSkipped("\"LS\" ground " + std::to_string(merge.key),
                       "step " + std::to_string(merge.value) + " is no merge step of the ground");
            continue;
        }
        record->_mergeStep = merge.value;
    }
}

void applyTechs(const std::vector<int>& techs) {
    TechManager& manager = *TechManager::getInstance();
    // The reset has to precede the loop, or it would discard the techs just added. applyAdvisers
    // follows the same pattern.
    manager.resetOverTechData();
    for (int techId : techs) manager.addOverTech(techId);
}

void applyAdvisers(const std::vector<MyAdviserData>& advisers) {
    AdviserManager& manager = *AdviserManager::getInstance();
    manager.resetMyAdviserData();
    for (const MyAdviserData& adviser : advisers) manager.addAdviser(adviser);
}

void applyShop(const Snapshot::Shop& shop) {
    ShopManager& manager = *ShopManager::getInstance();
    manager.resetBuyRecord();
    for (const IdEntry& buy : shop.buys) manager.setBuyRecord(buy.key, buy.value);
    for (const IdEntry& sell : shop.sells) manager.setSellRecord(sell.key, sell.value);
    for (const IdEntry& refresh : shop.refreshes) manager.setRefreshRecord(refresh.key, refresh.value);
}

void applyQuests(const Snapshot::Quests& quests) {
    QuestManager& manager = *QuestManager::getInstance();
    // Both clears come before anything is restored, so the progress and claimed steps of the
    // snapshot are not mixed with those of an earlier state.
    manager.clearAllProgressData();
    manager.clearGotRewardHistory();
    for (const NumberEntry& item : quests.questItems) manager.setQuestItemCount(item.key, item.value);
    manager.setCurrentMainQuestId(quests.mainQuestId);
    for (const NumberEntry& progress : quests.progress)
        manager.changeMyQuestCount(progress.key, progress.value);
    // A quest's list is spread over single calls: quest 12 with steps 1 and 3 gives (12, 1) and
    // (12, 3).
    for (const auto& [questId, steps] : quests.claimedSteps)
        for (int step : steps) manager.addGotRewardHistory(questId, step);
}

void applyAchievements(const std::map<int, std::vector<int>>& achievements) {
    AchievedManager& manager = *AchievedManager::getInstance();
    for (const auto& [achievedId, steps] : achievements)
        for (int step : steps) manager.changeGotRecord(achievedId, step);
}

void applyUnion(const Snapshot::Union& info, double arrivalTime) {
    UnionManager& manager = *UnionManager::getInstance();
    manager._myUnionId = info.unionId;
    manager._myUnionProfessionLevel = info.rank;
    // The server sends the seconds left, and this makes a point on the host clock of them: arrival
    // at 1000 with 600 seconds left gives 1600. Counting from the arrival rather than from now
    // keeps a delay before apply from lengthening the wait.
    manager._myRejoinTimePoint = arrivalTime + info.rejoinSeconds;
    manager._myApplyUnionMap.clear();
    // Turning the list into a map makes a repeated union id collapse into one entry.
    for (int64_t unionId : info.appliedUnions) manager._myApplyUnionMap[unionId] = true;
    manager._bSingnIn = info.signedIn;
    for (int itemId : info.donations) manager.addDonateRecord(itemId);
    manager._myClaimedRedPackageList = info.openedRedPackets;
}

}  // namespace

void LoginSnapshot::apply(UserData& root, double arrivalTime) const {
    if (userId) root._userId = *userId;
    if (nickName) root._nickName = *nickName;
    if (bag) applyBag(*bag);
    // One optional guards both calls, so merge steps are never applied without the buildings they
    // were sent with.
    if (buildings) {
        applyBuildings(root, *buildings);
        applyMergeSteps(buildings->mergeSteps);
    }
    if (techs) applyTechs(*techs);
    if (advisers) applyAdvisers(*advisers);
    if (shop) applyShop(*shop);
    if (quests) applyQuests(*quests);
    if (achievements) applyAchievements(*achievements);
    if (unionInfo) applyUnion(*unionInfo, arrivalTime);
}

// The blocks are read independently: a bad one is logged and gives none, and the next is still
// read. The tables matter already at this stage, not just in apply. Without the item table,
// tableKind knows no id and the bag would be read without items, and readBuilding uses the ground
// table without testing for it.
LoginSnapshot LoginSnapshot::read(const MessageValue& userdata) {
    LoginSnapshot snapshot;
    snapshot.userId = userdata["UserId"].toInt64();
    if (!snapshot.userId) logSkipped("\"UserId\"", "it is missing or not a whole number");
    snapshot.nickName = userdata.getText("NickName");
    if (!snapshot.nickName) logSkipped("\"NickName\"", "it is missing or not a text");
    snapshot.bag = readBag(userdata);
    snapshot.buildings = readBuildings(userdata);
    snapshot.techs = readTechs(userdata);
    snapshot.advisers = readAdvisers(userdata);
    snapshot.shop = readShop(userdata);
    snapshot.quests = readQuests(userdata);
    snapshot.achievements = readAchievements(userdata);
    snapshot.unionInfo = readUnion(userdata);
    return snapshot;
}

}  // namespace harbor
