#include "app/ConfigSheet/PropertySheet.h"

#include <cmath>

#include "app/SheetManager/SheetRow.h"

namespace harbor {

std::string PropertySheet::getPercentText(double value) {
    std::string text = "+";
    text += std::to_string(static_cast<long long>(std::trunc(value / 100)));
    text += '%';
    return text;
}

void PropertySheet::readRow(SheetRow& row) {
    row.cells(_propertyId, _valueType, _name);
}

}  // namespace harbor
