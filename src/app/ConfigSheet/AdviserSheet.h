#pragma once
#include <string>

namespace harbor {

class SheetRow;

// An adviser of the catalogue: one row of "C_manager.t1".
class AdviserSheet {
  public:
    int _adviserId = 0;
    std::string _name;
    std::string _infoStr;
    std::string _headIcon;
    std::string _halfPic;
    std::string _pic;
    // From 1; the key of the dismissal table.
    int _star = 0;
    // The base ability: a property and its value in that property's unit.
    int _propertyId = 0;
    double _propertyValue = 0;
    int _skillId = 0;
    // Weight in recruit draws; the draws are the server's.
    double _dropRate = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor
