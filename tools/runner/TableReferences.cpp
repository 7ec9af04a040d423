/*
 * Cross-checks the loaded tables against one another: ids that name rows of other tables, language
 * keys, number ranges and step sequences. TableReferences::check makes a fresh Checker, whose
 * loaded() fetches the managers and must succeed before a group runs, since the groups use those
 * pointers untested. The groups are member functions listed in Checker::all(); they record
 * problems through the expect helpers and go on after a failed test. Where a collected line begins
 * with a table name, withFileName finally turns it into the name of the file.
 */
#include "runner/TableReferences.h"

#include <set>
#include <string>
#include <vector>

#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/GuildSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/MailSheetManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/SheetManager/VideoAdvSheetManager.h"
#include "runner/TableFiles.h"

namespace runner {

// Height of the city map per period. checkPeriods wants as many periods as there are entries here,
// and ground and path positions are held to this height and to a width of 750.
const std::map<int, double> kMapHeight = {{1, 2000}, {2, 2250}, {3, 2500}};

namespace {

using namespace harbor;

// Industries of the buildings and the systems that open by the system table.
const std::set<int> kIndustries = {0, 11, 12, 13, 14, 15};
// checkSystemsLanguageAndSettings wants exactly these rows in the system table, so a system added
// to the table has to be added here as well.
const std::set<int> kSystems = {10, 20, 21, 30, 40, 50, 60, 70, 71, 72, 80, 81, 82, 90, 100};

// Item kinds (EItemType).
constexpr int kSpecial = 3, kGift = 5, kEquipment = 6, kFragment = 7, kRecruit = 8;

// Condition types of quests and achievements.
constexpr int kBuilding = 0, kTech = 1, kPeriod = 3, kBagItem = 4, kGotItem = 5, kEmployee = 10;
const std::set<int> kConditionTypes = {kBuilding, kTech, kPeriod, kBagItem, kGotItem, kEmployee};

// Builds the start of a problem line, as in "C_drop 7"; the space after the table name is where
// withFileName cuts.
std::string at(const char* table, int id) {
    return std::string(table) + " " + std::to_string(id);
}

// Lower-case ASCII, digits and underscores, starting with a letter: the shape of the language keys.
bool looksLikeKey(const std::string& text) {
    // title_1 passes; an empty text fails, as do Title and 1_title on their first character and
    // my-title on the hyphen.
    if (text.empty() || text[0] < 'a' || text[0] > 'z') return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// The numbers of the placeholders "#" + digits in a text.
std::set<int> placeholdersIn(const std::string& text) {
    std::set<int> numbers;
    for (size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        // end stops behind the last digit: "#12 of #3" gives 12 and 3, while a # with no digit
        // after it gives nothing. Repeats merge in the set.
        size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > at + 1) numbers.insert(std::stoi(text.substr(at + 1, end - at - 1)));
    }
    return numbers;
}

// The checks over the managers loaded now; a check records a problem and goes on.
class Checker {
  public:
    using Group = void (Checker::*)();
    // Name and function of each group in the order they run; the names are what
    // TableReferences::check accepts as its argument.
    static const std::vector<std::pair<std::string, Group>>& all();

    // A manager that is not loaded is one problem, and no group runs.
    bool loaded() {
        // There is no early return, so several missing managers are listed together. The result
        // covers problems_ as a whole, which is why this is called on a fresh Checker, before the
        // groups add to it.
        missing<GroundConfigManager>(ground_, "C_ground");
        missing<BuildConfigManager>(build_, "C_build");
        missing<PeriodConfigManager>(period_, "C_time");
        missing<PathConfigManager>(path_, "C_path");
        missing<EventConfigManager>(event_, "C_event");
        missing<DropConfigManager>(drop_, "C_drop");
        missing<ItemConfigManager>(item_, "C_item");
        missing<TechConfigManager>(tech_, "C_tech");
        missing<AdviserSheetManager>(adviser_, "C_manager");
        missing<EquipmentSheetManager>(equipment_, "C_equip");
        missing<PropertySheetManager>(property_, "C_prop");
        missing<VideoAdvSheetManager>(video_, "C_video");
        missing<ShopSheetManager>(shop_, "C_shop");
        missing<SystemOpenSheetManager>(system_, "C_system_open");
        missing<GlobalValueSheetManager>(values_, "C_var");
        missing<GuildSheetManager>(guild_, "C_guild_invest");
        missing<MailSheetManager>(mail_, "C_mail");
        missing<QuestSheetManager>(quest_, "C_quest");
        missing<UnionSheetManager>(union_, "C_guild");
        // The language texts hang on the tech manager, so that pointer is tested first;
        // expectLanguageKey later follows both without a test.
        if (!tech_ || !tech_->_languageMap) problem("C_language: not read");
        return problems_.empty();
    }
    std::vector<std::string> take() { return std::move(problems_); }

