/*
 * Generates whole sets of config tables and reads them back through the application's own sheet
 * managers. Each test writes a set into the writable folder of its TestWorld, adds that folder to
 * the search paths and only then loads, because the managers find tables through those paths. The
 * first two tests reload chosen tables one by one through ManagerScope; the last two use
 * loadAllConfigSheets, look the managers up with getInstance() and end with
 * destroyAllConfigSheets. Most expectations are computed from the TableSetSize that was passed to
 * the generator, so they follow a change of its numbers.
 */
#include <gtest/gtest.h>

#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/ConfigSheetLoader.h"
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
#include "host/FileUtils.h"
#include "runner/TableSetGenerator.h"
#include "support/AssertionMessage.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;
using testing_world::ManagerScope;

// The benchmark's table set must read like the packaged one: whole rows, cells of the right kind.
TEST(TableSetGenerator, WritesTablesTheReadersAccept) {
    testing_world::TestWorld world;
    const std::string folder = world.writableDir() + "/generated";
    // A small set keeps the test quick. The scaled numbers are read back from size below, so
    // nothing depends on how scaled() rounds.
    const auto size = runner::TableSetSize::scaled(0.01);
    EXPECT_GT(runner::writeTableSet(folder, size), 0u);
    // Has to come before the first reload: until then the readers do not look in the generated
    // folder.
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
    // Asks for the building with the highest number, so a table that stops early fails here. The
    // ground, tech and text checks probe the same way or at a fixed first entry.
    EXPECT_EQ(build->getConfigBuildingMaxLevel(size.buildings), size.levels);
    EXPECT_EQ(countConsecutiveKeys(ground->_groundBuySheetMap, size.groundsPerPeriod), size.stepsPerGround);
    EXPECT_EQ(tech->getAllTechSheetByTime(size.periods)->size(), static_cast<size_t>(size.techsPerPeriod));
    // The text comes back with a real line break between its two sentences, although each row of
    // the table is a line itself. Full-width punctuation has to survive as well.
    EXPECT_EQ(tech->getStringByKey("text_1"), "第1条 说明文字\n第二行，含有全角标点。");
    EXPECT_EQ(values->_valueSheetMap.size(), 7u);
}

