#include "runner/SnapshotStandIn.h"

#include "app/Data/BuildingManager.h"
#include "app/Data/UserData.h"

namespace runner {

bool SnapshotStandIn::afterSnapshot(int period) {
    harbor::UserData* root = harbor::UserData::getInstance();
    if (!decided_) {
        // Decided once: from then on the period is the stand-in's own.
        standingIn_ = root->_period == 0;
        decided_ = true;
    }
    if (!standingIn_) return false;
    root->_period = period;
    harbor::BuildingManager* grounds = harbor::BuildingManager::getInstance();
    grounds->clearBuildingData();
    grounds->initBuildingDatas(period);
    return true;
}

}  // namespace runner
