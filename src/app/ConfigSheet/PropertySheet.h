#pragma once
#include <string>

namespace harbor {

class SheetRow;

// An ability that advisers, skills and equipment raise: one row of "C_prop.t1".
class PropertySheet {
  public:
    int _propertyId = 0;
    // The unit of every value of this property: 0 a plain number, 1 parts per ten thousand.
    int _valueType = 0;
    std::string _name;

    // A value in parts per ten thousand as shown: "+%d%%" of value / 100, the fraction dropped
    // (250 shows as "+2%").
    static std::string getPercentText(double value);
    // A value of this property as shown: the plain number, or the percent of getPercentText.
    std::string getValueText(double value) const;

    void readRow(SheetRow& row);
};

}  // namespace harbor
