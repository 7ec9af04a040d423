/*
 * Turns one record of the union log into a row with a sentence and a time. logLine chooses a text
 * template by the record's type, and setData writes the finished line and the record's own time
 * string into the two labels. Those labels are bound in onCreate, so setData needs a created row.
 */
#include "app/UI/Union/Cell_UnionLog.h"

#include "app/GlobalFunction.h"
#include "app/TextFormat.h"
#include "host/ui/Text.h"

namespace harbor {

std::string Cell_UnionLog::logLine(const UnionLogData& entry) {
    // Names are filled in one pass and never read as a format.
    auto line = [](const char* key, const std::vector<std::string>& values) {
        return formatText(TLocalizedString(key), values);
    };
    switch (entry._logType) {
        case JOIN_UION:
            return line("guild_tips_2", {entry._nickName});
        case QUIT_UION:
            return line("guild_tips_3", {entry._nickName});
        case KICKOUT_UION:
            return line("guild_tips_4", {entry._nickName});
        case POSITION_CHANGE:
            // The entry names no old leader, so that name stays empty.
            if (entry._value == 1) return line("guild_tips_6", {"", entry._nickName});
            // The new rank is itself looked up as text: a _value of 3 gives the key "title_3",
            // whose text follows the nickname. Rank 1 never gets here, as the line above returns
            // first.
            return line("guild_tips_5", {entry._nickName, TLocalizedString("title_" + std::to_string(entry._value))});
        default:
            return "";
    }
}

void Cell_UnionLog::onCreate() {
    baseLayer::onCreate();
    _strText = bindRequiredNode<host::Text>("_strText");
    _timeText = bindRequiredNode<host::Text>("_timeText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
}

void Cell_UnionLog::setData(const UnionLogData& entry) {
    _strText->setString(logLine(entry));
    _timeText->setString(entry._time);
}

}  // namespace harbor
