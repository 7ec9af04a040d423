/*
 * Holds the program's module list as data and walks it, running the set-up functions and logging
 * what was loaded. Each entry is a name with an optional function pointer, and each group adds a
 * title and a folder that loadHeaders puts into the log line. Order matters: groups run from top
 * to bottom and so do the modules inside them, which means GlobalFunction's start-up state is set
 * before the first screen set-up runs. A module with a set-up needs its header included here,
 * while an entry with a name alone does not.
 */
#include "app/Headers.h"

#include "app/GlobalFunction.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Adviser/AdviserPhotoLayer.h"
#include "app/UI/Building/BuildGroundLayer.h"
#include "app/UI/Building/MergeGroundLayer.h"
#include "app/UI/Building/UpgradeBuildingLayer.h"
#include "app/UI/Chat/ChatLayer.h"
#include "app/UI/Event/EventDialogLayer.h"
#include "app/UI/Friend/FriendScene.h"
#include "app/UI/Layers/BagLayer.h"
#include "app/UI/Layers/CommonRewardLayer.h"
#include "app/UI/Layers/ConsoleLayer.h"
#include "app/UI/Layers/GiftDetailLayer.h"
#include "app/UI/Layers/GiftLayer.h"
#include "app/UI/Layers/HomeLayer.h"
#include "app/UI/Layers/MainQuestLayer.h"
#include "app/UI/Layers/MeetLayer.h"
#include "app/UI/Layers/OfflineReportLayer.h"
#include "app/UI/Layers/PlayerInfoLayer.h"
#include "app/UI/Layers/QuestAndAchievedLayer.h"
#include "app/UI/Layers/ResourceDetailLayer.h"
#include "app/UI/Layers/ResureLayer.h"
#include "app/UI/Layers/ShopLayer.h"
#include "app/UI/Mails/MailsLayer.h"
#include "app/UI/Market/MarketLayer.h"
#include "app/UI/Period/UpgradePeriodLayer.h"
#include "app/UI/Period/UpgradePeriodOverLayer.h"
#include "app/UI/Tech/TechLayer.h"
#include "app/UI/Union/MyGuildLayer.h"
#include "app/UI/Union/UnionApplyListLayer.h"
#include "app/UI/Union/UnionDonateLayer.h"
#include "app/UI/Union/UnionInvestLayer.h"
#include "app/UI/Union/UnionLogLayer.h"
#include "app/UI/Union/UnionRedPackeLayer.h"
#include "host/Log.h"

