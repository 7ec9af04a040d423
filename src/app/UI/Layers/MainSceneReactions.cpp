// How the hub follows the server: the state managers have applied each message before these
// reactions redraw what the hub shows.
#include "app/CommonDef.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Building/BuildingLayer.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Layers/OfflineReportLayer.h"
#include "app/UI/Period/UpgradePeriodOverUI.h"
#include "host/Log.h"
#include "host/UIManager.h"

namespace harbor {

namespace {

// The server actions the hub redraws itself on, in the order they are subscribed.
constexpr int kObservedActions[] = {
    K_SOCKET_CHANGE_BAG_ITEM,
    K_SOCKET_GET_SHOPITEM,
    K_SOCKET_BUILD_BUILDING,
    K_SOCKET_UPGRADE_BUILDING,
    K_SOCKET_MERGE_GROUND,
    K_SOCKET_BUILDING_FINISH,
    K_SOCKET_UPGRADE_PERIOD,
    K_SOCKET_GET_MAIN_QUEST_REWARD,
    K_SOCKET_SYNC_RESOURCE,
    K_SOCKET_STUDY_TECH_OVER,
    K_SOCKET_RECEIVE_QUEST_ITEM_RECORD,
    K_SOCKET_UNION_CREATE,
    K_SOCKET_RECEIVED_AGREE_JOIN_UNION,
    K_SOCKET_UNION_GET_INFO,
    K_SOCKET_RECRUIT_ADVISER,
    K_SOCKET_EMPLOY_ADVISER,
    K_SOCKET_PUT_ON_EQUIPMENT,
    K_SOCKET_TAKE_OFF_EQUIPMENT,
    K_SOCKET_TAKE_OFF_ALL_EQUIPMENT,
    K_SOCKET_PUT_ON_ALL_EQUIPMENT,
    K_SOCKET_RECEIVED_UNION_DISSOLUTION,
    K_SOCKET_UNION_LEAVE,
    K_SOCKET_GET_NEW_MAIL,
    K_SOCKET_RECEIVED_MAIL,
    K_SOCKET_EMPLOY_WORKER,
};

// Away for longer than this, the city's work is reported.
constexpr double kOfflineReportSeconds = 600;

}  // namespace

// One handler serves the whole list, so following a new action takes an entry in kObservedActions
// and a case in onSocketReceived; with the entry alone it falls to the default and does nothing.
// onExit removes the subscriptions.
void MainScene::subscribeReactions() {
    for (int action : kObservedActions) Net_Add_Observer(this, &MainScene::onSocketReceived, action);
}

// Routes a server message to the parts of the hub it affects. The city map may be absent, so the
// cases that use it test `map` first. Some cases redraw whatever the result was, since they just
// read the managers again, while those that open pages on a reply to the player's own request
// check `success`.
void MainScene::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    const bool success = msg.succeeded();
    CityMapLayer* map = CityMapLayer::getInstance();
    switch (event.actionId) {
        case K_SOCKET_CHANGE_BAG_ITEM:
        case K_SOCKET_GET_SHOPITEM:
            // A change in the bag can move quest progress, make a tech affordable or bring better
            // equipment, so the marks depending on these are asked again along with the counts.
            refreshItemUI();
            refreshMainQuest();
            refreshTechNotice();
            refreshAdviserNotice();
            break;
        case K_SOCKET_SYNC_RESOURCE:
            if (success)
                maybeShowOfflineReport(msg);
            else
                G_ShowToastByReturnType(msg.ret().value_or(0));
            break;
        case K_SOCKET_BUILD_BUILDING:
        case K_SOCKET_UPGRADE_BUILDING:
            // A refused order shows its reason and leaves the map untouched; 0 stands in when the
            // reply has no code.
            if (!success)
                G_ShowToastByReturnType(msg.ret().value_or(0));
            else if (map)
                map->resetAllBuildings();
            break;
        case K_SOCKET_BUILDING_FINISH:
            if (map) map->refreshAllBuildings();
            refreshMainQuest();
            break;
        case K_SOCKET_MERGE_GROUND:
            // The message names the ground that changed, so one widget is redrawn instead of the
            // whole map. A message without "POS", or a position with no widget, is ignored.
            if (auto pos = msg.getInt("POS"); pos && map)
                if (BuildingLayer* widget = map->getBuildingLayer(*pos)) widget->refreshBuildingLayerUI();
            break;
        case K_SOCKET_UPGRADE_PERIOD:
            if (!success) {
                G_ShowToastByReturnType(msg.ret().value_or(0));
                break;
            }
            // _mapPeriod still holds the period of the last sizing. If that is 2 and the player is
            // still in 2, the case ends here; if the player is now in 3, the map is rebuilt and
            // the new period announced.
            if (UserData::getInstance()->getPeriod() == _mapPeriod) {
                host::log("MainScene: the period reply brought no new period; nothing is shown");
                break;
            }
            // Sizes the container before the map builds itself, as in setupCityMap, and also
            // updates _mapPeriod, so a repeated reply for the same period stops at the test above.
            sizeMapContainer();
            if (map) map->initMapLayer();
            showPeriodReached();
            refreshTechNotice();
            break;
        case K_SOCKET_GET_NEW_MAIL:
        case K_SOCKET_RECEIVED_MAIL:
            // The message serves as a signal here; the mails come with the list that is requested.
            GameNetManager::getInstance()->requestGetMailList();
            break;
        case K_SOCKET_GET_MAIN_QUEST_REWARD:
            if (success) refreshMainQuest();
            break;
        case K_SOCKET_STUDY_TECH_OVER:
            refreshMainQuest();
            refreshTechNotice();
            break;
        case K_SOCKET_RECEIVE_QUEST_ITEM_RECORD:
        case K_SOCKET_EMPLOY_WORKER:
            refreshMainQuest();
            break;
        case K_SOCKET_UNION_CREATE:
            if (!success) break;
            // The open tab page is closed first, so that the union page does not lie over it.
            closeAll();
            addPage("MyGuildLayer");
            break;
        case K_SOCKET_RECEIVED_AGREE_JOIN_UNION:
            // The swap is made only while HomeLayer is open; a player on another page is not
            // pulled away from it.
            if (!ScreenRegistry::getInstance("HomeLayer")) break;
            ScreenRegistry::destroy7("HomeLayer");
            GameNetManager::getInstance()->requestGetUnionInfo(UnionManager::getInstance()->getMyUnionId());
            addPage("MyGuildLayer");
            break;
        case K_SOCKET_UNION_GET_INFO:
            refreshUnionNotice();
            break;
        case K_SOCKET_RECRUIT_ADVISER:
            refreshRecruitNotice();
            break;
        case K_SOCKET_EMPLOY_ADVISER:
        case K_SOCKET_PUT_ON_EQUIPMENT:
        case K_SOCKET_TAKE_OFF_EQUIPMENT:
        case K_SOCKET_TAKE_OFF_ALL_EQUIPMENT:
        case K_SOCKET_PUT_ON_ALL_EQUIPMENT:
            if (success) refreshAdviserNotice();
            break;
        case K_SOCKET_RECEIVED_UNION_DISSOLUTION:
            // The toast and the swap are both skipped unless the union page is open.
            if (!ScreenRegistry::getInstance("MyGuildLayer")) break;
            ScreenRegistry::destroy7("MyGuildLayer");
            host::UIManager::getInstance()->showToast("商会已被解散");
            addPage("HomeLayer");
            break;
        case K_SOCKET_UNION_LEAVE:
            // Leaving needs a successful reply as well as the open union page, unlike the
            // dissolution above, which is not tested for success.
            if (!success || !ScreenRegistry::getInstance("MyGuildLayer")) break;
            ScreenRegistry::destroy7("MyGuildLayer");
            addPage("HomeLayer");
            break;
        default:
            break;
    }
}