  private:
    template <class Manager>
    void missing(Manager*& into, const char* table) {
        // A null instance counts as not loaded. The pointer is kept in into for the groups, which
        // use the manager but do not own it.
        into = Manager::getInstance();
        if (!into) problem(std::string(table) + ": not loaded");
    }
    void problem(const std::string& what) { problems_.push_back(what); }
    // The message is built before the call whether or not ok holds, so the expressions in it must
    // be valid for failing rows too.
    void expect(bool ok, const std::string& what) {
        if (!ok) problem(what);
    }
    void expectLanguageKey(const std::string& key, const std::string& where) {
        expect(tech_->_languageMap->count(key) == 1, where + ": language key " + key + " is missing");
    }
    void expectItem(int id, const std::string& where) {
        expect(item(id) != nullptr, where + ": item " + std::to_string(id) + " is missing");
    }
    void expectBuilding(int id, const std::string& where) {
        expect(build_->getBuildBaseSheetByIdx(id) != nullptr,
               where + ": building " + std::to_string(id) + " is missing");
    }
    void expectDrop(int id, const std::string& where) {
        expect(drop_->getDropSheetVec(id) != nullptr, where + ": drop " + std::to_string(id) + " is missing");
    }
    void expectPeriod(int period, const std::string& where) {
        expect(period_->getPeriodSheetByIdx(period) != nullptr,
               where + ": period " + std::to_string(period) + " is missing");
    }
    // Keys of a counted group run 1, 2, 3 without gaps.
    template <class Map>
    void expectCounted(const Map& map, const std::string& where) {
        // An empty map fails as well. For keys 1, 2, 4 the consecutive run is 2 long while the map
        // holds 3, so the gap shows as a difference.
        expect(!map.empty() && countConsecutiveKeys(map) == static_cast<int>(map.size()),
               where + ": keys do not run 1, 2, 3 without gaps");
    }
    void expectRewards(const std::vector<ItemPair>& rewards, const std::string& where) {
        // For an empty list this is the one line reported, as the loop has nothing to visit.
        expect(!rewards.empty(), where + ": rewards nothing");
        for (const auto& reward : rewards) expectItem(reward._itemId, where);
    }
    // A condition about a building, tech, period or item that exists, with a target that can be
    // reached.
    void expectCondition(int type, int id, double target, const std::string& where) {
        // An unknown type is recorded and checking goes on; types other than building, employee,
        // tech and period take the last branch, where the id is looked up as an item.
        expect(kConditionTypes.count(type) == 1,
               where + ": condition type " + std::to_string(type) + " is unknown");
        if (type == kBuilding || type == kEmployee) {
            expectBuilding(id, where);
            // A missing building has just been reported by expectBuilding, so the level is
            // compared only for one that exists. For kEmployee the target has no upper bound here.
            if (type == kBuilding && build_->getBuildBaseSheetByIdx(id))
                expect(target <= build_->getConfigBuildingMaxLevel(id),
                       where + ": level beyond the building's top level");
        } else if (type == kTech) {
            expect(tech(id) != nullptr, where + ": tech " + std::to_string(id) + " is missing");
        } else if (type == kPeriod) {
            expectPeriod(id, where);
        } else {
            expectItem(id, where);
        }
        expect(target > 0, where + ": no target");
    }
    const TechSheet* tech(int id) { return tech_->getTechSheetById(id); }
    const ItemSheet* item(int id) { return item_->getItemSheetByIdx(id); }

    void checkPeriods();
    void checkGroundsStepsAndRounds();
    void checkBuildings();
    void checkTechs();
    void checkSystemsLanguageAndSettings();
    void checkItems();
    void checkDrops();
    void checkEquipmentAndProperties();
    void checkAdvisers();
    void checkStreetEventsAndPaths();
    void checkMarketRechargeMonthCardAndVideo();
    void checkMainQuests();
    void checkDailyQuestsAndTheChest();
    void checkAchievements();
    void checkUnionLevelsFoundingRanksAndBadges();
    void checkDonationsRedPacketsAndInvestments();
    void checkMailTemplates();

