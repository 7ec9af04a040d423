#include "support/PackagedTables.h"

namespace testing_world {

const std::map<int, double> kMapHeight = {{1, 2000}, {2, 2250}, {3, 2500}};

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
}

void PackagedTables::TearDown() {
    for (const auto& p : problems_) ADD_FAILURE() << p;
}

void PackagedTables::expectLanguageKey(const std::string& key, const std::string& where) {
    expect(tech_->_languageMap->count(key) == 1, where + ": language key " + key + " is missing");
}

void PackagedTables::expectItem(int id, const std::string& where) {
    expect(item(id) != nullptr, where + ": item " + std::to_string(id) + " is missing");
}

void PackagedTables::expectBuilding(int id, const std::string& where) {
    expect(build_->getBuildBaseSheetByIdx(id) != nullptr,
           where + ": building " + std::to_string(id) + " is missing");
}

void PackagedTables::expectDrop(int id, const std::string& where) {
    expect(drop_->getDropSheetVec(id) != nullptr, where + ": drop " + std::to_string(id) + " is missing");
}

void PackagedTables::expectPeriod(int period, const std::string& where) {
    expect(period_->getPeriodSheetByIdx(period) != nullptr,
           where + ": period " + std::to_string(period) + " is missing");
}

}  // namespace testing_world
