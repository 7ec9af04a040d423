#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// Map height of each period's city in points (the width is 750).
extern const std::map<int, double> kMapHeight;

// What the client relies on between its tables (docs/data.md): every item, building, drop,
// period, tech and language key a record names exists, counted groups run 1, 2, 3, and the fixed
// rows the screens name are there. The check runs over the table managers as they are loaded now;
// each problem starts with the table's file and the record ("C_build.t1 12: item 5 is missing").
class TableReferences {
  public:
    // The checks by group, in the order they run.
    static const std::vector<std::string>& groups();
    // The problems of the named group, or of every group.
    static std::vector<std::string> check(std::string_view group = {});
};

}  // namespace runner
