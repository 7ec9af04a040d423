/*
 * Works out what the achievement screen shows by setting the claimed steps against progress read
 * live from the building, tech, item, quest and user managers. The only state kept here is the
 * claimed steps and one flag; progress is computed afresh on each call. A successful claim reply
 * adds a step to the claimed map, so the next ordering moves that achievement on to its next
 * unclaimed step. The flag is only as fresh as the last ordering run.
 */
#include "app/Data/AchievedManager.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UserData.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/QuestSheetManager.h"

namespace harbor {

namespace {

// The first ground, in ascending index, on which that building stands.
const BuildingData* groundHolding(int buildingSheetIdx) {
    return BuildingManager::getInstance()->getBuildingDataByBuildingSheetIdx(buildingSheetIdx);
}

}  // namespace

AchievedManager::AchievedManager() {
    subscribe({K_SOCKET_REQUEST_GET_ACHIEVED_REWARD});
}

void AchievedManager::reset() {
    _myAchievedGotRewardMap.clear();
    _bHaveRewardToGet = false;
}

bool AchievedManager::bHaveGotAchievedReward(int achievedId, int step) const {
    auto it = _myAchievedGotRewardMap.find(achievedId);
    return it != _myAchievedGotRewardMap.end() && it->second.contains(step);
}

double AchievedManager::getMyAchievedProgress(int conditionId, int conditionType) const {
    switch (conditionType) {
        case EMainQuestType::Quest_Building:
            // While a build or upgrade runs this is its target level.
            if (const BuildingData* ground = groundHolding(conditionId)) return ground->_buildingLevel;
            return 0;
        case EMainQuestType::Quest_Tech:
            // A yes-or-no condition becomes 1 or 0 so that it can be compared with a numeric
            // target like the others.
            return TechManager::getInstance()->bStudyTechOver(conditionId) ? 1 : 0;
        case EMainQuestType::Quest_Period:
            return UserData::getInstance()->getPeriod();
        case EMainQuestType::Quest_BagItem:
            return GameItemManager::getInstance()->getItemCount(conditionId);
        case EMainQuestType::Quest_GetItem:
            return QuestManager::getInstance()->getQuestItemCountById(conditionId);
        case EMainQuestType::Quest_Employee:
            if (const BuildingData* ground = groundHolding(conditionId)) return ground->_employeeCount;
            return 0;
    }
    return 0;
}

std::vector<SheetPtr<AchievedSheet>> AchievedManager::getShowAchievedSheetVec() {
    _bHaveRewardToGet = false;
    std::vector<SheetPtr<AchievedSheet>> claimable, inProgress, allClaimed;
    for (const auto& [achievedId, steps] : QuestSheetManager::getInstance()->getAchievedSheetMap()) {
        // Claims are recorded under the step id the claim was sent with. A copy of the id: clang
        // does not capture a structured binding.
        const auto id = achievedId;
        // This looks for the first gap, not the step after the highest claim: with steps 1, 2, 3
        // and claims 1 and 3, the current step is 2.
        auto current = std::ranges::find_if(steps, [&](const SheetPtr<AchievedSheet>& step) {
            return !bHaveGotAchievedReward(id, step->_stepIdx);
        });
        if (current == steps.end()) {
            // An achievement without steps has no last row to show, and back() on an empty vector
            // is undefined, so it is left out.
            if (!steps.empty()) allClaimed.push_back(steps.back());
            continue;
        }
        const AchievedSheet& step = **current;
        // Reaching the target exactly is enough: progress 5 against target 5 is claimable, 4 is
        // still in progress.
        if (getMyAchievedProgress(step._conditionId, step._conditionType) < step.target()) {
            inProgress.push_back(*current);
        } else {
            claimable.push_back(*current);
            _bHaveRewardToGet = true;
        }
    }
    claimable.insert(claimable.end(), inProgress.begin(), inProgress.end());
    claimable.insert(claimable.end(), allClaimed.begin(), allClaimed.end());
    return claimable;
}

bool AchievedManager::bHaveAchievedRewardToGet() {
    // Called for its side effect on the flag; the list is thrown away. Reading the field directly
    // could give an answer from before the latest progress or claim.
    getShowAchievedSheetVec();
    return _bHaveRewardToGet;
}

void AchievedManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // A failed claim must leave the step unclaimed, so that it goes on being offered.
    if (event.actionId != K_SOCKET_REQUEST_GET_ACHIEVED_REWARD || !message.succeeded()) return;
    if (auto claim = idPair(message, "AID", "STP", "AchievedManager 1029"))
        changeGotRecord(claim->key, claim->value);
}

}  // namespace harbor
