/*
 * Turns one union entry of a server message into a record. Only the id decides whether there is a
 * record; the other fields fall back to 0 or empty text.
 */
#include "app/Data/UnionRecommendConfig.h"

#include "host/Log.h"

namespace harbor {

std::optional<UnionRecommendConfig> UnionRecommendConfig::read(const MessageValue& object,
                                                               std::string_view where) {
    std::optional<int64_t> unionId = object["UNID"].toInt64();
    // An id of 0 still passes, because the optional is tested and not its value.
    if (!object.isObject() || !unionId) {
        host::log(std::string(where) + ": a union without an id \"UNID\", skipped");
        return std::nullopt;
    }
    UnionRecommendConfig entry;
    entry._unionGuid = *unionId;
    entry._unionName = object.getText("UN").value_or("");
    entry._unionLevel = object["UL"].toInt().value_or(0);
    entry._flagId = object["FID"].toInt().value_or(0);
    entry._unionNotice = object.getText("DES").value_or("");
    entry._memberNum = object["NUM"].toInt().value_or(0);
    entry._limitLevel = object["LL"].toInt().value_or(0);
    return entry;
}

}  // namespace harbor