// The same round trip for the tables of events, items, advisers and shops. Counts are checked
// against size, and two checks follow an id from one table into another.
TEST(TableSetGenerator, WritesGoodsTablesTheReadersAccept) {
    testing_world::TestWorld world;
    const std::string folder = world.writableDir() + "/generated";
    const auto size = runner::TableSetSize::scaled(0.01);
    runner::writeTableSet(folder, size);
    host::FileUtils::getInstance().addSearchPath(folder, true);

    ManagerScope<PathConfigManager> path;
    ManagerScope<EventConfigManager> event;
    ManagerScope<DropConfigManager> drop;
    ManagerScope<ItemConfigManager> item;
    ManagerScope<AdviserSheetManager> adviser;
    ManagerScope<EquipmentSheetManager> equipment;
    ManagerScope<PropertySheetManager> property;
    ManagerScope<VideoAdvSheetManager> video;
    ManagerScope<ShopSheetManager> shop;
    path->reloadPathSheet();
    event->reloadEventDialogSheet();
    event->reloadIncidentSheet();
    drop->reloadDropSheet();
    item->reloadItemSheet();
    item->reloadGiftItemSheet();
    adviser->reloadSheet();
    equipment->reloadEquipmentSheet();
    property->reloadPropertySheet();
    video->reloadVideoAdvSheet();
    shop->reloadData();

    EXPECT_EQ(item->getItemSum(), size.items);
    // The highest drop number must exist and hold its full number of items, which shows that the
    // last group of rows was not cut short.
    EXPECT_EQ(drop->getDropSheetVec(size.drops)->size(), static_cast<size_t>(size.itemsPerDrop));
    EXPECT_EQ(event->getEventOptionCount(size.events), size.optionsPerEvent);
    EXPECT_EQ(path->getPathPointCount(size.events), size.pointsPerPath);
    EXPECT_EQ(adviser->getAllAdviserIdTab().size(), static_cast<size_t>(size.advisers));
    EXPECT_EQ(adviser->getAdviserSumLevel(), size.adviserLevels);
    // At the top skill level there is nothing left to upgrade to, so the list of cost items must
    // be empty.
    EXPECT_TRUE(adviser->getSkillSheet(size.advisers, size.skillLevels)->_upgradeCostItemTab.empty());
    // Follows the item id of compose sheet 7 into the item table. The assert guards the next line,
    // which reads through the pointer.
    const auto* fragment = item->getItemSheetByIdx(adviser->getComposeSheet(7)->_itemId);
    ASSERT_NE(fragment, nullptr);
    EXPECT_EQ(fragment->_itemType, 7);
    EXPECT_EQ(equipment->_equipmentSheetMap.size(), static_cast<size_t>(size.equipment));
    EXPECT_EQ(shop->getAllShopSheetByTime(size.periods)->size(), static_cast<size_t>(size.offersPerPeriod));
    EXPECT_EQ(shop->_rechargeShopSheetMap.size(), static_cast<size_t>(size.rechargeOffers));
    ASSERT_NE(shop->getMonthCardSheet(), nullptr);
    // The month card must point to an offer that really exists among the recharge offers, not
    // merely carry some shop id.
    EXPECT_NE(shop->getRechargeShopSheetByShopId(shop->getMonthCardSheet()->_shopId), nullptr);
    EXPECT_NE(video->getVideoAdvSheetById(1), nullptr);
    EXPECT_NE(property->getPropertySheetById(11), nullptr);
}

// The whole set goes through the start-up load, and the quest, union and mail tables hold what
// the generator meant.
TEST(TableSetGenerator, WholeSetPassesTheStartUpLoad) {
    testing_world::TestWorld world;
    const std::string folder = world.writableDir() + "/generated";
    const auto size = runner::TableSetSize::scaled(0.01);
    runner::writeTableSet(folder, size);
    host::FileUtils::getInstance().addSearchPath(folder, true);

    // An empty string means that the load raised no assertion. This load covers all the tables in
    // one go, so the managers are reached through getInstance() from here on instead of through
    // ManagerScope.
    EXPECT_EQ(testing_world::assertionMessageOf(loadAllConfigSheets), "");
    // A row with missing cells would be noted in the log as skipped and might leave the counts
    // below looking only slightly wrong, so the log itself is checked.
    EXPECT_EQ(world.log().count("skipped"), 0u) << "no row is cut short";
    const auto* quests = QuestSheetManager::getInstance();
    ASSERT_NE(quests, nullptr);
    EXPECT_EQ(quests->getSumMainQuest(), size.mainQuests);
    EXPECT_EQ(quests->getAllDailyQuestSheetMap().size(), static_cast<size_t>(size.dailyQuests));
    EXPECT_EQ(quests->getSumQuestSheetTab().size(), static_cast<size_t>(size.chestSteps));
    EXPECT_EQ(quests->getAchievedSheetMap().size(), static_cast<size_t>(size.achievements));
    // Uses at() on the highest achievement number: a missing entry throws and fails the test
    // instead of passing as an empty list.
    EXPECT_EQ(quests->getAchievedSheetMap().at(size.achievements).size(),
              static_cast<size_t>(size.stepsPerAchievement));
    const auto* unions = UnionSheetManager::getInstance();
    EXPECT_EQ(unions->_unionLevelSheetMap.size(), static_cast<size_t>(size.unionLevels));
    EXPECT_EQ(unions->_unionFlagSheetMap.size(), static_cast<size_t>(size.badges));
    ASSERT_NE(unions->getDefaultsFlag(), nullptr);
    EXPECT_EQ(countConsecutiveKeys(GuildSheetManager::getInstance()->_guildInvestSheetMap),
              size.investProjects);
    EXPECT_NE(MailSheetManager::getInstance()->getMailSheetByIndx(size.mailTemplates), nullptr);
    // The managers outlive their use here, so they are destroyed at the end, while the world they
    // were loaded in still exists.
    destroyAllConfigSheets();
}