    GroundConfigManager* ground_ = nullptr;
    BuildConfigManager* build_ = nullptr;
    PeriodConfigManager* period_ = nullptr;
    PathConfigManager* path_ = nullptr;
    EventConfigManager* event_ = nullptr;
    DropConfigManager* drop_ = nullptr;
    ItemConfigManager* item_ = nullptr;
    TechConfigManager* tech_ = nullptr;
    AdviserSheetManager* adviser_ = nullptr;
    EquipmentSheetManager* equipment_ = nullptr;
    PropertySheetManager* property_ = nullptr;
    VideoAdvSheetManager* video_ = nullptr;
    ShopSheetManager* shop_ = nullptr;
    SystemOpenSheetManager* system_ = nullptr;
    GlobalValueSheetManager* values_ = nullptr;
    GuildSheetManager* guild_ = nullptr;
    MailSheetManager* mail_ = nullptr;
    QuestSheetManager* quest_ = nullptr;
    UnionSheetManager* union_ = nullptr;
    std::vector<std::string> problems_;
};

const std::vector<std::pair<std::string, Checker::Group>>& Checker::all() {
    // Built on the first call and kept; a check function that is not entered here does not run,
    // even if it is declared in the class.
    static const std::vector<std::pair<std::string, Group>> groups = {
        {"Periods", &Checker::checkPeriods},
        {"GroundsStepsAndRounds", &Checker::checkGroundsStepsAndRounds},
        {"Buildings", &Checker::checkBuildings},
        {"Techs", &Checker::checkTechs},
        {"SystemsLanguageAndSettings", &Checker::checkSystemsLanguageAndSettings},
        {"Items", &Checker::checkItems},
        {"Drops", &Checker::checkDrops},
        {"EquipmentAndProperties", &Checker::checkEquipmentAndProperties},
        {"Advisers", &Checker::checkAdvisers},
        {"StreetEventsAndPaths", &Checker::checkStreetEventsAndPaths},
        {"MarketRechargeMonthCardAndVideo", &Checker::checkMarketRechargeMonthCardAndVideo},
        {"MainQuests", &Checker::checkMainQuests},
        {"DailyQuestsAndTheChest", &Checker::checkDailyQuestsAndTheChest},
        {"Achievements", &Checker::checkAchievements},
        {"UnionLevelsFoundingRanksAndBadges", &Checker::checkUnionLevelsFoundingRanksAndBadges},
        {"DonationsRedPacketsAndInvestments", &Checker::checkDonationsRedPacketsAndInvestments},
        {"MailTemplates", &Checker::checkMailTemplates},
    };
    return groups;
}

// Ties each period to its name, reward drop, advance conditions and grounds, and the number of
// periods to the maps in kMapHeight.
void Checker::checkPeriods() {
    const auto& periods = period_->_periodSheetMap;
    expectCounted(periods, "C_time");
    expect(period_->getSumPeriod() == static_cast<int>(kMapHeight.size()),
           "C_time: " + std::to_string(period_->getSumPeriod()) + " periods, the city has maps for " +
               std::to_string(kMapHeight.size()));
    for (const auto& [idx, period] : periods) {
        const std::string where = "C_time period " + std::to_string(idx);
        expectLanguageKey(period->_name, where);
        expectDrop(period->_periodReward, where);
        for (int id : period->_upgradeToNextPeriodBuildingArray) expectBuilding(id, where);
        for (int id : period->_upgradeToNextPeriodTechArray) {
            // The tech may belong to this period or an earlier one. The null test comes first
            // because _timeLimit is read through the same look-up.
            expect(tech(id) && tech(id)->_timeLimit <= idx,
                   where + ": tech " + std::to_string(id) + " is not of it");
        }
        expect(ground_->_groundSheetMap.count(idx) == 1, where + ": no grounds");
    }
}

// Follows a ground to its merge steps and a step to its dialog, then checks the steps and the
// dialog rounds on their own, which also catches steps for a ground that no period has.
void Checker::checkGroundsStepsAndRounds() {
    for (const auto& [period, grounds] : ground_->_groundSheetMap) {
        // Looked up once per period; an end iterator is reported here and then turns off the
        // position test for the period's grounds.
        const auto height = kMapHeight.find(period);
        expect(height != kMapHeight.end(), "C_ground: period " + std::to_string(period) + " has no map");
        for (const auto& [idx, ground] : grounds) {
            const std::string where =
                "C_ground period " + std::to_string(period) + " ground " + std::to_string(idx);
            expectBuilding(ground->_buildIdx, where);
            // A period without a map has been named once above.
            expect(height == kMapHeight.end() || (ground->_posX >= 0 && ground->_posX <= 750 &&
                                                  ground->_posY >= 0 && ground->_posY <= height->second),
                   where + ": outside the map");
            // The run is counted from step 1, so a ground that lacks step 1 fails here even if it
            // has later steps.
            expect(countConsecutiveKeys(ground_->_groundBuySheetMap, idx) >= 1, where + ": no merge step");
            // A ground stays, with its building, in every later period.
            if (period_->getPeriodSheetByIdx(period + 1)) {
                // Comparing neighbouring periods is enough: if 1 agrees with 2 and 2 with 3, a
                // ground of 1 is still there unchanged in 3. The last period has no successor and
                // is not compared.
                const auto* later = findSheet(ground_->_groundSheetMap, period + 1, idx);
                expect(later && later->_buildIdx == ground->_buildIdx,
                       where + ": changes in the next period");
            }
        }
    }
    for (const auto& [idx, steps] : ground_->_groundBuySheetMap) {
        const std::string where = "C_ground_buy ground " + std::to_string(idx);
        expectCounted(steps, where);
        bool onMap = false;
        for (const auto& [period, grounds] : ground_->_groundSheetMap) onMap = onMap || grounds.count(idx);
        expect(onMap, where + ": not a ground of any period");
        for (const auto& [step, sheet] : steps) {
            const std::string at = where + " step " + std::to_string(step);
            expect(sheet->_mergeMoneyType == 1 || sheet->_mergeMoneyType == 2,
                   at + ": not paid in a currency");
            expect(sheet->_mergePrice > 0, at + ": no price");
            expectDrop(sheet->_rewardDropId, at);
            expect(ground_->_groundDialogSheetMap.count(sheet->_dialogId) == 1, at + ": no dialog");
        }
    }
    for (const auto& [id, rounds] : ground_->_groundDialogSheetMap) {
        const std::string where = "C_dialog " + std::to_string(id);
        expectCounted(rounds, where);
        // Shares are in parts of 10000, so rounds of 3000, 3000 and 4000 pass, while three of 3000
        // fail. Whole numbers of this size add up exactly in a double, which lets the sum be
        // compared with ==.
        double shares = 0;
        for (const auto& [round, sheet] : rounds) {
            shares += sheet->_moneyPercentPercent;
            expectLanguageKey(sheet->_meDialog, where);
            expectLanguageKey(sheet->_npcDialog, where);
        }
        expect(shares == 10000, where + ": the rounds do not share the whole price");
    }
}

// Checks the base rows first and the level rows second; each side looks for the other, so a
// building without levels and levels without a building are both found.
void Checker::checkBuildings() {
    for (const auto& [idx, building] : build_->_buildBaseSheetMap) {
        const std::string where = "C_build " + std::to_string(idx);
        expectLanguageKey(building->_name, where);
        expect(kIndustries.count(building->_buildingIndustryType) == 1, where + ": unknown industry");
        // An id of 0 or less is treated as an empty slot and is not looked up.
        for (const auto& pre : building->_preBuildArray)
            if (pre._id > 0) expectBuilding(pre._id, where);
        // The four pool numbers matter only for a building with a fetch item, and then a single
        // value of 0 is enough to make the pool incomplete.
        if (building->_clickFetchItemIdx > 0) {
            expectItem(building->_clickFetchItemIdx, where);
            expect(building->_clickFetchItemCount > 0 && building->_clickFetchMaxCount > 0 &&
                       building->_clickFetchRecover > 0 && building->_clickFetchInterval > 0,
                   where + ": tap pool incomplete");
        }
        expect(building->_adviserCapacity >= 0 && building->_adviserCapacity <= 4,
               where + ": advisers beyond 4");
        expect(build_->_buildLevelSheetMap.count(idx) == 1, where + ": no levels");
    }
    for (const auto& [idx, levels] : build_->_buildLevelSheetMap) {
        const std::string where = "C_build_lvup " + std::to_string(idx);
        expectBuilding(idx, where);
        expectCounted(levels, where);
        for (const auto& [level, sheet] : levels) {
            const std::string at = where + " level " + std::to_string(level);
            if (sheet->_needTech > 0) expect(tech(sheet->_needTech) != nullptr, at + ": tech is missing");
            // The existence test comes first so that the top level is asked only of a building
            // that exists. A dependency on level 6 of a building whose top level is 5 is reported.
            for (const auto& dependent : sheet->_dependentBuildArray)
                if (dependent._idx > 0)
                    expect(build_->getBuildBaseSheetByIdx(dependent._idx) &&
                               dependent._level <= build_->getConfigBuildingMaxLevel(dependent._idx),
                           at + ": depends on a level that does not exist");
            // Item 100 is one of the ids checkItems requires to exist with the special kind, so it
            // needs no look-up here.
            expect(sheet->_costPopulationType == 100, at + ": population is not item 100");
            for (const auto& m : sheet->_oneOffCostMaterialArray)
                if (m._type > 0) expectItem(m._type, at);
            for (const auto& m : sheet->_continualCostMaterialArray)
                if (m._type > 0) expectItem(m._type, at);
            // These four fields are optional item ids; a value of 0 or less is passed over.
            for (int item : {sheet->_oneOffProduceType, sheet->_continualProduceType, sheet->_employeeItemId,
                             sheet->_speedUpCostItemId})
                if (item > 0) expectItem(item, at);
        }
    }
}

void Checker::checkTechs() {
    // The map is held by pointer and may be null, which counts as one problem and ends this group;
    // the other groups still run.
    if (!tech_->_techSheetMap) return problem("C_tech: not read");
    for (const auto& [id, sheet] : *tech_->_techSheetMap) {
        const std::string where = "C_tech " + std::to_string(id);
        expect(id > 0 && id < 10000, where + ": id outside 1-9999");
        expectLanguageKey(sheet->_name, where);
        expectLanguageKey(sheet->_des, where);
        expect(period_->getPeriodSheetByIdx(sheet->_timeLimit) != nullptr, where + ": period is missing");
        expectBuilding(sheet->_connectedBuildId, where);
        // A chain of predecessors stays inside one period: a tech of period 2 that names one of
        // period 1 is reported, as is one that names a missing tech.
        if (sheet->_preTechId > 0)
            expect(tech(sheet->_preTechId) && tech(sheet->_preTechId)->_timeLimit == sheet->_timeLimit,
                   where + ": predecessor is not of its period");
        expect(!sheet->_needItemTab.empty(), where + ": costs nothing");
        for (const auto& cost : sheet->_needItemTab) expectItem(cost._itemId, where);
        expectItem(sheet->_speedUpCostItemId, where);
    }
    // The loop above finds techs whose period is missing; this one finds periods that have no
    // tech.
    for (const auto& [period, periodSheet] : period_->_periodSheetMap)
        expect(tech_->getAllTechSheetByTime(period) != nullptr,
               "C_tech: period " + std::to_string(period) + " has none");
}

void Checker::checkSystemsLanguageAndSettings() {
    for (const auto& [type, sheet] : system_->_systemOpenSheetMap) {
        const std::string where = "C_system_open " + std::to_string(type);
        // Together with the size test after the loop this proves equality with kSystems: map keys
        // are unique, so if they are all known and as many as expected, none is missing.
        expect(kSystems.count(type) == 1, where + ": not a system");
        expectLanguageKey(sheet->_systemName, where);
        // _openValue is looked up as a period for this open type only; for other types it is not
        // checked here.
        if (sheet->_openType == SystemOpenSheet::kOpenByPeriod)
            expect(period_->getPeriodSheetByIdx(sheet->_openValue) != nullptr,
                   where + ": opens in no period");
    }
    expect(system_->_systemOpenSheetMap.size() == kSystems.size(), "C_system_open: a system has no row");
    // Fixed keys of the union log.
    for (int i = 2; i <= 8; ++i) expectLanguageKey("guild_tips_" + std::to_string(i), "union log");
    for (int rank = 1; rank <= 3; ++rank) expectLanguageKey("title_" + std::to_string(rank), "union ranks");
    for (int key = 0; key <= 6; ++key)
        expect(values_->getGlobalValue(key).has_value(),
               "C_var: setting " + std::to_string(key) + " is missing");
    // A missing setting was reported by the loop above; 0 then stands in for it, and checkItems
    // requires item 0 to exist, so the same gap is normally not reported a second time.
    expectItem(static_cast<int>(values_->getGlobalValue(3).value_or(0)), "C_var friend heart");
    expectItem(static_cast<int>(values_->getGlobalValue(6).value_or(0)), "C_var first-recharge gift");
}

// Checks each item row on its own, then the companion table its kind calls for, and finally the
// ids and the order that are fixed here.
void Checker::checkItems() {
    std::vector<int> specials;
    for (const auto& [line, sheet] : item_->getAllItem()) {
        const std::string where = at("C_item", sheet->_idx);
        // Compares addresses: the look-up by id returns one row, so of two rows with the same id
        // at least one differs from what it returns.
        expect(item(sheet->_idx) == sheet.get(), where + ": the id stands twice");
        expectLanguageKey(sheet->_name, where);
        expectLanguageKey(sheet->_desc, where);
        expect(sheet->_itemType >= 0 && sheet->_itemType <= kRecruit, where + ": unknown kind");
        expect(sheet->_quality >= 1 && sheet->_quality <= 7, where + ": quality outside 1-7");
        if (sheet->_period != 0) expectPeriod(sheet->_period, where);
        // Item kinds up to 2 count as currency, the kinds that the fixed list below gives to items
        // 0, 1 and 2.
        if (sheet->canBeSold()) {
            expect(item(sheet->_sellItemId) && item(sheet->_sellItemId)->_itemType <= 2 &&
                       sheet->_sellItemCount > 0,
                   where + ": sold for something that is not a currency");
        }
        expect(sheet->_itemBagType >= -1 && sheet->_itemBagType <= 4, where + ": unknown bag tab");
        // Collected in the iteration order of getAllItem(), since the comparison further down is
        // about order as well as content.
        if (sheet->_itemType == kSpecial) specials.push_back(sheet->_idx);
        // Gifts, equipment and fragments need a row in a table of their own. The loops over those
        // tables look back the other way and check the item's kind.
        if (sheet->_itemType == kGift)
            expect(item_->_giftItemSheetMap.count(sheet->_idx) == 1, where + ": gift without a drop");
        if (sheet->_itemType == kEquipment)
            expect(equipment_->getEquipmentSheet(sheet->_idx) != nullptr,
                   where + ": equipment without a row");
        if (sheet->_itemType == kFragment)
            expect(adviser_->getComposeSheet(sheet->_idx) != nullptr, where + ": fragment without a recipe");
    }
    // The currencies and resources the client names by id.
    const std::vector<std::pair<int, int>> fixed = {{0, 0},   {1, 1},   {2, 2},   {100, 3},
                                                    {101, 3}, {102, 3}, {201, 4}, {301, 4}};
    // Each pair is an item id and its kind: 101 must exist with kind 3, 201 with kind 4.
    for (const auto& [id, kind] : fixed)
        expect(item(id) && item(id)->_itemType == kind, at("C_item", id) + ": missing or of another kind");
    expect(specials == std::vector<int>{100, 101, 102},
           "C_item: the specials are not 100, 101, 102, the ones the top bar shows in this order");
    for (int period = 1; period <= 3; ++period)
        expect(item_->getItemSheetVecByPeriod(period) != nullptr,
               "C_item: period " + std::to_string(period) + " has no resource");

    for (const auto& [gift, dropId] : item_->_giftItemSheetMap) {
        expect(item(gift) && item(gift)->_itemType == kGift, at("C_gift_item", gift) + ": not a gift item");
        expectDrop(dropId, at("C_gift_item", gift));
    }
    // Follows setting 6 to a gift item, the item to its drop, and the drop to its rows. A missing
    // link becomes 0, and as checkDrops demands drop ids above 0, a broken chain ends in the
    // problem below.
    const int firstRecharge = static_cast<int>(values_->getGlobalValue(6).value_or(0));
    const auto* firstDrop = drop_->getDropSheetVec(item_->getGiftDropId(firstRecharge).value_or(0));
    expect(firstDrop && firstDrop->size() >= 3,
           "first-recharge gift: fewer than the three rows its screen shows");
}

void Checker::checkDrops() {
    for (const auto& [id, list] : drop_->_dropIdSheetMap) {
        const std::string where = at("C_drop", id);
        expect(id > 0, where + ": not a drop id");
        // The two indexes of a drop differ in size when an item repeats: rows for items 1, 2 and 2
        // make a list of 3 against 2 distinct items.
        expect(list.size() == drop_->_dropSheetMap.at(id).size(), where + ": an item stands twice");
        for (const auto& sheet : list) {
            expectItem(sheet->_itemId, where);
            expect(sheet->_itemCount > 0, where + ": gives nothing");
        }
    }
}

void Checker::checkEquipmentAndProperties() {
    std::set<int> slots;
    for (const auto& [id, sheet] : equipment_->_equipmentSheetMap) {
        const std::string where = at("C_equip", id);
        expect(item(id) && item(id)->_itemType == kEquipment, where + ": not an equipment item");
        expect(sheet->_type >= 1 && sheet->_type <= 4, where + ": unknown slot");
        // Gathered even for an unknown slot, so a slot of 5 also breaks the comparison with 1 to 4
        // after the loop.
        slots.insert(sheet->_type);
        // Composing has to stay within the slot: equipment of slot 2 must lead to a row that
        // exists and is of slot 2 as well. A row that is not composable must not name a result.
        if (sheet->isComposable()) {
            const auto* made = equipment_->getEquipmentSheet(sheet->_composeEquId);
            expect(made && made->_type == sheet->_type, where + ": composes into another slot or nothing");
            expectItem(sheet->_composeCostItemId, where);
        } else {
            expect(sheet->_composeEquId <= 0, where + ": composes at no cost");
        }
        expect(property_->getPropertySheetById(sheet->_propertyId) != nullptr,
               where + ": property is missing");
        expect(sheet->_propertyValue > 0, where + ": no bonus");
    }
    expect(slots == std::set<int>{1, 2, 3, 4}, "C_equip: a slot has no equipment");

    for (const auto& [id, sheet] : property_->_propertySheetMap) {
        expect(sheet->_valueType == 0 || sheet->_valueType == 1, at("C_prop", id) + ": unknown unit");
        expectLanguageKey(sheet->_name, at("C_prop", id));
    }
    // Research time in seconds, and the industry bonuses of skills.
    expect(property_->getPropertySheetById(1) && property_->getPropertySheetById(1)->_valueType == 0,
           "C_prop 1: not a plain number");
    // Property ids 11 to 15 are the industry numbers of kIndustries without 0, so a new industry
    // needs a property row of value type 1 and a place in both lists.
    for (int industry : {11, 12, 13, 14, 15})
        expect(property_->getPropertySheetById(industry) &&
                   property_->getPropertySheetById(industry)->_valueType == 1,
               at("C_prop", industry) + ": not a per-ten-thousand bonus");
}

// Follows advisers through levels, titles, skills, fragments and recruiting. Titles and levels are
// checked against each other: a level must name an existing title, and a title must be needed by
// some level.
void Checker::checkAdvisers() {
    // A repeated id takes one place in the map but adds to the id list, so the sizes differ.
    expect(adviser_->_allAdviserIdTab.size() == adviser_->_adviserSheetMap.size(),
           "C_manager: an id stands twice");
    for (const auto& [id, sheet] : adviser_->_adviserSheetMap) {
        const std::string where = at("C_manager", id);
        expectLanguageKey(sheet->_name, where);
        expectLanguageKey(sheet->_infoStr, where);
        expect(adviser_->getDecomposeSheet(sheet->_star) != nullptr,
               where + ": no dismissal row for its star");
        expect(property_->getPropertySheetById(sheet->_propertyId) != nullptr,
               where + ": property is missing");
        // Looking for level 1 is enough here, as the loop over the skills below checks their
        // levels for gaps.
        expect(adviser_->getSkillSheet(sheet->_skillId, 1) != nullptr, where + ": skill is missing");
    }

    const auto& levels = adviser_->_upgradeSheetMap;
    expectCounted(levels, "C_manager_lvup");
    int title = 0;
    for (const auto& [level, sheet] : levels) {
        const std::string where = at("C_manager_lvup", level);
        if (level > 1) expectItem(sheet->_needItemId, where);
        expect(adviser_->getTitleSheet(sheet->_needTitle) != nullptr, where + ": title is missing");
        // Needed titles may repeat but not fall: 1, 1, 2 passes, and in 1, 2, 1 the third level is
        // reported. title takes the current row's value even after a problem, so a level is held
        // against its direct neighbour.
        expect(sheet->_needTitle >= title, where + ": needs a lower title than the level before");
        title = sheet->_needTitle;
    }

    expectCounted(adviser_->_titleSheetMap, "C_manager_title");
    for (const auto& [rank, sheet] : adviser_->_titleSheetMap) {
        const std::string where = at("C_manager_title", rank);
        expectLanguageKey(sheet->_titleName, where);
        for (const auto& cost : sheet->_upgradeCostItemTab) expectItem(cost._itemId, where);
        expect(adviser_->getAdviserMaxLevelByTitle(rank) > 0, where + ": no level needs it");
    }

    for (const auto& [skill, skillLevels] : adviser_->_skillSheetMap) {
        const std::string where = at("C_skill", skill);
        expectCounted(skillLevels, where);
        for (const auto& [level, sheet] : skillLevels) {
            const std::string atLevel = where + " level " + std::to_string(level);
            expectLanguageKey(sheet->_skillName, atLevel);
            // Levels run from 1 without gaps, so the size is also the top level. The test below
            // works both ways: with 5 levels, an empty cost at level 3 and a cost at level 5 are
            // both reported.
            const bool top = level == static_cast<int>(skillLevels.size());
            expect(sheet->_upgradeCostItemTab.empty() == top, atLevel + ": only the top level costs nothing");
            for (const auto& cost : sheet->_upgradeCostItemTab) expectItem(cost._itemId, atLevel);
            expect(property_->getPropertySheetById(sheet->_propertyId) != nullptr,
                   atLevel + ": property is missing");
        }
    }

    for (const auto& [fragment, sheet] : adviser_->_composeSheetMap) {
        const std::string where = at("C_manager_compose", fragment);
        expect(item(fragment) && item(fragment)->_itemType == kFragment, where + ": not a fragment");
        expect(sheet->_needCount > 0, where + ": needs no fragments");
        if (sheet->_adviserId > 0)
            expect(adviser_->_adviserSheetMap.count(sheet->_adviserId) == 1, where + ": adviser is missing");
    }

    for (const auto& [type, options] : adviser_->getRecruitSheetMap())
        for (const auto& sheet : options) {
            const std::string where = at("C_manager_get", sheet->_optainId);
            expectLanguageKey(sheet->_desStr, where);
            expect(sheet->_count > 0, where + ": draws nobody");
            expect(item(sheet->_costItemId) && item(sheet->_costItemId)->_itemType == kRecruit,
                   where + ": not paid in recruit papers");
            // An offer id of 0 or less is accepted without a look-up; a positive one must be found
            // in the market table.
            expect(sheet->_costItemShopId <= 0 || shop_->getShopSheetById(sheet->_costItemShopId),
                   where + ": the paper's offer is missing");
            expect(adviser_->getOddsSheetVec(sheet->_oddsSheetMapId) != nullptr,
                   where + ": odds are missing");
            if (sheet->_extraRewardId > 0) expectItem(sheet->_extraRewardId, where);
        }
    // Odds rows name a star, and the dismissal table decides which stars exist, here as for the
    // advisers above.
    for (const auto& [group, odds] : adviser_->_oddsSheetMap)
        for (const auto& sheet : odds)
            expect(adviser_->getDecomposeSheet(sheet->_star) != nullptr,
                   at("C_manager_drop", group) + ": unknown star");
    for (const auto& [star, sheet] : adviser_->_deComposeSheetMap)
        expectItem(sheet->_rewardTab.front()._itemId, at("C_manager_decompose", star));
}

// Checks each happening together with the event and the path it names, then the events and paths
// by themselves for gaps in their numbering.
void Checker::checkStreetEventsAndPaths() {
    std::set<int> periods;
    for (const auto& [id, happening] : event_->_eventHappenSheetMap) {
        const std::string where = at("C_npc", id);
        expectPeriod(happening->_eventHappenPeriod, where);
        periods.insert(happening->_eventHappenPeriod);
        expect(happening->_eventHappenRatio >= 0 && happening->_eventHappenRatio <= 10000,
               where + ": chance outside 0-10000");
        expect(happening->_eventHappenCD >= 0, where + ": negative cool-down");
        const int options = event_->getEventOptionCount(happening->_eventHappenEventId);
        expect(options >= 1 && options <= 3, where + ": its event has no 1 to 3 options");
        const auto* points = path_->getPathSheetById(happening->_eventHappenPathId);
        // The pointer test guards the count, so a path without rows and one with a single point
        // give the same problem.
        expect(points && path_->getPathPointCount(happening->_eventHappenPathId) >= 2,
               where + ": its path has no two points");
        // Both cases are covered elsewhere: a missing path just above, a period without a map by
        // expectPeriod or checkPeriods. Skipping the row keeps points from being dereferenced
        // while null and kMapHeight.at from throwing.
        if (!points || !kMapHeight.count(happening->_eventHappenPeriod)) continue;
        for (const auto& [point, sheet] : *points)
            expect(sheet->_x >= 0 && sheet->_x <= 750 && sheet->_y >= 0 &&
                       sheet->_y <= kMapHeight.at(happening->_eventHappenPeriod),
                   where + ": point " + std::to_string(point) + " lies outside its period's map");
    }
    // The match is exact: a happening in a period 4 fails here too, not just a period left without
    // one.
    expect(periods == std::set<int>{1, 2, 3}, "C_npc: a period has no street event");

    for (const auto& [id, options] : event_->_eventDialogSheetMap) {
        const std::string where = at("C_event", id);
        expectCounted(options, where);
        // Three is also the upper limit tested for happenings above; this covers events that no
        // happening names.
        expect(options.size() <= 3, where + ": more options than the popup shows");
        for (const auto& [option, sheet] : options) {
            // The dialog text is checked on option 1 alone, while the option text is needed on
            // each row.
            if (option == 1) expectLanguageKey(sheet->_dialogString, where);
            expectLanguageKey(sheet->_optionString, where);
            expectItem(sheet->_rewardId, where);
            expect(sheet->_rewardCount > 0, where + ": an option gives nothing");
        }
    }
    for (const auto& [id, points] : path_->_pathSheetMap) expectCounted(points, at("C_path", id));
}

void Checker::checkMarketRechargeMonthCardAndVideo() {
    // A null id map ends this group early, so the recharge, month card and video checks below do
    // not run then either.
    if (!shop_->_shopSheetIdMap) return problem("C_shop: not read");
    expect(
        shop_->_shopSheetIdMap->size() ==
            [&] {
                // Rows summed over the periods are compared with the map by id, in which a
                // repeated order id takes one place: 40 rows and 39 ids mean one repeat.
                size_t rows = 0;
                for (const auto& [period, offers] : shop_->_shopSheetPeriodMap) rows += offers.size();
                return rows;
            }(),
        "C_shop: an order id stands twice");
    for (const auto& [period, offers] : shop_->_shopSheetPeriodMap) {
        const std::string where = at("C_shop period", period);
        expectPeriod(period, where);
        std::set<int> types;
        for (const auto& offer : offers) {
            const std::string atOffer = at("C_shop", offer->_shopId);
            expect(offer->_shopType == 0 || offer->_shopType == 1, atOffer + ": neither buy nor sell");
            // Splits the order id by its digits: 10213 / 100 is 102, which is 100 + period 2, and
            // the remaining 13 / 10 is 1, the list type. The last digit is free, which leaves ten
            // ids per list.
            expect(offer->_shopId / 100 == 100 + period && offer->_shopId % 100 / 10 == offer->_shopType,
                   atOffer + ": order id outside its period's and list's range");
            types.insert(offer->_shopType);
            expectItem(offer->_itemId, atOffer);
            expectItem(offer->_costItemId, atOffer);
            expect(offer->_itemCount > 0 && offer->_realPrice > 0, atOffer + ": an empty side");
        }
        expect(types == std::set<int>{0, 1}, where + ": no buy and sell lists");
    }
    // The loop above sees only periods that have offers; this one finds periods without a market.
    for (const auto& [period, sheet] : period_->_periodSheetMap)
        expect(shop_->_shopSheetPeriodMap.count(period) == 1, at("C_time", period) + ": no market");
    for (int type : {0, 1}) {
        // cd is tested first because the cost item and the free times are read through it; having
        // no free times is allowed.
        const auto* cd = shop_->getShopCDSheetById(type);
        expect(cd && item(cd->_costType) && cd->_freeTimes >= 0,
               at("C_shop_cd", type) + ": missing or unpaid");
    }

    expect(!shop_->getRechargeShopSheetVec().empty(), "C_mall: nothing is listed");
    for (const auto& [id, offer] : shop_->_rechargeShopSheetMap) {
        const std::string where = at("C_mall", id);
        expectItem(offer->_itemId, where);
        expect(offer->_itemCount > 0 && offer->_costItemCount > 0, where + ": free or empty");
        // -1 marks an offer without a gift; other values, 0 included, must name a drop.
        if (offer->_giftId != -1) expectDrop(offer->_giftId, where);
    }
    const auto* card = shop_->getMonthCardSheet();
    if (!card) return problem("C_month_card: no card");
    expectItem(card->_itemId, "C_month_card");
    expectDrop(card->_dayGiftId, "C_month_card");
    for (const auto& key : card->_desTab) expectLanguageKey(key, "C_month_card");
    expect(shop_->getRechargeShopSheetByShopId(card->_shopId) != nullptr,
           "C_month_card: its offer is missing");

    for (const auto& [id, video] : video_->_videoAdvSheetMap)
        expectDrop(video->_videoAdvDropId, at("C_video", id));
}

void Checker::checkMainQuests() {
    const auto* quests = quest_;
    expectCounted(quests->_mainQuestSheetMap, "C_quest");
    // The quests are numbered from 1 without gaps, so their count is the last step: a period that
    // needs step 31 of a line of 30 is reported.
    for (const auto& [idx, period] : period_->_periodSheetMap)
        expect(period->_needMainQuestStep <= quests->getSumMainQuest(),
               "C_time period " + std::to_string(idx) + ": needs a main quest step beyond the line");
    for (const auto& [id, quest] : quests->_mainQuestSheetMap) {
        const std::string where = "C_quest " + std::to_string(id);
        expectLanguageKey(quest->_name, where);
        expectLanguageKey(quest->_dialogueStr, where);
        expectCondition(quest->_conditionType, quest->_conditionId, quest->target(), where);
        expectRewards(quest->_rewardItemTab, where);
    }
}

void Checker::checkDailyQuestsAndTheChest() {
    const auto* quests = quest_;
    expectCounted(quests->_dailyQuestSheetTab, "C_daily");
    for (const auto& [id, quest] : quests->_dailyQuestSheetTab) {
        const std::string where = "C_daily " + std::to_string(id);
        expectLanguageKey(quest->_name, where);
        expect(quest->_conditionValue > 0, where + ": no target");
        expectRewards(quest->_rewardItemTab, where);
    }
    const auto& chest = quests->_sumQuestSheetMap;
    expect(!chest.empty(), "C_daily: no chest steps");
    for (size_t i = 0; i < chest.size(); ++i) {
        const auto& box = *chest[i];
        const std::string where = "C_daily chest step " + std::to_string(i + 1);
        expectLanguageKey(box._name, where);
        // The first reward is the box's icon.
        expectRewards(box._rewardItemTab, where);
        // i counts from 0 and steps from 1, so the first box must carry step 1 and the second step
        // 2.
        expect(box._stepIdx == static_cast<int>(i) + 1, where + ": step number out of file order");
        // The bar is measured against the last box: every box on it counts the same thing, further along.
        expect(box._conditionType == chest.back()->_conditionType, where + ": counts another activity");
        // Values must rise strictly: 20, 50, 100 passes, while the second 50 in 20, 50, 50 is
        // reported. The first box has no neighbour to be compared with.
        if (i > 0)
            expect(box._conditionValue > chest[i - 1]->_conditionValue,
                   where + ": not further than the one before");
    }
}

// An achievement id holds a list of steps; a step is checked like a main quest, with the added
// rule that its number equals its place in the list.
void Checker::checkAchievements() {
    const auto& achievements = quest_->_achievedSheetMap;
    expect(!achievements.empty(), "C_achievement: none");
    for (const auto& [id, steps] : achievements) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const auto& step = *steps[i];
            const std::string where =
                "C_achievement " + std::to_string(id) + " step " + std::to_string(i + 1);
            // Claims are recorded by step number and looked up by position.
            expect(step._stepIdx == static_cast<int>(i) + 1, where + ": step number is not its position");
            expectLanguageKey(step._name, where);
            expectCondition(step._conditionType, step._conditionId, step.target(), where);
            expectRewards(step._rewardItemTab, where);
        }
    }
}

