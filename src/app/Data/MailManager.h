#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "app/Data/MailConfig.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The player's mailbox as the last mail-list reply gave it, with the read, taken and deleted
// marks of the later replies. Made by the first mail list screen, so a list reply that arrives
// before one was ever opened is not kept.
class MailManager : public StateManagerSingleton<MailManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    ~MailManager() override { reset(); }

    void reset();

    // The manager's own list: sorting it in place reorders the mailbox.
    std::vector<int>& getMailIdVec() { return _mailIdVec; }
    // Unread first, then read mails with attachments, then read plain mails, then any other type;
    // the order among equals is kept.
    void sortMailIdVec();
    // nullptr for an id not stored.
    const MailConfig* getMailConfigByMailId(int mailId) const;
    const MailConfig* getMailConfigByMailId(std::string_view mailId) const;
    void deleteMailByMailId(int mailId);
    void deleteMailByMailId(std::string_view mailId);
    // Whether any stored mail is unread.
    bool getHaveReadMail() const;

    void onSocketEvent(const MessageEvent& event);

    std::vector<int> _mailIdVec;
    std::map<int, MailConfig> _mailMap;

  private:
    friend class StateManagerSingleton<MailManager, SingletonAccess::CreatedOnFirstUse>;
    MailManager();

    void onMailList(const ServerMessage& message);
    // The mail of a successful reply's "MID"; nullptr otherwise.
    MailConfig* repliedMail(const ServerMessage& message);
};

}  // namespace harbor
