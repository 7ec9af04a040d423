/*
 * Reads the packaged sheets into the managers the fixture holds, then turns the problems collected
 * during a test into test failures. The reading happens in the constructor, so the tables are
 * filled before a test body runs.
 */
#include "support/PackagedTables.h"

namespace testing_world {

PackagedTables::PackagedTables() {
    ground_->reloadGroundSheet();
    ground_->reloadGroundBuySheet();
    ground_->reloadGroundDialogSheet();
    build_->reloadBuildBaseSheet();
    build_->reloadBuildLevelSheet();
    period_->reloadPeriodSheet();
    path_->reloadPathSheet();
    event_->reloadEventDialogSheet();
    event_->reloadIncidentSheet();
    drop_->reloadDropSheet();
    item_->reloadItemSheet();
    item_->reloadGiftItemSheet();
    tech_->reloadTechSheet();
    tech_->reloadLanguage();
    adviser_->reloadSheet();
    equipment_->reloadEquipmentSheet();
    property_->reloadPropertySheet();
    video_->reloadVideoAdvSheet();
    shop_->reloadData();
    system_->reloadSystemOpenSheet();
    values_->reloadSheet();
    guild_->reloadSheet();
    mail_->reloadMailSheet();
    quest_->reloadData();
    union_->reloadUnionSheet();
}

void PackagedTables::TearDown() {
    // ADD_FAILURE does not end the function, so three recorded problems give three failures.
    for (const auto& p : problems_) ADD_FAILURE() << p;
}

}  // namespace testing_world