// Covers the union levels, the founding record, three ranks and the badges; the badge levels at
// the end are held against the level table checked at the start.
void Checker::checkUnionLevelsFoundingRanksAndBadges() {
    const auto* unions = union_;
    const auto* guild = guild_;
    expectCounted(unions->_unionLevelSheetMap, "C_guild");
    for (const auto& [level, sheet] : unions->_unionLevelSheetMap) {
        const std::string where = "C_guild level " + std::to_string(level);
        expectItem(sheet->_unionExpId, where);
        expectDrop(sheet->_signInDropId, where);
        expect(sheet->_maxMemberNum > 0, where + ": no member may join");
    }

    // Both managers read the founding record: one row, so both see the same one.
    const auto& create = unions->getCreateUnionConditionSheet();
    // The union manager hands out its founding record by reference and the guild manager by
    // pointer, so only the second needs a null test.
    const auto* guildCreate = guild->getGuildCreateSheet();
    expect(guildCreate && guildCreate->_needItemNum == create._needItemCount &&
               guildCreate->_rejoinCD == create._rejoinInCD && guildCreate->_needPeriod == create._needPeriod,
           "C_guild_create: more than one row");
    expectPeriod(create._needPeriod, "C_guild_create");
    expectItem(create._needItemId, "C_guild_create");
    expect(create._needItemCount > 0 && create._maxApplyOtherNum > 0 && create._maxApplyListNum > 0,
           "C_guild_create: a limit is 0");

    for (int rank = 1; rank <= 3; ++rank) {
        const auto* power = unions->getUnionPowerSheet(rank);
        expect(power != nullptr, "C_guild_power: rank " + std::to_string(rank) + " is missing");
        // The null test is repeated because expect records a missing rank but does not stop the
        // code after it.
        if (power) expectLanguageKey(power->_professionName, "C_guild_power " + std::to_string(rank));
    }
    const auto* leader = unions->getUnionPowerSheet(1);
    expect(leader && leader->_applyManger > 0 && leader->_dissolution > 0,
           "C_guild_power: the leader cannot lead");

    expect(unions->getDefaultsFlag() != nullptr, "C_guild_head: no badge open at level 1");
    // Counts levels from 1 up to the first gap, so with levels 1, 2 and 4 the top is 2, and a
    // badge that needs level 4 is reported as well.
    const int topLevel = countConsecutiveKeys(unions->_unionLevelSheetMap);
    for (const auto& [id, flag] : unions->_unionFlagSheetMap)
        expect(flag->_needUnionLevel <= topLevel,
               "C_guild_head " + std::to_string(id) + ": opens at no union level");
}