namespace harbor {

// A module gets a set-up here when loading it must do something: set its start-up state, or put
// a screen into a registry that other subsystems open it through.
const std::vector<HeaderGroup> Headers = {
    {"shared vocabulary",
     "src/app/",
     {{"CommonEnum"}, {"CommonDef"}, {"GlobalFunction", &loadGlobalFunction}}},
    {"screen base components",
     "src/app/UI/BaseComponent/",
     {{"baseLayer"}, {"baseCell"}, {"FreeDragTableView"}, {"ScrollViewButton"}}},
    {"mail screens",
     "src/app/UI/Mails/",
     {{"Cell_Mail"}, {"MailContentLayer"}, {"MailsLayer", &MailsLayer::onModuleLoad}}},
    {"adviser screens",
     "src/app/UI/Adviser/",
     {{"AdviserLayer", &AdviserLayer::onModuleLoad},
      {"AdviserDetailLayer"},
      {"AdviserCell"},
      {"PopChooseAdviserLayer"},
      {"AdviserComposeLayer"},
      {"UpgradeAdviserTitleLayer"},
      {"AdviserPhotoLayer", &AdviserPhotoLayer::onModuleLoad}}},
    {"building screens",
     "src/app/UI/Building/",
     {{"NegotiationLayer"},
      {"ClickFetchLayer"},
      {"BuildingLayer"},
      {"BuildGroundLayer", &BuildGroundLayer::onModuleLoad},
      {"MergeGroundLayer", &MergeGroundLayer::onModuleLoad},
      {"MergeDotLayer"},
      {"UpgradeBuildingLayer", &UpgradeBuildingLayer::onModuleLoad},
      {"NegotiationOverLayer"}}},
    {"street-event widgets",
     "src/app/UI/Event/",
     {{"EventDialogLayer", &EventDialogLayer::onModuleLoad}, {"CarNode"}}},
    {"period screens",
     "src/app/UI/Period/",
     {{"ArrowFlow1Layer"},
      {"ArrowFlow2Layer"},
      {"ArrowFlow3Layer"},
      {"ArrowFlow4Layer"},
      {"ArrowFlow5Layer"},
      {"UpgradePeriodSpecContainer"},
      {"UpgradePeriodOverLayer", &UpgradePeriodOverLayer::onModuleLoad},
      {"UpgradePeriodAchievementContainer"},
      {"UpgradePeriodItemCell"},
      {"UpgradePeriodAchievementLayer"},
      {"UpgradePeriodLayer", &UpgradePeriodLayer::onModuleLoad},
      {"UpgradePeriodTitleLayer"}}},
    {"tech screens",
     "src/app/UI/Tech/",
     {{"TechTimeCell"},
      {"TechStudyOverLayer"},
      {"TechLayer", &TechLayer::onModuleLoad},
      {"TechTimeBtnCell"},
      {"TechCell"},
      {"TechInfoLayer"}}},
    {"union screens",
     "src/app/UI/Union/",
     {{"UnionApplyListLayer", &UnionApplyListLayer::onModuleLoad},
      {"UnionDonateLayer", &UnionDonateLayer::onModuleLoad},
      {"Cell_UnionDonate"},
      {"UnionMemberInfoLayer"},
      {"Cell_UnionLog"},
      {"Cell_UnionApplyer"},
      {"GuildCreateLayer"},
      {"MyGuildLayer", &MyGuildLayer::onModuleLoad},
      {"GuildMemberCell"},
      {"GuildCell"},
      {"JoinGuildLayer"},
      {"UnionLogLayer", &UnionLogLayer::onModuleLoad},
      {"UnionRedPackeLayer", &UnionRedPackeLayer::onModuleLoad},
      {"UnionInvestLayer", &UnionInvestLayer::onModuleLoad},
      {"UnionInvestCell"},
      {"Cell_RedPacke"},
      {"OpenRedPackageLayer"}}},
    {"market screens", "src/app/UI/Market/", {{"MarketLayer", &MarketLayer::onModuleLoad}, {"MarketGoodsCell"}}},
    {"shared widgets and other screens",
     "src/app/UI/Layers/",
     {{"GiftListCell"},
      {"GiftDetailLayer", &GiftDetailLayer::onModuleLoad},
      {"HomeLayer", &HomeLayer::onModuleLoad},
      {"RewardFrameCell"},
      {"BgLayout"},
      {"CityMapLayer"},
      {"ResourceDetailCell"},
      {"ResourceDetailLayer", &ResourceDetailLayer::registerScreen},
      {"ResourceSimpleCell"},
      {"MeetLayer", &MeetLayer::onModuleLoad},
      {"MeetPlaceCell"},
      {"Cell_ShowCard"},
      {"GiftLayer", &GiftLayer::onModuleLoad},
      {"ConsoleLayer", &ConsoleLayer::onModuleLoad},
      {"ConsoleItemCell"},
      {"ItemCell"},
      {"BagLayer", &BagLayer::onModuleLoad},
      {"BagItemDetailLayer"},
      {"CellEquipment"},
      {"GiftSellLayer"},
      {"GiftComposeLayer"},
      {"PopChooseEquipmentLayer"},
      {"ShopCell"},
      {"ShopLayer", &ShopLayer::onModuleLoad},
      {"CommonRewardLayer", &CommonRewardLayer::onModuleLoad},
      {"RewardActionLayer"},
      {"ResureLayer", &ResureLayer::onModuleLoad},
      {"QuestAndAchievedLayer", &QuestAndAchievedLayer::onModuleLoad},
      {"QuestLayer"},
      {"Cell_Quest"},
      {"PlayerInfoLayer", &PlayerInfoLayer::onModuleLoad},
      {"Cell_Achieved"},
      {"AchievedLayer"},
      {"Cell_TaskBox"},
      {"MainQuestLayer", &MainQuestLayer::onModuleLoad},
      {"FirstRechargeLayer"},
      {"MonthCardLayer"},
      {"OfflineReportLayer", &OfflineReportLayer::onModuleLoad}}},
    {"chat screens",
     "src/app/UI/Chat/",
     {{"ChatLayer", &ChatLayer::onModuleLoad},
      {"Cell_Chat"},
      {"ChatTableView"},
      {"UnionPopTips"},
      {"Cell_ChatFriend"},
      {"ChatFriendLayer"},
      {"Cell_ChatMessage"}}},
    {"friend screens",
     "src/app/UI/Friend/",
     {{"FriendScene", &FriendScene::onModuleLoad},
      {"FriendListLayer"},
      {"Cell_Friend"},
      {"FindFriendLayer"},
      {"Cell_FindFriend"},
      {"ApplyFriendLayer"},
      {"Cell_ApplyFriend"}}},
    {"request layer", "src/app/", {{"GameNetManager"}}},
    {"state managers and BuildingData",
     "src/app/Data/",
     {{"BuildingManager"},
      {"EventManager"},
      {"AdviserManager"},
      {"BuildingData"},
      {"GameItemManager"},
      {"MailManager"},
      {"TechManager"},
      {"ShopManager"},
      {"QuestManager"},
      {"AchievedManager"},
      {"RewardManager"},
      {"UnionManager"},
      {"ChatManager"},
      {"FriendsManager"}}},
    {"table managers",
     "src/app/SheetManager/",
     {{"BaseConfigManager"},       {"BuildConfigManager"},     {"ItemConfigManager"},
      {"PeriodConfigManager"},     {"GroundConfigManager"},    {"DropConfigManager"},
      {"TechConfigManager"},       {"AdviserSheetManager"},    {"EventConfigManager"},
      {"MailSheetManager"},        {"EquipmentSheetManager"},  {"PathConfigManager"},
      {"PropertySheetManager"},    {"ShopSheetManager"},       {"QuestSheetManager"},
      {"UnionSheetManager"},       {"SystemOpenSheetManager"}, {"GuildSheetManager"},
      {"GlobalValueSheetManager"}, {"VideoAdvSheetManager"}}},
    {"table records",
     "src/app/ConfigSheet/",
     {{"ItemSheet"},      {"GuildSheet"},      {"DropSheet"},      {"EventHappenSheet"},
      {"BuildBaseSheet"}, {"BuildLevelSheet"}, {"MailConfig"},     {"EventDialogSheet"},
      {"PeriodSheet"},    {"PathSheet"},       {"GroundSheet"},    {"GroundBuySheet"},
      {"TechSheet"},      {"AdviserSheet"},    {"EquipmentSheet"}, {"PropertySheet"},
      {"ShopSheet"},      {"QuestSheet"},      {"UnionSheet"},     {"SystemOpenSheet"},
      {"ShopCDSheet"},    {"VideoAdvSheet"}}},
    {"state records", "src/app/Data/", {{"MyAdviserData"}, {"MyGuildData"}, {"MyFriend"}}},
};

// The list is a vector built during static initialisation, so this must not be called from another
// file's static initialiser, where the list may not be built yet. There is no guard against a
// second call: every set-up would run again, and loadGlobalFunction would put gCurrentSheetIdx
// back to 1 and gIsEnterGame back to false. A module whose set-up relies on another module's
// set-up has to stand after it in the list.
void loadHeaders() {
    // Groups are taken by reference, since a copy would duplicate the whole module vector. The
    // first group has one set-up, loadGlobalFunction; the next to run is MailsLayer::onModuleLoad
    // in the third group, because the screen base components have none.
    for (const HeaderGroup& group : Headers) {
        // Starts empty for each group, which also tells the loop below that the next name is the
        // first and takes no comma.
        std::string names;
        // In the building group this runs the set-ups of BuildGroundLayer, MergeGroundLayer and
        // UpgradeBuildingLayer in that order and passes over the other five modules, which still
        // appear in the log.
        for (const HeaderModule& module : group.modules) {
            // An entry written with a name alone gets nullptr from the member's default, and
            // calling through a null function pointer is undefined, so the test is required. Such
            // an entry does nothing here except add its name to the log. The compiler cannot
            // notice a misspelt name, whereas a set-up function that does not exist fails to
            // compile.
            if (module.setUp) module.setUp();
            // The name is a string_view, and the explicit conversion makes it a string that can be
            // joined with +. The comma goes before a name, not after it, so no comma trails: the
            // first group grows from "CommonEnum" to "CommonEnum, CommonDef" and then to
            // "CommonEnum, CommonDef, GlobalFunction".
            names += (names.empty() ? "" : ", ") + std::string(module.name);
        }
        // Written after the group's set-ups, so if one of them leaves by an exception this group's
        // line is missing and the previous group's line is the last one from here. The first line
        // reads "Headers: shared vocabulary (src/app/): CommonEnum, CommonDef, GlobalFunction".
        // The title is needed to tell groups apart, because src/app/ and src/app/Data/ each serve
        // two groups.
        host::log("Headers: " + std::string(group.title) + " (" + std::string(group.folder) + "): " + names);
    }
}

}  // namespace harbor
