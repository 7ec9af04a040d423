#pragma once

#include "app/CommonEnum.h"

namespace harbor {

// The value a quest or achievement condition must reach: the condition value, except for a period
// condition, whose target is the period named in the condition id. Computed, so the shared records
// stay untouched.
inline double questConditionTarget(int conditionType, int conditionId, double conditionValue) {
    return conditionType == EMainQuestType::Quest_Period ? conditionId : conditionValue;
}

}  // namespace harbor
