/*
 * Scans a format once from left to right and splices the values in; inserted text is not scanned
 * again.
 */
#include "app/TextFormat.h"

namespace harbor {

std::string formatText(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t next = 0;
    // With the single value "3", "%s/%d%%" gives "3/%d%": no value is left when "%d" comes.
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        char conversion = i + 1 < format.size() ? format[i + 1] : '\0';
        if (c == '%' && conversion == '%') {
            out.push_back('%');
            ++i;
        } else if (c == '%' && (conversion == 's' || conversion == 'd') && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace harbor
