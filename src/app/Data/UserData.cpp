#include "app/Data/UserData.h"

#include <cmath>
#include <limits>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/AchievedManager.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/ChatManager.h"
#include "app/Data/EventManager.h"
#include "app/Data/FriendsManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/LoginSnapshot.h"
#include "app/Data/MailManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/RewardManager.h"
#include "app/Data/ServerBuilding.h"
#include "app/Data/ShopManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UnionManager.h"
#include "app/GameNetManager.h"
#include "app/MessageEntries.h"
#include "app/NumberText.h"
#include "app/SheetManager/ConfigSheetLoader.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "host/Log.h"
#include "host/UIManager.h"

namespace harbor {

namespace {

template <class Manager>
void destroyIfCreated() {
    if (Manager::hasInstance()) Manager::destroyInstance();
}

// In reverse of the start order; the mailbox, made by the first mail screen, comes last of all.
void destroyStateManagers() {
    destroyIfCreated<MailManager>();
    destroyIfCreated<ChatManager>();
    destroyIfCreated<FriendsManager>();
    destroyIfCreated<AchievedManager>();
    destroyIfCreated<UnionManager>();
    destroyIfCreated<RewardManager>();
    destroyIfCreated<QuestManager>();
    destroyIfCreated<ShopManager>();
    destroyIfCreated<EventManager>();
    destroyIfCreated<BuildingManager>();
    destroyIfCreated<TechManager>();
    destroyIfCreated<GameItemManager>();
    destroyIfCreated<AdviserManager>();
}

// The record of a ground a message names, or none with a log line.
BuildingData* namedGround(const BuildingManager& registry, std::optional<int> groundIdx,
                          const std::string& where) {
    BuildingData* record = groundIdx ? registry.getBuildingData2(*groundIdx) : nullptr;
    if (!record)
        host::log(where + ": " +
                  (groundIdx ? "ground " + std::to_string(*groundIdx) + " has no record" : "no ground") +
                  ", skipped");
    return record;
}

// Writes a building the server describes to the ground's record when both are sound; the record
// written, or none.
BuildingData* applyBuilding(const BuildingManager& registry, int groundIdx, const MessageValue& building,
                            const std::string& where) {
    BuildingData* record = namedGround(registry, groundIdx, where);
    if (!record) return nullptr;
    std::optional<ServerBuilding> sound = ServerBuilding::read(building, where);
    if (!sound) return nullptr;
    sound->applyTo(*record);
    return record;
}

// A build countdown in whole seconds, as the building clock steps it: a fraction is rounded up
// with a log line, so the building is never shown finished early. None for anything else.
std::optional<int> wholeCountdown(const MessageValue& value, const std::string& where) {
    if (std::optional<int> whole = value.toInt()) return whole;
    std::optional<double> seconds = value.toNumber();
    if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
    const double up = std::ceil(*seconds);
    if (up < std::numeric_limits<int>::min() || up > std::numeric_limits<int>::max()) return std::nullopt;
    host::log(where + ": \"CD\" " + numberText(*seconds) + " is not whole, " + numberText(up) + " is used");
    return static_cast<int>(up);
}

// The largest city map: for a period beyond the known ones.
constexpr MapSize kLargestMapSize{750, 2500};

}  // namespace

UserData* UserData::create() {
    HARBOR_ASSERT(_instance == nullptr, "a second UserData is created");
    _instance.reset(new UserData());
    return _instance.get();
}

UserData* UserData::getInstance() {
    HARBOR_ASSERT(_instance != nullptr, "UserData does not exist yet");
    return _instance.get();
}

void UserData::destroyInstance() {
    _instance.reset();
    destroyStateManagers();
    destroyAllConfigSheets();
    SystemOpenSheetManager::setPlayerPeriodSource(nullptr);
}

UserData::UserData() {
    // The ground and building tables come first: the login snapshot needs them.
    loadAllConfigSheets();
    // The system-opening lookups read the player's period from the root once it exists.
    SystemOpenSheetManager::setPlayerPeriodSource([] { return UserData::getInstance()->getPeriod(); });

    _adviserManager = AdviserManager::create();
    _gameItemManger = GameItemManager::create();
    _techManger = TechManager::create();
    _buildingManager = BuildingManager::create();
    _eventManager = EventManager::create();
    _shopManger = ShopManager::create();
    _questManger = QuestManager::create();
    _rewardManager = RewardManager::create();
    _unionManager = UnionManager::create();
    _achievedManager = AchievedManager::create();
    _friendsManager = FriendsManager::create();
    ChatManager::create();

    Net_Add_Observer(this, &UserData::onSocketShakeHand, K_SOCKET_SHAKEHAND_GAME);
    Net_Add_Observer(this, &UserData::onSocketMergeGround, K_SOCKET_MERGE_GROUND);
    Net_Add_Observer(this, &UserData::onSocketChangeBagItem, K_SOCKET_CHANGE_BAG_ITEM);
    Net_Add_Observer(this, &UserData::onSocketBuildBuilding, K_SOCKET_BUILD_BUILDING);
    Net_Add_Observer(this, &UserData::onSocketBuildBuilding, K_SOCKET_UPGRADE_BUILDING);
    Net_Add_Observer(this, &UserData::onSocketBuildingFinish, K_SOCKET_BUILDING_FINISH);
    Net_Add_Observer(this, &UserData::onSocketClickFetchInfo, K_SOCKET_GET_CLICK_FETCH_INFO);
    Net_Add_Observer(this, &UserData::onSocketClickFetchInfo, K_SOCKET_CLICK_FETCH);
    Net_Add_Observer(this, &UserData::onSocketPeriod, K_SOCKET_UPGRADE_PERIOD);
    Net_Add_Observer(this, &UserData::onSocketNewDayCome, K_SOCKET_NEW_DAY_COME);
}

UserData::~UserData() = default;

int UserData::getPeriod() const {
    HARBOR_ASSERT(_period > 0, "the period is not known before the login snapshot");
    return _period;
}

MapSize UserData::getMapSize() const {
    switch (getPeriod()) {
        case 1:
            return {750, 2000};
        case 2:
            return {750, 2250};
        case 3:
            return kLargestMapSize;
    }
    host::log("getMapSize: no map size for period " + std::to_string(_period) + ", the largest is used");
    return kLargestMapSize;
}

double UserData::getCoin() const {
    return _gameItemManger->getItemCount(ItemType::COIN);
}

double UserData::getDiamond() const {
    return _gameItemManger->getItemCount(ItemType::DIAMOND);
}

void UserData::onSocketShakeHand(const MessageEvent& event) {
    // The one reading of the clock: the union's rejoin point counts from the arrival.
    const double arrivalTime = host::UIManager::getInstance()->getCurrentTime();
    MessageValue userdata = event.msg()["userdata"];
    if (!userdata.isObject()) {
        host::log("onSocketShakeHand: no \"userdata\" object, the login snapshot is skipped");
        return;
    }
    LoginSnapshot snapshot = LoginSnapshot::read(userdata);
    // Without a period there is no city to show: a first login that lacks one fails whole, and the
    // host logs in again. A later snapshot keeps the period it had.
    if (!snapshot.buildings && !isLoginApplied()) {
        host::log("onSocketShakeHand: the login failed, \"BDM\" gives no period; nothing applied");
        return;
    }
    snapshot.apply(*this, arrivalTime);
    GameNetManager::getInstance()->requestGetWorkingTechCD();
    GameNetManager::getInstance()->requestGetClickFetchInfo();
}

void UserData::onSocketMergeGround(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    if (message.ret() != ServerReturn::Success) return;
    BuildingData* record = namedGround(*_buildingManager, message["POS"].toInt(), "UserData 1005");
    if (!record) return;
    std::optional<int> step = message["STEP"].toInt();
    if (!step || *step < 0 || *step > record->getMaxMergeIdx()) {
        host::log("UserData 1005: \"STEP\" is no merge step of ground " + std::to_string(record->_groundIdx) +
                  ", skipped");
        return;
    }
    record->_mergeStep = *step;
}

void UserData::onSocketChangeBagItem(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    std::optional<double> act = message.causingAction().toNumber();
    host::log("onSocketChangeBagItem ACT = " + (act ? numberText(*act) : std::string("none")));
    GameItemManager& bag = *_gameItemManger;
    for (const NumberEntry& gain : numberEntries(message["RE"], "UserData 3333 RE"))
        if (GameItemManager::isKeptItem(gain.key, "UserData 3333 RE")) bag.addItem(gain.key, gain.value);
    for (const NumberEntry& use : numberEntries(message["CO"], "UserData 3333 CO"))
        if (GameItemManager::isKeptItem(use.key, "UserData 3333 CO")) bag.addItem(use.key, -use.value);
    // The kind keys only filter; the item table decides where a count is kept.
    for (const auto& [kind, items] : objectEntries(message["GI"], "UserData 3333 GI")) {
        if (kind <= 0) continue;
        for (const NumberEntry& item : numberEntries(items, "UserData 3333 GI"))
            if (GameItemManager::isKeptItem(item.key, "UserData 3333 GI")) bag.setItem(item.key, item.value);
    }
    for (const NumberEntry& produce : numberEntries(message["PD"], "UserData 3333 PD"))
        if (produce.key > 0) bag.setProduce(produce.key, produce.value);
}

void UserData::onSocketBuildBuilding(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    if (message.ret() != ServerReturn::Success) return;
    const bool build = event.actionId == K_SOCKET_BUILD_BUILDING;
    const std::string where = "UserData " + std::to_string(event.actionId);
    BuildingData* record = namedGround(*_buildingManager, message["POS"].toInt(), where);
    if (!record) return;
    std::optional<ServerBuilding> building = ServerBuilding::read(message["BD"], where);
    if (!building) return;
    std::optional<int> countdown = wholeCountdown(message["CD"], where);
    if (!countdown) {
        host::log(where + ": no whole \"CD\", skipped");
        return;
    }
    // A build goes from nothing to level 1, an upgrade to a level above 1.
    if (build ? building->level != 1 : building->level <= 1) {
        host::log(where + ": " +
                  (build ? "从0到1级的建造目标等级必须为1" : "从1到多的升级目标等级必须大于1") + ", skipped");
        return;
    }
    building->applyTo(*record);
    // Remaining seconds, stepped down by the building clock.
    record->_buildingCD = *countdown;
}

void UserData::onSocketBuildingFinish(const MessageEvent& event) {
    for (const auto& [groundIdx, building] : objectEntries(event.msg()["BL"], "UserData 3335 BL"))
        if (BuildingData* record = applyBuilding(*_buildingManager, groundIdx, building, "UserData 3335"))
            record->_buildingCD = 0;
}

void UserData::onSocketClickFetchInfo(const MessageEvent& event) {
    // Applied whatever "ret" says. "CD" is not: the pools regrow on the client at the table's rate.
    const std::string where = "UserData " + std::to_string(event.actionId) + " CN";
    const MessageValue pools = event.msg()["CN"];
    if (!pools.present()) {
        host::log(where + ": absent, no pool changed");
        return;
    }
    // Each pool goes to the first ground holding that building.
    for (const NumberEntry& pool : numberEntries(pools, where))
        if (BuildingData* record = _buildingManager->getBuildingDataByBuildingSheetIdx(pool.key))
            record->setClickFetchCurrentStorageCount(pool.value);
}

void UserData::onSocketPeriod(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    if (message.ret() != ServerReturn::Success) return;
    std::optional<int> period = message["CT"].toInt();
    if (!period || *period <= 0) {
        host::log("UserData 1022: no period above 0 in \"CT\", skipped");
        return;
    }
    if (!message["PD"].isObject()) {
        host::log("UserData 1022: no \"PD\", skipped");
        return;
    }
    _period = *period;
    // The reply carries the whole production.
    _gameItemManger->clearProduce();
    for (const NumberEntry& produce : numberEntries(message["PD"], "UserData 1022 PD"))
        if (produce.key > 0) _gameItemManger->setProduce(produce.key, produce.value);
    // The grounds shared with the old period keep their records; the new ones get theirs.
    _buildingManager->initBuildingDatas(_period);
    for (const auto& [groundIdx, building] : objectEntries(message["MB"], "UserData 1022 MB"))
        applyBuilding(*_buildingManager, groundIdx, building, "UserData 1022");
}

void UserData::onSocketNewDayCome(const MessageEvent&) {
    _shopManger->resetRefreshRecord();
    _shopManger->resetBuyRecord();
    _shopManger->resetSellRecord();
}

}  // namespace harbor
