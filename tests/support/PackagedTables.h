/*
 * A fixture that gives a test the packaged tables through one scope per sheet manager. The
 * constructor loads them, the test's checks call expect or problem, which append to problems_, and
 * TearDown reports the list. A check that fails therefore does not stop the ones after it.
 */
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
#include "runner/TableReferences.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace testing_world {

using runner::kMapHeight;

// The packaged tables under res/config, read in start-up order, for the tests that check their
// invariants and references. A check records a problem; the test lists them all at its end.
class PackagedTables : public ::testing::Test {
  protected:
    // GoogleTest makes a new fixture object for each test, so the sheets are read again and
    // problems_ starts empty every time.
    PackagedTables();
    // A derived fixture that overrides this must call it, or its recorded problems go unreported.
    void TearDown() override;

    void problem(const std::string& what) { problems_.push_back(what); }
    // The text is an ordinary argument, so the caller builds it even when ok is true.
    void expect(bool ok, const std::string& what) {
        if (!ok) problem(what);
    }

    // Members are built in this order and destroyed in reverse: world_ exists before the first
    // manager scope and outlives the last one. Keep it first.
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
    ManagerScope<harbor::GuildSheetManager> guild_;
    ManagerScope<harbor::MailSheetManager> mail_;
    ManagerScope<harbor::QuestSheetManager> quest_;
    ManagerScope<harbor::UnionSheetManager> union_;
    std::vector<std::string> problems_;
};

}  // namespace testing_world
