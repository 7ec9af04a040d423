#include <gtest/gtest.h>

#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "host/FileUtils.h"
#include "runner/TableSetGenerator.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;
using testing_world::ManagerScope;

// The benchmark's table set must read like the packaged one: whole rows, cells of the right kind.
TEST(TableSetGenerator, WritesTablesTheReadersAccept) {
    testing_world::TestWorld world;
    const std::string folder = world.writableDir() + "/generated";
    const auto size = runner::TableSetSize::scaled(0.01);
    EXPECT_GT(runner::writeTableSet(folder, size), 0u);
    host::FileUtils::getInstance().addSearchPath(folder, true);

    ManagerScope<GroundConfigManager> ground;
    ManagerScope<BuildConfigManager> build;
    ManagerScope<PeriodConfigManager> period;
    ManagerScope<TechConfigManager> tech;
    ManagerScope<SystemOpenSheetManager> system;
    ManagerScope<GlobalValueSheetManager> values;
    ground->reloadGroundSheet();
    ground->reloadGroundBuySheet();
    ground->reloadGroundDialogSheet();
    build->reloadBuildBaseSheet();
    build->reloadBuildLevelSheet();
    period->reloadPeriodSheet();
    tech->reloadTechSheet();
    tech->reloadLanguage();
    system->reloadSystemOpenSheet();
    values->reloadSheet();

    EXPECT_EQ(period->getSumPeriod(), size.periods);
    EXPECT_EQ(build->getConfigBuildingMaxLevel(size.buildings), size.levels);
    EXPECT_EQ(countConsecutiveKeys(ground->_groundBuySheetMap, size.groundsPerPeriod), size.stepsPerGround);
    EXPECT_EQ(tech->getAllTechSheetByTime(size.periods)->size(), static_cast<size_t>(size.techsPerPeriod));
    EXPECT_EQ(tech->getStringByKey("text_1"), "第1条 说明文字\n第二行，含有全角标点。");
    EXPECT_EQ(values->_valueSheetMap.size(), 7u);
}

}  // namespace
