/*
 * Turns a server union object into a UnionConfig, or into none when it has no usable id. Single
 * fields are read one by one with a default, and the three lists go through readRecords, each with
 * its own element reader.
 */
#include "app/Data/UnionConfig.h"

#include "app/MessageEntries.h"
#include "host/Log.h"

namespace harbor {

std::optional<UnionConfig> UnionConfig::read(const MessageValue& object, std::string_view where) {
    std::optional<int64_t> unionId = object["UNID"].toInt64();
    if (!object.isObject() || !unionId) {
        host::log(std::string(where) + ": a union without an id \"UNID\", skipped");
        return std::nullopt;
    }
    UnionConfig config;
    config._unionGuid = *unionId;
    // Only the id is required: without "LL", for example, _limitLevel is 0, the same as if 0 had
    // been sent.
    config._unionName = object.getText("N").value_or("");
    config._unionLevel = object["UL"].toInt().value_or(0);
    config._unionExp = object["UEXP"].toInt().value_or(0);
    config._flagId = object["FID"].toInt().value_or(0);
    config._unionNotice = object.getText("UND").value_or("");
    config._limitLevel = object["LL"].toInt().value_or(0);
    // Names the list in the log: "UnionManager UNC" becomes "UnionManager UNC AL" for applicants.
    const std::string at(where);
    config._applyTab =
        readRecords<UnionMemberConfig>(object["AL"], at + " AL", &UnionMemberConfig::readApplicant)
            .value_or(std::vector<UnionMemberConfig>{});
    config._memberTab =
        readRecords<UnionMemberConfig>(object["US"], at + " US", &UnionMemberConfig::readMember)
            .value_or(std::vector<UnionMemberConfig>{});
    config._unionLogTab = readRecords<UnionLogData>(object["LG"], at + " LG", &UnionLogData::read)
                              .value_or(std::vector<UnionLogData>{});
    return config;
}

}  // namespace harbor
