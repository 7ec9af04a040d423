#pragma once
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

class SheetRow;

// A skill at one level: one row of "C_skill.t1".
class AdviserSkillSheet {
  public:
    // Small fields paired up against padding: the table has tens of thousands of rows.
    int _skillId = 0;
    int _skillLevel = 0;
    std::string _skillName;
    std::string _skillIcon;
    // The cost of raising the skill to the next level: the pairs with id and count above 0, in
    // column order. Empty at the top level.
    std::vector<ItemPair> _upgradeCostItemTab;
    int _upgradeNeedAdviserLevel = 0;
    // A value equal to an IndustryType raises the buildings of that industry.
    int _propertyId = 0;
    double _propertyValue = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
