/*
 * Loads a property and formats its values in the unit that _valueType sets.
 */
#include "app/ConfigSheet/PropertySheet.h"

#include <cmath>

#include "app/NumberText.h"
#include "app/SheetManager/SheetRow.h"

namespace harbor {

std::string PropertySheet::getPercentText(double value) {
    std::string text = "+";
    // The integer type keeps decimals out of the text: to_string() of the double 2.0 would give
    // "2.000000".
    text += std::to_string(static_cast<long long>(std::trunc(value / 100)));
    text += '%';
    return text;
}

std::string PropertySheet::getValueText(double value) const {
    // Every type other than 0 is shown as a percent, not just 1.
    return _valueType == 0 ? numberText(value) : getPercentText(value);
}

void PropertySheet::readRow(SheetRow& row) {
    row.cells(_propertyId, _valueType, _name);
}

}  // namespace harbor
