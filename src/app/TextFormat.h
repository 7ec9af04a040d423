#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace harbor {

// Fills a text that holds printf-style conversions: each "%s" or "%d" takes the next value as it
// stands, "%%" becomes "%", and a conversion without a value or of another kind stays as written.
// Texts come from the tables, so they are never used as a C format.
std::string formatText(std::string_view format, const std::vector<std::string>& values);

}  // namespace harbor