// Opens the report when the synced work time is long enough and no report is marked as shown. "RT"
// decides and is required; "PT" is only displayed and falls back to 0.
void MainScene::maybeShowOfflineReport(const ServerMessage& msg) {
    if (OfflineReportLayer::_isShown) return;
    std::optional<double> offline = msg.getNumber("PT");
    std::optional<double> work = msg.getNumber("RT");
    if (!work) {
        host::log("MainScene: resource sync without a number \"RT\"");
        return;
    }
    // The limit itself is not enough: 600 seconds shows nothing, 601 opens the report.
    if (*work <= kOfflineReportSeconds) return;

    auto report = OfflineReportLayer::create();
    report->_offlineDuration = offline.value_or(0);
    report->_workDuration = *work;
    if (std::optional<MessageValue> amounts = msg.getObject("PD")) {
        for (const auto& [key, value] : amounts->raw()->items()) {
            // One unusable amount is logged and left out, and the remaining resources are still
            // reported.
            if (!value.is_number()) {
                host::log("MainScene: \"PD\" amount of " + key + " is not a number");
                continue;
            }
            report->_resources[key] = value.get<double>();
        }
    }
    report->setPosition(0, 0);
    addChild(report);
    // Comes last because the durations and resources have to be in place before the report draws
    // them.
    report->setupUI();
}

void MainScene::showPeriodReached() {
    std::shared_ptr<baseLayer> screen = ScreenRegistry::create("UpgradePeriodOverLayer");
    // The registry returns the general layer type, and the period field exists only on the derived
    // one. The cast gives nullptr both when no screen was created and when it has another type;
    // only the second case is logged here.
    auto* reached = dynamic_cast<UpgradePeriodOverUI*>(screen.get());
    if (!reached) {
        if (screen) host::log("MainScene: UpgradePeriodOverLayer cannot be told its period");
        return;
    }
    // Set before the screen is presented and before setupUI, so that neither step runs with an
    // unset period.
    reached->_newPeriod = UserData::getInstance()->getPeriod();
    host::UIManager::getInstance()->presentLayer(screen);
    reached->setupUI();
}

}  // namespace harbor