void Checker::checkDonationsRedPacketsAndInvestments() {
    const auto* unions = union_;
    const auto& donations = unions->getUnionDonateSheetTab();
    expect(!donations.empty(), "C_guild_donate: no option");
    for (const auto& option : donations) {
        const std::string where = "C_guild_donate item " + std::to_string(option->_itemId);
        expectItem(option->_itemId, where);
        expect(option->_itemCount > 0, where + ": donates nothing");
        for (const auto& reward : option->_rewardItemTab) expectItem(reward._itemId, where);
    }

    const auto& packet = unions->getUnionRedPackeSheet();
    expectItem(packet._itemId, "C_guild_config");
    expect(packet._giveLimitCount > 0 && packet._getLimitCount > 0, "C_guild_config: a daily limit is 0");

    const auto& projects = guild_->_guildInvestSheetMap;
    expectCounted(projects, "C_guild_invest");
    for (const auto& [id, project] : projects) {
        const std::string where = "C_guild_invest " + std::to_string(id);
        expectLanguageKey(project->_projectName, where);
        expectLanguageKey(project->_projectDesc, where);
        expectItem(project->_projectMoneyType, where);
        expect(project->_projectMoneyCount > 0 && project->_projectDuration > 0, where + ": invests nothing");
        expect(unions->getUnionLevelSheet(project->_projectNeedGuildLevel) != nullptr,
               where + ": needs a union level that does not exist");
        expectDrop(project->_projectRewardDropId, where);
    }
}

