/*
 * Keeps the mailbox in two containers that have to agree: a map from id to mail, and a list of ids
 * that holds the order. A list reply rebuilds both. The replies to opening, taking a reward and
 * deleting look their mail up through repliedMail and touch that one entry, provided the reply
 * succeeded. Nothing here sorts by itself, so a caller has to run sortMailIdVec after a new list
 * or a changed read mark.
 */
#include "app/Data/MailManager.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/CommonEnum.h"
#include "app/SheetManager/SheetNumber.h"
#include "host/Log.h"

namespace harbor {

namespace {

constexpr const char* kWhere = "MailManager 1401";

// Place of a mail in the sorted mailbox.
int sortRank(const MailConfig& mail) {
    // Being unread outweighs the type: an unread reward mail and an unread plain mail both rank 0
    // and keep their order.
    if (!mail._isRead) return 0;
    if (mail._mailType == MailConfig::kRewardMail) return 1;
    if (mail._mailType == MailConfig::kNormalMail) return 2;
    return 3;
}

}  // namespace

MailManager::MailManager() {
    subscribe({K_SOCKET_GET_MAIL_LIST, K_SOCKET_OPEN_MAIL, K_SOCKET_GET_MAIL_REWARD, K_SOCKET_DELETE_MAIL});
}

void MailManager::reset() {
    _mailIdVec.clear();
    _mailMap.clear();
}

void MailManager::sortMailIdVec() {
    auto rank = [this](int mailId) {
        auto it = _mailMap.find(mailId);
        // The id list can be edited from outside, so an id without a stored mail is possible; 4
        // puts it behind the ranks 0 to 3 of stored mails.
        return it == _mailMap.end() ? 4 : sortRank(it->second);
    };
    std::ranges::stable_sort(_mailIdVec, {}, rank);
}

// The pointer leads into the map, so it must not be kept across the mail's deletion or the next
// list reply.
const MailConfig* MailManager::getMailConfigByMailId(int mailId) const {
    auto it = _mailMap.find(mailId);
    return it == _mailMap.end() ? nullptr : &it->second;
}

const MailConfig* MailManager::getMailConfigByMailId(std::string_view mailId) const {
    std::optional<int> id = parseSheetWholeNumber(mailId);
    return id ? getMailConfigByMailId(*id) : nullptr;
}

// Removes the id from both containers, so that the order list does not go on naming a mail that is
// gone. An unknown id changes nothing.
void MailManager::deleteMailByMailId(int mailId) {
    std::erase(_mailIdVec, mailId);
    _mailMap.erase(mailId);
}

void MailManager::deleteMailByMailId(std::string_view mailId) {
    if (std::optional<int> id = parseSheetWholeNumber(mailId)) deleteMailByMailId(*id);
}

bool MailManager::getHaveReadMail() const {
    return std::ranges::any_of(_mailMap, [](const auto& entry) { return !entry.second._isRead; });
}

void MailManager::onSocketEvent(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    switch (event.actionId) {
        case K_SOCKET_GET_MAIL_LIST:
            onMailList(message);
            break;
        case K_SOCKET_OPEN_MAIL:
            if (MailConfig* mail = repliedMail(message)) mail->_isRead = true;
            break;
        case K_SOCKET_GET_MAIL_REWARD:
            if (MailConfig* mail = repliedMail(message)) mail->_isGetItem = true;
            break;
        case K_SOCKET_DELETE_MAIL:
            // The id is passed by value, so it outlives the map entry it is read from.
            if (MailConfig* mail = repliedMail(message)) deleteMailByMailId(mail->_mailId);
            break;
    }
}

// A reply that carries no "ret" at all is read as a list; a result code stops it only when present
// and not a success.
void MailManager::onMailList(const ServerMessage& message) {
    // A failed reply says nothing about the mailbox.
    if (message["ret"].present() && !message.succeeded()) {
        host::log(std::string(kWhere) + ": failed, the mailbox is kept");
        return;
    }
    // The old mails go before the new ones are read, so read and taken marks set by earlier
    // replies give way to what this list says.
    reset();
    MessageValue list = message["ML"];
    if (list.present() && !list.isArray())
        host::log(std::string(kWhere) + ": \"ML\" is not a list, the mailbox is empty");
    for (const MessageValue& entry : list.elements()) {
        std::optional<MailConfig> mail = MailConfig::fromMessage(entry, kWhere);
        if (!mail) continue;
        // A repeated id keeps its first place and takes the later mail.
        if (!_mailMap.contains(mail->_mailId)) _mailIdVec.push_back(mail->_mailId);
        _mailMap.insert_or_assign(mail->_mailId, std::move(*mail));
    }
}

MailConfig* MailManager::repliedMail(const ServerMessage& message) {
    if (!message.succeeded()) return nullptr;
    std::optional<int> mailId = message["MID"].toInt();
    auto it = mailId ? _mailMap.find(*mailId) : _mailMap.end();
    return it == _mailMap.end() ? nullptr : &it->second;
}

}  // namespace harbor
