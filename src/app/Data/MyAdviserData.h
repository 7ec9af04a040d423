#pragma once
#include <map>
#include <optional>
#include <string_view>

#include "app/MessageValue.h"

namespace harbor {

class AdviserSheet;

// One adviser the player owns, as the server last described it.
class MyAdviserData {
  public:
    // A record with the defaults.
    static MyAdviserData create() { return {}; }

    // A record from an adviser object of the server ("UNIID", "MID", "LV", "TL", "SL", "EQ" and,
    // in the login snapshot, "IBP"; an absent "EQ" or "IBP" reads as nothing worn, not stationed).
    // None, logged under `where`, when one of the five numbers is missing. The tables are checked
    // when the record is added.
    static std::optional<MyAdviserData> fromMessage(const MessageValue& object, std::string_view where);

    // The adviser's skill bonus in percent for a building of that industry: the skill row's value
    // (parts per ten thousand) / 100 when its property is the industry, else 0. Asserts a guid
    // above 0 and a valid industry.
    double getIndustryAddtionPercentValue(int industryType) const;

    // What this adviser adds to property `propertyId` where it is stationed: its own ability with
    // its title's extra when its property is that one, and each worn piece of that property.
    double getAddProperty(int propertyId) const;

    // The adviser's table row; nullptr for an adviser id the table lacks.
    const AdviserSheet* sheet() const;

    int _guid = 0;
    int _adviserId = 0;
    int _level = 0;
    int _titleLevel = 0;
    int _skillLevel = 0;
    // equipment type -> equipment item id worn in it
    std::map<int, int> _euqipmentMap;
    // Ground index of the building the adviser is stationed in; 0 = not stationed.
    int _mangerBuildingIdx = 0;
};

}  // namespace harbor
