/*
 * Checks for a list of table readers which file each one opens, how many columns it takes and
 * whether it insists on whole rows. For every entry it writes a table that is one token too long,
 * runs the reader and looks at the assertion and the log, then writes two whole rows and runs it
 * again. The managers are created once and shared by all entries, so each reader also has to work
 * a second time on the same manager, for the checking ones right after a failed load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AssertionFailure.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/VideoAdvSheetManager.h"
#include "support/SheetFiles.h"

namespace {

using namespace harbor;
using testing_world::ManagerScope;

// Each reader's file, row width and width check: a row and one token more stops a checking reader
// with the table error after its first row, and leaves a cut-short row to the others.
TEST(SheetWidth, EveryReaderHasItsWidthAndCheck) {
    testing_world::TestWorld world;
    testing_world::SheetFiles files(world);
    // The lambdas in the table below hold these scopes by reference, so they must be declared
    // before it and outlive the loop.
    ManagerScope<EventConfigManager> event;
    ManagerScope<PathConfigManager> path;
    ManagerScope<AdviserSheetManager> adviser;
    ManagerScope<ItemConfigManager> item;
    ManagerScope<DropConfigManager> drop;
    ManagerScope<EquipmentSheetManager> equipment;
    ManagerScope<PropertySheetManager> property;
    ManagerScope<ShopSheetManager> shop;
    ManagerScope<VideoAdvSheetManager> video;

    struct Case {
        const char* file;
        int width;
        bool checked;
        std::function<void()> read;
    };
    // To add a reader, give its file, its number of columns, whether it checks the total, and the
    // call that loads it. The call runs only in the loop, after the file has been written.
    const Case cases[] = {
        {"C_event.t1", 7, true, [&] { event->reloadEventDialogSheet(); }},
        {"C_npc.t1", 8, true, [&] { event->reloadIncidentSheet(); }},
        {"C_path.t1", 4, true, [&] { path->reloadPathSheet(); }},
        {"C_manager.t1", 11, true, [&] { adviser->reloadAdviserSheet(); }},
        {"C_manager_lvup.t1", 4, true, [&] { adviser->reloadAdviserUpgradeSheet(); }},
        {"C_skill.t1", 11, true, [&] { adviser->reloadAdviserSkillSheet(); }},
        {"C_manager_title.t1", 8, true, [&] { adviser->reloadAdviserTitleSheet(); }},
        {"C_manager_compose.t1", 4, true, [&] { adviser->reloadAdviserComposeSheet(); }},
        {"C_manager_get.t1", 12, true, [&] { adviser->reloadAdviserRecruitSheet(); }},
        {"C_manager_drop.t1", 3, true, [&] { adviser->reloadRecruitOddsSheet(); }},
        {"C_manager_decompose.t1", 4, true, [&] { adviser->reloadDecomposeSheet(); }},
        {"C_drop.t1", 6, true, [&] { drop->reloadDropSheet(); }},
        {"C_equip.t1", 9, true, [&] { equipment->reloadEquipmentSheet(); }},
        {"C_item.t1", 10, true, [&] { item->reloadItemSheet(); }},
        {"C_gift_item.t1", 2, false, [&] { item->reloadGiftItemSheet(); }},
        {"C_prop.t1", 3, true, [&] { property->reloadPropertySheet(); }},
        {"C_shop.t1", 11, true, [&] { shop->reloadShopSheet(); }},
        {"C_shop_cd.t1", 6, true, [&] { shop->reloadShopCDSheet(); }},
        {"C_mall.t1", 11, false, [&] { shop->reloadRechargeShopSheet(); }},
        {"C_month_card.t1", 11, false, [&] { shop->reloadMonthCardSheet(); }},
        {"C_video.t1", 9, true, [&] { video->reloadVideoAdvSheet(); }},
    };
    auto ones = [](int count) {
        std::string tokens;
        // A "1" reads as a whole number, as a decimal and as text, so one filler suits columns of
        // different types.
        for (int i = 0; i < count; ++i) tokens += "1 ";
        return tokens;
    };
    for (const auto& c : cases) {
        // For C_path.t1 with its width of 4 this writes five tokens: a whole row and one token
        // over. A checking reader must then log a total of 5 and a column count of 4, which pins
        // the width itself.
        files.packaged(c.file, ones(c.width + 1));
        // Without this, the total logged by an earlier checking reader would still be found and
        // break the test that an unchecked one logs none.
        world.log().clear();
        const std::string logged =
            "字段总数" + std::to_string(c.width + 1) + " 列数 = " + std::to_string(c.width);
        if (c.checked) {
            try {
                c.read();
                // Reached only when the reader returned normally, which a checking reader must not
                // do here.
                ADD_FAILURE() << c.file << " read a cut-short row";
            } catch (const AssertionFailure& failure) {
                EXPECT_STREQ(failure.what(), "读表错误") << c.file;
            }
            EXPECT_TRUE(world.log().contains(logged)) << c.file;
        } else {
            EXPECT_NO_THROW(c.read()) << c.file;
            // A reader without the check does not log a total either, so the log tells the two
            // kinds apart.
            EXPECT_FALSE(world.log().contains("字段总数")) << c.file;
        }
        // Two whole rows always read.
        files.packaged(c.file, ones(2 * c.width));
        // Both rows have the same key 1, so a repeated key must not stop a reader.
        EXPECT_NO_THROW(c.read()) << c.file;
    }
}

}  // namespace
