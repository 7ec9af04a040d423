// Checks the packaged tables under res/config: every file reads, the invariants of docs/data.md hold
// and every reference between the tables resolves.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/PackagedTables.h"

namespace {

using namespace harbor;

const std::set<int> kIndustries = {0, 11, 12, 13, 14, 15};
const std::set<int> kSystems = {10, 20, 21, 30, 40, 50, 60, 70, 71, 72, 80, 81, 82, 90, 100};

using testing_world::kMapHeight;
using testing_world::PackagedTables;

TEST_F(PackagedTables, Periods) {
    const auto& periods = period_->_periodSheetMap;
    expectCounted(periods, "C_time");
    EXPECT_EQ(period_->getSumPeriod(), 3);
    for (const auto& [idx, period] : periods) {
        const std::string where = "C_time period " + std::to_string(idx);
        expectLanguageKey(period->_name, where);
        expectDrop(period->_periodReward, where);
        for (int id : period->_upgradeToNextPeriodBuildingArray) expectBuilding(id, where);
        for (int id : period->_upgradeToNextPeriodTechArray) {
            expect(tech(id) && tech(id)->_timeLimit <= idx,
                   where + ": tech " + std::to_string(id) + " is not of it");
        }
        expect(ground_->_groundSheetMap.count(idx) == 1, where + ": no grounds");
    }
}

TEST_F(PackagedTables, GroundsStepsAndRounds) {
    for (const auto& [period, grounds] : ground_->_groundSheetMap) {
        expect(kMapHeight.count(period) == 1, "C_ground: period " + std::to_string(period) + " has no map");
        for (const auto& [idx, ground] : grounds) {
            const std::string where =
                "C_ground period " + std::to_string(period) + " ground " + std::to_string(idx);
            expectBuilding(ground->_buildIdx, where);
            expect(ground->_posX >= 0 && ground->_posX <= 750 && ground->_posY >= 0 &&
                       ground->_posY <= kMapHeight.at(period),
                   where + ": outside the map");
            expect(countConsecutiveKeys(ground_->_groundBuySheetMap, idx) >= 1, where + ": no merge step");
            // A ground stays, with its building, in every later period.
            if (period_->getPeriodSheetByIdx(period + 1)) {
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
        double shares = 0;
        for (const auto& [round, sheet] : rounds) {
            shares += sheet->_moneyPercentPercent;
            expectLanguageKey(sheet->_meDialog, where);
            expectLanguageKey(sheet->_npcDialog, where);
        }
        expect(shares == 10000, where + ": the rounds do not share the whole price");
    }
}

TEST_F(PackagedTables, Buildings) {
    for (const auto& [idx, building] : build_->_buildBaseSheetMap) {
        const std::string where = "C_build " + std::to_string(idx);
        expectLanguageKey(building->_name, where);
        expect(kIndustries.count(building->_buildingIndustryType) == 1, where + ": unknown industry");
        for (const auto& pre : building->_preBuildArray)
            if (pre._id > 0) expectBuilding(pre._id, where);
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
            for (const auto& dependent : sheet->_dependentBuildArray)
                if (dependent._idx > 0)
                    expect(build_->getBuildBaseSheetByIdx(dependent._idx) &&
                               dependent._level <= build_->getConfigBuildingMaxLevel(dependent._idx),
                           at + ": depends on a level that does not exist");
            expect(sheet->_costPopulationType == 100, at + ": population is not item 100");
            for (const auto& m : sheet->_oneOffCostMaterialArray)
                if (m._type > 0) expectItem(m._type, at);
            for (const auto& m : sheet->_continualCostMaterialArray)
                if (m._type > 0) expectItem(m._type, at);
            for (int item : {sheet->_oneOffProduceType, sheet->_continualProduceType, sheet->_employeeItemId,
                             sheet->_speedUpCostItemId})
                if (item > 0) expectItem(item, at);
        }
    }
}

TEST_F(PackagedTables, Techs) {
    ASSERT_TRUE(tech_->_techSheetMap.has_value());
    for (const auto& [id, sheet] : *tech_->_techSheetMap) {
        const std::string where = "C_tech " + std::to_string(id);
        expect(id > 0 && id < 10000, where + ": id outside 1-9999");
        expectLanguageKey(sheet->_name, where);
        expectLanguageKey(sheet->_des, where);
        expect(period_->getPeriodSheetByIdx(sheet->_timeLimit) != nullptr, where + ": period is missing");
        expectBuilding(sheet->_connectedBuildId, where);
        if (sheet->_preTechId > 0)
            expect(tech(sheet->_preTechId) && tech(sheet->_preTechId)->_timeLimit == sheet->_timeLimit,
                   where + ": predecessor is not of its period");
        expect(!sheet->_needItemTab.empty(), where + ": costs nothing");
        for (const auto& cost : sheet->_needItemTab) expectItem(cost._itemId, where);
        expectItem(sheet->_speedUpCostItemId, where);
    }
    for (const auto& [period, periodSheet] : period_->_periodSheetMap)
        expect(tech_->getAllTechSheetByTime(period) != nullptr,
               "C_tech: period " + std::to_string(period) + " has none");
}

TEST_F(PackagedTables, SystemsLanguageAndSettings) {
    for (const auto& [type, sheet] : system_->_systemOpenSheetMap) {
        const std::string where = "C_system_open " + std::to_string(type);
        expect(kSystems.count(type) == 1, where + ": not a system");
        expectLanguageKey(sheet->_systemName, where);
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
    expectItem(static_cast<int>(values_->getGlobalValue(3).value_or(0)), "C_var friend heart");
    expectItem(static_cast<int>(values_->getGlobalValue(6).value_or(0)), "C_var first-recharge gift");
}

}  // namespace
