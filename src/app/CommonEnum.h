#pragma once

// The named integers that the server's messages, the table files and the screens share. Each
// enumeration is a namespace of plain int constants, not an enum type: the values come from the
// server and the tables, and a value outside a list must stay representable and comparable.

namespace harbor {

// Fixed item ids of the currencies and of the resources the main city always shows.
namespace ItemType {
inline constexpr int INVALID = -1;
inline constexpr int MONEY = 0;
inline constexpr int DIAMOND = 1;
inline constexpr int COIN = 2;
inline constexpr int POPULATION = 100;
inline constexpr int FOOD = 101;
inline constexpr int WOOD = 201;
inline constexpr int STONE = 301;
}  // namespace ItemType

// The kind of an item: the kind column of the item table and the outer key of the bag.
namespace EItemType {
inline constexpr int EItem_NULL = -1;
inline constexpr int EItem_RMB = 0;
inline constexpr int EItem_Diamond = 1;
inline constexpr int EItem_Coin = 2;
inline constexpr int EItem_Special = 3;
inline constexpr int EItem_Common = 4;
inline constexpr int EItem_Gift = 5;
inline constexpr int EItem_Equipment = 6;
inline constexpr int EItem_Fragment = 7;
inline constexpr int EItem_Recruit = 8;
}  // namespace EItemType

// What a period-requirement cell shows.
namespace CellType {
inline constexpr int Invalid = 0;
inline constexpr int Building = 1;
inline constexpr int Tech = 2;
inline constexpr int Item = 3;
}  // namespace CellType

// The bag tab of an item; the bag shows only items above Invalid.
namespace ItemBagType {
inline constexpr int NoType = -1;
inline constexpr int Invalid = 0;
inline constexpr int Resource = 1;
inline constexpr int Equipment = 2;
inline constexpr int Element = 3;
inline constexpr int Property = 4;
}  // namespace ItemBagType

// The state of a ground's building, server key "ST".
namespace BuildingStatus {
inline constexpr int INVALID = -1;
inline constexpr int FINISH = 0;
inline constexpr int IN_BUILDING = 1;
inline constexpr int IN_UPGRADING = 2;
inline constexpr int END = 3;  // every status the server sends is below it
}  // namespace BuildingStatus

// The result code "ret" of every reply.
namespace ServerReturn {
inline constexpr int Error = -1;
inline constexpr int Fail = 0;
inline constexpr int Success = 1;
inline constexpr int MoneyNotEnough = 2;
inline constexpr int ItemNotEnough = 3;
inline constexpr int LevelNotEnough = 4;
inline constexpr int ProduceNotEnough = 5;
inline constexpr int CDNotEnough = 6;
inline constexpr int CountNotEnough = 7;
inline constexpr int ConditionLimit = 8;
inline constexpr int JobLimit = 9;
inline constexpr int MaxValue = 10;
inline constexpr int NoExist = 11;
inline constexpr int Invalid = 12;
inline constexpr int NameRepeated = 13;
inline constexpr int ActionRepeated = 14;
inline constexpr int BagIsFull = 15;
inline constexpr int LackOfTitle = 16;
inline constexpr int LackOfAvailableClickCount = 17;
inline constexpr int LackOfDependentBuilding = 18;
inline constexpr int LackOfDependentTech = 19;
inline constexpr int LackOfItemCount = 20;
inline constexpr int LackOfPriority = 21;
}  // namespace ServerReturn

// The industry of a building, and the property id an adviser's skill raises.
namespace IndustryType {
inline constexpr int INVALID = -1;
inline constexpr int GOV = 0;
inline constexpr int HOUSE = 11;
inline constexpr int FARM = 12;
inline constexpr int FACOTRY = 13;
inline constexpr int POWER_STATION = 14;
inline constexpr int COMMERCE = 15;
}  // namespace IndustryType

// Tags of the main scene's five bottom tabs.
namespace BottomMenuIdx {
inline constexpr int INVALID = 0;
inline constexpr int MAIN_CITY = 1;
inline constexpr int ADVISER = 2;
inline constexpr int TECH = 3;
inline constexpr int HOME = 4;  // home or union page
inline constexpr int MEET = 5;  // recruiting
}  // namespace BottomMenuIdx

// The slot of an equipment item.
namespace EquipmentType {
inline constexpr int Equipment_Car = 1;
inline constexpr int Equipment_Bag = 2;
inline constexpr int Equipment_Jewelry = 3;
inline constexpr int Equipment_House = 4;
}  // namespace EquipmentType

// The condition type of quests, daily quests and achievements. 2 and 6 to 9 are unused.
namespace EMainQuestType {
inline constexpr int Quest_Building = 0;
inline constexpr int Quest_Tech = 1;
inline constexpr int Quest_Period = 3;
inline constexpr int Quest_BagItem = 4;
inline constexpr int Quest_GetItem = 5;
inline constexpr int Quest_Employee = 10;
}  // namespace EMainQuestType

// The ids of the game's systems, the key of the system-opening table.
namespace ESystemType {
inline constexpr int ESystem_Null = -1;
inline constexpr int ESystem_MainCity = 10;
inline constexpr int ESystem_Adviser = 20;
inline constexpr int ESystem_Recruit = 21;
inline constexpr int ESystem_Tech = 30;
inline constexpr int ESystem_Union = 40;
inline constexpr int ESystem_Shop = 50;
inline constexpr int ESystem_SlumMarket = 60;
inline constexpr int ESystem_MainQuest = 70;
inline constexpr int ESystem_QuestDaily = 71;
inline constexpr int ESystem_Random = 72;
inline constexpr int ESystem_Friend = 80;
inline constexpr int ESystem_Chat = 81;
inline constexpr int ESystem_Mail = 82;
inline constexpr int ESystem_Player = 90;
inline constexpr int ESystem_Happiness = 100;
}  // namespace ESystemType

// The chat channels; there is no recruiting channel.
namespace EChatChannel {
inline constexpr int EChatChannelPublic = 1;
inline constexpr int EChatChannelUnion = 2;
inline constexpr int EChatChannelFriend = 3;
}  // namespace EChatChannel

// The keys of the settings table.
namespace EGlobalValueType {
inline constexpr int GVT_ProduceInterval = 0;
inline constexpr int GVT_HangingTime = 1;
inline constexpr int GVT_FriendsLimit = 2;
inline constexpr int GVT_FriendsHeart = 3;
inline constexpr int GVT_DailyRandom = 4;
inline constexpr int GVT_RandomDropCD = 5;
inline constexpr int GVT_FirstRecharge = 6;
}  // namespace EGlobalValueType

namespace ItemCategory {
inline constexpr int INVALID = -1;
inline constexpr int MONEY = 0;
inline constexpr int DIAMOND = 1;
inline constexpr int COIN = 2;
inline constexpr int CATEGORY1 = 3;
inline constexpr int CATEGORY2 = 4;
inline constexpr int GIFT = 5;
}  // namespace ItemCategory

namespace ChangeHeadType {
inline constexpr int ChangeType_head = 1;
inline constexpr int ChangeType_Frame = 2;
}  // namespace ChangeHeadType

namespace PlaceType {
inline constexpr int INVALID = -1;
inline constexpr int POLICE = 0;
inline constexpr int STADIUM = 1;
inline constexpr int RESTAURANT = 2;
inline constexpr int BAR = 3;
}  // namespace PlaceType

namespace GiftType {
inline constexpr int INVALID = 0;
inline constexpr int BEATLES = 1;
inline constexpr int MINI = 2;
inline constexpr int ROADSTER = 3;
inline constexpr int BUMBLEBEE = 4;
inline constexpr int YACHT = 5;
inline constexpr int PLANE = 6;
}  // namespace GiftType

namespace FreindChallengeType {
inline constexpr int FreindChallenge_Stage = 1;
inline constexpr int FreindChallenge_Tower = 2;
inline constexpr int FreindChallenge_BigStage = 3;
}  // namespace FreindChallengeType

}  // namespace harbor
