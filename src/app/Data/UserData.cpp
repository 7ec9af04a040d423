#include "app/Data/UserData.h"

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/AchievedManager.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/ChatManager.h"
#include "app/Data/EventManager.h"
#include "app/Data/FriendsManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/LoginSnapshot.h"
#include "app/Data/MailManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/RewardManager.h"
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
            return {750, 2500};
    }
    assertionFailed("no map size for period " + std::to_string(_period));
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
    LoginSnapshot::read(userdata).apply(*this, arrivalTime);
    GameNetManager::getInstance()->requestGetWorkingTechCD();
    GameNetManager::getInstance()->requestGetClickFetchInfo();
}

void UserData::onSocketMergeGround(const MessageEvent&) {}

void UserData::onSocketChangeBagItem(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    std::optional<double> act = message["ACT"].toNumber();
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

void UserData::onSocketBuildBuilding(const MessageEvent&) {}

void UserData::onSocketBuildingFinish(const MessageEvent&) {}

void UserData::onSocketClickFetchInfo(const MessageEvent&) {}

void UserData::onSocketPeriod(const MessageEvent&) {}

void UserData::onSocketNewDayCome(const MessageEvent&) {
    _shopManger->resetRefreshRecord();
    _shopManger->resetBuyRecord();
    _shopManger->resetSellRecord();
}

}  // namespace harbor
