#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MessageValue.h"

namespace harbor {

// One mail of the mailbox, its title and body already resolved from the mail templates.
class MailConfig {
  public:
    // Type 2 carries attachments to take.
    static constexpr int kNormalMail = 1;
    static constexpr int kRewardMail = 2;

    // An attachment as sent: the item and its amount.
    struct MailItem {
        int _itemId = 0;
        double _itemNum = 0;
        bool operator==(const MailItem&) const = default;
    };

    // A mail from an entry of the list reply; none, logged under `where`, without a whole "MID".
    static std::optional<MailConfig> fromMessage(const MessageValue& mail, std::string_view where);

    // `text` with "#n" replaced by values[n - 1] for 1 <= n <= the number of values, n being the
    // whole run of digits after the "#". Anything else stays as written, and a value put in is
    // never looked at again, so "#10" with two values and a value holding "#2" stay intact.
    static std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& values);

    int _mailId = 0;
    int _mailType = 0;
    std::string _mailTitle;
    std::string _mailContent;
    bool _isRead = false;
    bool _isGetItem = false;
    std::vector<MailItem> _itemVec;
    // year-month-day hours:minutes:seconds, shown as it stands
    std::string _createTime;
    // Days; not shown.
    int _validTime = 0;
};

}  // namespace harbor
