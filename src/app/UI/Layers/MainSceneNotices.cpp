/*
 * Answers whether the hub's notice marks are due, reading the managers afresh on each call and
 * keeping no state. The functions change nothing themselves, so a caller has to ask again after
 * the player's data changes.
 */
#include "app/UI/Layers/MainSceneNotices.h"

#include "app/ConfigSheet/QuestCondition.h"
#include "app/Data/AchievedManager.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/QuestManager.h"
#include "app/Data/TechManager.h"
#include "app/Data/UnionManager.h"
#include "app/ItemHelper.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"

namespace harbor {

bool isAdviserNoticeDue() {
    const AdviserManager* advisers = AdviserManager::getInstance();
    // One adviser with a better piece is enough, so the search stops at the first.
    for (const auto& [guid, adviser] : advisers->_myAdviserMap)
        if (advisers->checkHaveBetterEquipment(guid)) return true;
    return false;
}

bool isTechNoticeDue(int period) {
    const TechManager* research = TechManager::getInstance();
    // While a research is running its countdown alone decides; other techs are not looked at until
    // it is over.
    if (research->bStudyingTech()) return research->getTechStudyCD() <= 0;
    const auto* techs = TechConfigManager::getInstance()->getAllTechSheetByTime(period);
    if (!techs) return false;
    for (const auto& tech : *techs) {
        if (research->bStudyTechOver(tech->_techId)) continue;
        // A prerequisite id of 0 or below means the tech has none.
        if (tech->_preTechId > 0 && !research->bStudyTechOver(tech->_preTechId)) continue;
        if (!G_CheckMyItemEnough(tech->_needItemTab)) return true;
    }
    return false;
}

bool isUnionNoticeDue() {
    const UnionManager* guild = UnionManager::getInstance();
    // Without a union the applicant list is not consulted.
    if (guild->getMyUnionId() <= 0) return false;
    const auto* applicants = guild->getMyUnionApplyerList();
    return applicants && !applicants->empty();
}

bool isRecruitNoticeDue() {
    return AdviserManager::getInstance()->CheckFreeRecruitOver();
}

MainQuestBar mainQuestBarState() {
    int questId = QuestManager::getInstance()->getCurrentMainQuestId();
    const MainQuestSheet* quest =
        questId > 0 ? QuestSheetManager::getInstance()->getMainQuestSheetById(questId) : nullptr;
    // An empty result has both flags false, so the bar and its dot stay hidden together.
    if (!quest) return {};
    double progress =
        AchievedManager::getInstance()->getMyAchievedProgress(quest->_conditionId, quest->_conditionType);
    double target = questConditionTarget(quest->_conditionType, quest->_conditionId, quest->_conditionValue);
    // With a target of 5, a progress of 3 shows the bar without its dot, and a progress of 5 shows
    // both.
    return {true, progress >= target};
}

}  // namespace harbor
