#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/SheetManager/VideoAdvSheetManager.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace testing_world {

// Map height of each period in points (the width is 750).
extern const std::map<int, double> kMapHeight;

// The packaged tables under res/config, read in start-up order, for the tests that check their
// invariants and references. A check records a problem; the test lists them all at its end.
class PackagedTables : public ::testing::Test {
  protected:
    PackagedTables();
    void TearDown() override;

    void problem(const std::string& what) { problems_.push_back(what); }
    void expect(bool ok, const std::string& what) {
        if (!ok) problem(what);
    }
    void expectLanguageKey(const std::string& key, const std::string& where);
    void expectItem(int id, const std::string& where);
    void expectBuilding(int id, const std::string& where);
    void expectDrop(int id, const std::string& where);
    void expectPeriod(int period, const std::string& where);
    const harbor::TechSheet* tech(int id) { return tech_->getTechSheetById(id); }
    const harbor::ItemSheet* item(int id) { return item_->getItemSheetByIdx(id); }
    // Keys of a counted group run 1, 2, 3 without gaps.
    template <class Map>
    void expectCounted(const Map& map, const std::string& where) {
        expect(!map.empty() && harbor::countConsecutiveKeys(map) == static_cast<int>(map.size()),
               where + ": keys do not run 1, 2, 3 without gaps");
    }

    TestWorld world_;
    ManagerScope<harbor::GroundConfigManager> ground_;
    ManagerScope<harbor::BuildConfigManager> build_;
    ManagerScope<harbor::PeriodConfigManager> period_;
    ManagerScope<harbor::PathConfigManager> path_;
    ManagerScope<harbor::EventConfigManager> event_;
    ManagerScope<harbor::DropConfigManager> drop_;
    ManagerScope<harbor::ItemConfigManager> item_;
    ManagerScope<harbor::TechConfigManager> tech_;
    ManagerScope<harbor::AdviserSheetManager> adviser_;
    ManagerScope<harbor::EquipmentSheetManager> equipment_;
    ManagerScope<harbor::PropertySheetManager> property_;
    ManagerScope<harbor::VideoAdvSheetManager> video_;
    ManagerScope<harbor::ShopSheetManager> shop_;
    ManagerScope<harbor::SystemOpenSheetManager> system_;
    ManagerScope<harbor::GlobalValueSheetManager> values_;
    std::vector<std::string> problems_;
};

}  // namespace testing_world
