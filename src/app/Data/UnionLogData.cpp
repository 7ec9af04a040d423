/*
 * Reads one union log line, for the log list of the union details and for a single pushed line
 * alike, with empty text or 0 for missing fields.
 */
#include "app/Data/UnionLogData.h"

#include "app/NumberText.h"
#include "host/Log.h"

namespace harbor {

std::optional<UnionLogData> UnionLogData::read(const MessageValue& object, std::string_view where) {
    if (!object.isObject()) {
        host::log(std::string(where) + ": a log line that is not an object, skipped");
        return std::nullopt;
    }
    UnionLogData line;
    line._nickName = object.getText("N").value_or("");
    line._value = object["V"].toInt().value_or(0);
    line._logType = object["LT"].toInt().value_or(0);
    // A "T" that is neither text nor a number leaves _time empty.
    if (std::optional<std::string> time = object.getText("T"))
        line._time = *time;
    else if (std::optional<double> number = object.getNumber("T"))
        line._time = numberText(*number);
    return line;
}

}  // namespace harbor
