/*
 * Reads union people from server messages. readMember starts from what readApplicant returns and
 * adds rank and offline time, so an entry refused as an applicant is refused as a member too.
 */
#include "app/Data/UnionMemberConfig.h"

#include "app/Data/PlayerFields.h"

namespace harbor {

std::optional<UnionMemberConfig> UnionMemberConfig::readApplicant(const MessageValue& object,
                                                                  std::string_view where) {
    constexpr PlayerFields<UnionMemberConfig> fields{
        &UnionMemberConfig::_userId,     &UnionMemberConfig::_userLevel,   &UnionMemberConfig::_userName,
        &UnionMemberConfig::_headIconId, &UnionMemberConfig::_iconFrameId, &UnionMemberConfig::_vipLevel};
    return fields.read(object, where);
}

std::optional<UnionMemberConfig> UnionMemberConfig::readMember(const MessageValue& object,
                                                               std::string_view where) {
    std::optional<UnionMemberConfig> member = readApplicant(object, where);
    if (!member) return std::nullopt;
    // When toInt gives nothing the rank becomes 0, the value an applicant keeps, and the member is
    // still returned.
    member->_professionLevel = object["UNM"].toInt().value_or(0);
    member->_offlineTime = object["CD"].toInt64().value_or(0);
    return member;
}

}  // namespace harbor