// Titles and bodies follow different rules: a title may be a key or plain text, while a body must
// not have the shape of a key.
void Checker::checkMailTemplates() {
    const auto& mails = mail_->_mailSheetMap;
    expect(!mails.empty(), "C_mail: no template");
    for (const auto& [id, mail] : mails) {
        const std::string where = "C_mail " + std::to_string(id);
        // A title that looks like a key must be one; plain text is shown as it is.
        if (looksLikeKey(mail->_titleStr)) expectLanguageKey(mail->_titleStr, where);
        // The body is filled before the language lookup, so it is the text itself.
        expect(!looksLikeKey(mail->_contentStr), where + ": the body is a language key");
        // Values fill #1, #2, ... in order: a body uses a run from #1, and #10 would be taken for #1.
        const std::set<int> used = placeholdersIn(mail->_contentStr);
        // The set is sorted and free of repeats, so a smallest number of 1 and a largest equal to
        // the size leave no gap: 1, 2, 3 passes, while 1 and 3 fails because 3 is not 2. A body
        // without placeholders passes.
        expect(used.empty() || (*used.begin() == 1 && *used.rbegin() == static_cast<int>(used.size()) &&
                                *used.rbegin() <= 9),
               where + ": placeholders do not run #1, #2, ... up to #9");
    }
}

// "C_build 12: ..." names its table's file: "C_build.t1 12: ...".
std::string withFileName(std::string problem) {
    // The cut is at the first space or colon. If the result is not a known table file, such as
    // union.t1 from the union log lines, the problem stays unchanged.
    const size_t end = problem.find_first_of(" :");
    const std::string file = problem.substr(0, end) + ".t1";
    if (kTableRowWidths.count(file)) problem.replace(0, end, file);
    return problem;
}

}  // namespace

const std::vector<std::string>& TableReferences::groups() {
    // Filled once from Checker::all(), so the two lists cannot drift apart.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& [name, group] : Checker::all()) all.push_back(name);
        return all;
    }();
    return names;
}

// An empty group name runs all the groups; a name that matches none runs nothing and yields an
// empty list, the same as a check without problems.
std::vector<std::string> TableReferences::check(std::string_view group) {
    // New for each call, so the manager pointers are fetched again and no problem carries over
    // from an earlier check.
    Checker checker;
    if (checker.loaded())
        for (const auto& [name, run] : Checker::all())
            if (group.empty() || name == group) (checker.*run)();
    std::vector<std::string> problems = checker.take();
    for (auto& problem : problems) problem = withFileName(std::move(problem));
    return problems;
}

}  // namespace runner
