/*
 * Fills one row of the union's member list from a member record. setData writes name, rank and
 * online state into labels bound by onCreate, and can run again for another member because it sets
 * each of the texts anew.
 */
#include "app/UI/Union/GuildMemberCell.h"

#include "app/UI/Chat/ChatHead.h"
#include "app/UI/Union/UnionRank.h"
#include "host/ui/Text.h"

namespace harbor {

std::string GuildMemberCell::onlineStateText(int64_t offlineSeconds) {
    // Adding 3599 before the division rounds up: 3601 seconds give 7200 / 3600, so 2 hours.
    // Exactly 3600 falls to the next line and shows 60 minutes.
    if (offlineSeconds > 3600) return std::to_string((offlineSeconds + 3599) / 3600) + "小时前";
    // 61 seconds give 120 / 60, so 2 minutes; 60 or less counts as online.
    if (offlineSeconds > 60) return std::to_string((offlineSeconds + 59) / 60) + "分钟前";
    return "在线";
}

void GuildMemberCell::onCreate() {
    baseLayer::onCreate();
    _headNode = bindRequiredNode("_headNode");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _professionText = bindRequiredNode<host::Text>("_professionText");
    _stateText = bindRequiredNode<host::Text>("_stateText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // The same round portrait as the chat rows.
    addChatHead(*_headNode);
}

void GuildMemberCell::setData(const UnionMemberConfig& member) {
    _nameText->setString(member._userName);
    // Ranks the union knows no name for show none.
    if (const UnionRank* rank = unionRank(member._professionLevel)) {
        _professionText->setString(rank->name);
        _professionText->setTextColor(rank->color);
    } else {
        // Clears the rank a reused row may still show; the old colour can stay, as there is no
        // text to wear it.
        _professionText->setString("");
    }
    _stateText->setString(onlineStateText(member._offlineTime));
}

}  // namespace harbor