// The whole production-size set through the start-up load: a sample of every manager's lookups
// gives back what the generator wrote, at the far end of each table too.
TEST(TableSetGenerator, ProductionSizeSetReadsBackWhatWasWritten) {
    testing_world::TestWorld world;
    const std::string folder = world.writableDir() + "/production";
    // Default values are the production size; the tests above scale them down.
    const runner::TableSetSize size;
    runner::writeTableSet(folder, size);
    host::FileUtils::getInstance().addSearchPath(folder, true);
    // An assert, not an expect as in the small set: after a failed load the lookups below would
    // have nothing to read.
    ASSERT_EQ(testing_world::assertionMessageOf(loadAllConfigSheets), "");

    auto* build = BuildConfigManager::getInstance();
    EXPECT_EQ(build->getConfigBuildingMaxLevel(size.buildings), size.levels);
    const auto* level = build->getBuildLevelSheetIdxAndLevel(size.buildings, size.levels);
    ASSERT_NE(level, nullptr);
    // Time grows with the square of the level and population in step with it: level 3 would need
    // 60 * 3 * 3 = 540 and cost 5 * 3 = 15.
    EXPECT_EQ(level->_needTime, 60.0 * size.levels * size.levels);
    EXPECT_EQ(level->_costPopulationCount, 5 * size.levels);
    EXPECT_NE(build->getBuildBaseSheetByIdx(size.buildings), nullptr);

    auto* tech = TechConfigManager::getInstance();
    const auto* period = PeriodConfigManager::getInstance()->getPeriodSheetByIdx(size.periods);
    ASSERT_NE(period, nullptr);
    // Each period asks for five more main quests than the one before, so period 4 would need 20.
    EXPECT_EQ(period->_needMainQuestStep, size.periods * 5);
    // _name holds a key into the language table, not the text, so this checks the period row and
    // its language row together.
    EXPECT_EQ(tech->getStringByKey(period->_name), "时代" + std::to_string(size.periods));
    EXPECT_EQ(tech->getStringByKey("text_" + std::to_string(size.extraTexts)),
              "第" + std::to_string(size.extraTexts) + "条 说明文字\n第二行，含有全角标点。");
    // Tech ids are built from the period and the position within it: tech 12 of period 3 would be
    // 3012. The last tech must name the one just before it as its prerequisite, here lastTech - 1.
    const int lastTech = size.periods * 1000 + size.techsPerPeriod;
    const auto* techSheet = tech->getTechSheetById(lastTech);
    ASSERT_NE(techSheet, nullptr);
    EXPECT_EQ(techSheet->_needTime, 300.0 * size.techsPerPeriod);
    EXPECT_EQ(techSheet->_preTechId, lastTech - 1);
    EXPECT_EQ(tech->getStringByKey(techSheet->_name), "科技" + std::to_string(lastTech));

    auto* ground = GroundConfigManager::getInstance();
    EXPECT_NE(ground->getGroundSheetByPeriodAndGroundIdx(size.periods, size.groundsPerPeriod), nullptr);
    const auto* step = ground->getGroundBuySheetByGroundIdxAndStepIdx(size.groundsPerPeriod, size.stepsPerGround);
    ASSERT_NE(step, nullptr);
    // The price depends on step and ground, the reward on the step alone: step 3 of ground 2 would
    // cost 200 * 3 * 2 = 1200 and give drop 1003.
    EXPECT_EQ(step->_mergePrice, 200.0 * size.stepsPerGround * size.groundsPerPeriod);
    EXPECT_EQ(step->_rewardDropId, 1000 + size.stepsPerGround);
    const auto* round = ground->getGroundDialogSheetByDialogIdxAndStepIdx(size.dialogs, size.roundsPerDialog);
    ASSERT_NE(round, nullptr);

    auto* events = EventConfigManager::getInstance();
    const auto* happening = events->getEventHappenSheetById(size.events);
    ASSERT_NE(happening, nullptr);
    // Event and path share one number, which is why the path points further down are looked up
    // with size.events too.
    EXPECT_EQ(happening->_eventHappenPathId, size.events);
    EXPECT_NE(events->getOptionSheetByEventOptionId(size.events, size.optionsPerEvent), nullptr);
    EXPECT_NE(PathConfigManager::getInstance()->getPointSheetByPathPointId(size.events, size.pointsPerPath),
              nullptr);

    EXPECT_EQ(ItemConfigManager::getInstance()->getItemSum(), size.items);
    EXPECT_EQ(DropConfigManager::getInstance()->getDropSheetVec(size.drops)->size(),
              static_cast<size_t>(size.itemsPerDrop));
    EXPECT_NE(EquipmentSheetManager::getInstance()->getEquipmentSheet(size.equipment), nullptr);
    EXPECT_NE(PropertySheetManager::getInstance()->getPropertySheetById(100), nullptr);
    EXPECT_EQ(AdviserSheetManager::getInstance()->getAllAdviserIdTab().size(), static_cast<size_t>(size.advisers));

    auto* shops = ShopSheetManager::getInstance();
    EXPECT_EQ(shops->getAllShopSheetByTime(size.periods)->size(), static_cast<size_t>(size.offersPerPeriod));
    // Recharge offers are numbered from 20001 on, and the amount grows with the position: the
    // fifth would be shop 20005 with 60 * 5 = 300 items.
    const auto* recharge = shops->getRechargeShopSheetByShopId(20000 + size.rechargeOffers);
    ASSERT_NE(recharge, nullptr);
    EXPECT_EQ(recharge->_itemCount, 60.0 * size.rechargeOffers);
    EXPECT_EQ(VideoAdvSheetManager::getInstance()->getVideoAdvSheetById(100)->_videoAdvVideoId, 2000100);

    auto* quests = QuestSheetManager::getInstance();
    EXPECT_EQ(quests->getSumMainQuest(), size.mainQuests);
    EXPECT_EQ(quests->getAchievedSheetMap().at(size.achievements).size(),
              static_cast<size_t>(size.stepsPerAchievement));
    const auto* unionLevel = UnionSheetManager::getInstance()->getUnionLevelSheet(size.unionLevels);
    ASSERT_NE(unionLevel, nullptr);
    // Both values follow from the level: level 10 would allow 20 + 10 = 30 members and have 1000 *
    // 10 = 10000 as its experience value.
    EXPECT_EQ(unionLevel->_maxMemberNum, 20 + size.unionLevels);
    EXPECT_EQ(unionLevel->_unionExp, 1000.0 * size.unionLevels);
    EXPECT_NE(GuildSheetManager::getInstance()->getGuildSheetByLevel(size.unionLevels), nullptr);
    const auto* mail = MailSheetManager::getInstance()->getMailSheetByIndx(size.mailTemplates);
    ASSERT_NE(mail, nullptr);
    // The markers #1 and #2 must come back untouched: the sheet holds the template, not a
    // filled-in mail.
    EXPECT_EQ(mail->_contentStr, "你在活动【#1】中获得了#2钻石，请查收附件。");
    EXPECT_NE(SystemOpenSheetManager::getInstance()->getSystemOpenSheetByType(100), nullptr);
    EXPECT_EQ(GlobalValueSheetManager::getInstance()->getGlobalValue(6), 605);
    destroyAllConfigSheets();
}

}  // namespace
