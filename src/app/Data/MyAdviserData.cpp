/*
 * Reads an adviser record from a server object and works out the bonuses that adviser gives.
 * fromMessage copies ids and levels without consulting a table; the bonus methods look the rows up
 * through the sheet managers on each call, and a missing row counts as no bonus. The skill is used
 * by getIndustryAddtionPercentValue alone, while getAddProperty sums ability, title and worn
 * pieces, so neither result contains the other.
 */
#include "app/Data/MyAdviserData.h"

#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/MessageEntries.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "host/Log.h"

namespace harbor {

std::optional<MyAdviserData> MyAdviserData::fromMessage(const MessageValue& object, std::string_view where) {
    MyAdviserData record;
    // Pairs each required key with the member it fills, so that one loop reads and checks all
    // five. The pointers lead into the local `record`.
    const std::pair<const char*, int*> numbers[] = {{"UNIID", &record._guid},
                                                    {"MID", &record._adviserId},
                                                    {"LV", &record._level},
                                                    {"TL", &record._titleLevel},
                                                    {"SL", &record._skillLevel}};
    for (const auto& [key, field] : numbers) {
        std::optional<int> value = object[key].toInt();
        // The first bad number drops the whole record, including members already filled: with "TL"
        // missing, the guid, adviser id and level read before it are discarded.
        if (!value) {
            host::log(std::string(where) + ": an adviser without a whole number \"" + key + "\", skipped");
            return std::nullopt;
        }
        *field = *value;
    }
    for (const IdEntry& piece : idEntries(object["EQ"], where)) record._euqipmentMap[piece.key] = piece.value;
    record._mangerBuildingIdx = object["IBP"].toInt().value_or(0);
    return record;
}

const AdviserSheet* MyAdviserData::sheet() const {
    return findSheet(AdviserSheetManager::getInstance()->_adviserSheetMap, _adviserId);
}

double MyAdviserData::getIndustryAddtionPercentValue(int industryType) const {
    HARBOR_ASSERT(_guid > 0, "getIndustryAddtionPercentValue of an adviser without a guid");
    HARBOR_ASSERT(industryType != IndustryType::INVALID, "getIndustryAddtionPercentValue of no industry");
    const AdviserSheet* adviser = sheet();
    if (!adviser) return 0;
    const AdviserSkillSheet* skill =
        AdviserSheetManager::getInstance()->getSkillSheet(adviser->_skillId, _skillLevel);
    if (!skill) {
        host::log("MyAdviserData: no skill row " + std::to_string(adviser->_skillId) + " level " +
                  std::to_string(_skillLevel) + " for adviser " + std::to_string(_guid));
        return 0;
    }
    // The skill's property id is compared directly with the industry type, so the two share one
    // numbering. A row value of 1500 gives 15 percent.
    return skill->_propertyId == industryType ? skill->_propertyValue / 100 : 0;
}

double MyAdviserData::getAddProperty(int propertyId) const {
    double total = 0;
    const AdviserSheet* adviser = sheet();
    // The title counts only together with the adviser's own ability; for another property both are
    // left out.
    if (adviser && adviser->_propertyId == propertyId) {
        total += adviser->_propertyValue;
        // The title's extra comes once, whatever the level.
        if (const AdviserTitleSheet* title = AdviserSheetManager::getInstance()->getTitleSheet(_titleLevel))
            total += title->_extraAddProperty;
        else
            host::log("MyAdviserData: no title row " + std::to_string(_titleLevel) + " for adviser " +
                      std::to_string(_guid));
    }
    // Worn pieces count whatever the adviser's own property is, and even without an adviser row.
    // Ability 50, title extra 20 and one matching piece of 5 give 75; a piece without a table row
    // is passed over.
    for (const auto& [type, itemId] : _euqipmentMap) {
        const EquipmentSheet* piece = EquipmentSheetManager::getInstance()->getEquipmentSheet(itemId);
        if (piece && piece->_propertyId == propertyId) total += piece->_propertyValue;
    }
    return total;
}

}  // namespace harbor
