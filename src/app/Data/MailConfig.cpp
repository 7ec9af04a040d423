/*
 * Turns one mail object of a server list into a MailConfig whose title and body are ready to use.
 * fromMessage reads the fields one after the other: a mail without "MID" is refused, while a gap
 * in another field falls back to a default. Title and body are resolved separately, each from a
 * mail template row when the message names one that exists, else from the text sent along. A
 * template body then goes through fillPlaceholders with the values gathered from "VL". The helpers
 * log bad parts under the caller's `where` and carry on with the rest.
 */
#include "app/Data/MailConfig.h"

#include <charconv>

#include "app/NumberText.h"
#include "app/SheetManager/MailSheetManager.h"
#include "host/Log.h"

namespace harbor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The values of "VL": texts as they are, numbers written as every shown number is.
std::vector<std::string> placeholderValues(const MessageValue& list, std::string_view where) {
    std::vector<std::string> values;
    if (list.present() && !list.isArray()) host::log(std::string(where) + ": \"VL\" is not a list, skipped");
    for (const MessageValue& value : list.elements()) {
        if (std::optional<std::string> text = value.asText())
            values.push_back(*text);
        else if (std::optional<double> number = value.asNumber())
            values.push_back(numberText(*number));
        else {
            host::log(std::string(where) + ": a \"VL\" value is not a text, left empty");
            // The empty text holds the place, so the values after it keep their numbers: when the
            // second of three values is bad, "#3" still takes the third.
            values.emplace_back();
        }
    }
    return values;
}

std::vector<MailConfig::MailItem> attachments(const MessageValue& list, std::string_view where) {
    std::vector<MailConfig::MailItem> items;
    if (list.present() && !list.isArray()) host::log(std::string(where) + ": \"IN\" is not a list, skipped");
    for (const MessageValue& entry : list.elements()) {
        std::optional<int> id = entry["I"].toInt();
        std::optional<double> count = entry["C"].toNumber();
        // Unlike a bad "VL" value, a bad attachment leaves no gap: the entry is dropped and the
        // next good one follows directly.
        if (id && count)
            items.push_back({*id, *count});
        else
            host::log(std::string(where) + ": an attachment without \"I\" and \"C\", skipped");
    }
    return items;
}

// The template row of a mail, or none (logged) for an id the table lacks; none for 0 and below.
const MailSheet* templateOf(std::optional<int> indx, std::string_view where) {
    if (!indx || *indx <= 0) return nullptr;
    const MailSheet* sheet = MailSheetManager::getInstance()->getMailSheetByIndx(*indx);
    if (!sheet)
        host::log(std::string(where) + ": mail template " + std::to_string(*indx) +
                  " is not in the mail table, the sent text is kept");
    return sheet;
}

}  // namespace

std::optional<MailConfig> MailConfig::fromMessage(const MessageValue& mail, std::string_view where) {
    std::optional<int> mailId = mail["MID"].toInt();
    if (!mailId) {
        host::log(std::string(where) + ": a mail without \"MID\", skipped");
        return std::nullopt;
    }
    MailConfig config;
    config._mailId = *mailId;
    config._isRead = mail.getBool("HR").value_or(false);
    config._createTime = mail.getText("T").value_or("");
    config._validTime = mail["D"].toInt().value_or(0);

    const MailSheet* title = templateOf(mail["TID"].toInt(), where);
    // A title template is taken as it stands; placeholder values are put into the body only.
    config._mailTitle = title ? title->_titleStr : mail.getText("TIT").value_or("");

    // Placeholders belong to templates only: a body sent as text stays as written.
    if (const MailSheet* body = templateOf(mail["MSID"].toInt(), where))
        config._mailContent = fillPlaceholders(body->_contentStr, placeholderValues(mail["VL"], where));
    else
        config._mailContent = mail.getText("MT").value_or("");

    config._itemVec = attachments(mail["IN"], where);
    config._isGetItem = mail.getBool("IR").value_or(false);
    config._mailType = mail["MIT"].toInt().value_or(0);
    return config;
}

// Copies `text` piece by piece, each piece ending after a "#" and its digits, then swaps that
// ending for the value if there is one. "Got #1!" with the value "5" first appends "Got #1", cuts
// the 2 characters "#1" off again, appends "5", and the tail "!" follows after the loop.
std::string MailConfig::fillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t mark = text.find('#', pos);
        if (mark == std::string_view::npos) break;
        size_t digitsEnd = mark + 1;
        while (digitsEnd < text.size() && isDigit(text[digitsEnd])) ++digitsEnd;
        out.append(text.substr(pos, digitsEnd - pos));
        size_t n = 0;
        // Fails both for a "#" without digits and for a number too large for size_t; the marker
        // just copied then stays in the output.
        auto [stop, ec] = std::from_chars(text.data() + mark + 1, text.data() + digitsEnd, n);
        if (ec == std::errc() && n >= 1 && n <= values.size()) {
            out.resize(out.size() - (digitsEnd - mark));
            out.append(values[n - 1]);
        }
        // Continues in the source text, at least one character further on, so the loop ends and
        // inserted values are not scanned. In "##1" the first "#" has no digits and is kept, and
        // the second starts a placeholder of its own.
        pos = digitsEnd;
    }
    // When the text ends with a placeholder, `pos` equals its size and this appends nothing.
    out.append(text.substr(pos));
    return out;
}

}  // namespace harbor
