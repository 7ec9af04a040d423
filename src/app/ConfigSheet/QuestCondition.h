#pragma once

namespace harbor {

// The condition type whose target is the period named in the condition id
// (EMainQuestType::Quest_Period).
inline constexpr int kQuestPeriodCondition = 3;

// The value a quest or achievement condition must reach: the condition value, except for a period
// condition, whose target is the period to reach. Computed, so the shared records stay untouched.
inline double questConditionTarget(int conditionType, int conditionId, double conditionValue) {
    return conditionType == kQuestPeriodCondition ? conditionId : conditionValue;
}

}  // namespace harbor
