/*
 * Turns fuzz input into messages and back. readMessageScript cuts the input into lines, readLine
 * splits off the number, and tableActionFor maps it to an id of the action table. Since such ids
 * map to themselves, a script that is written and read again gives the same messages, as long as
 * no text holds a line break or ends in a carriage return.
 */
#include "fuzz/support/MessageScript.h"

#include <cctype>
#include <iterator>

#include "app/CommonDef.h"

namespace fuzzing {

namespace {

constexpr size_t kActionCount = std::size(harbor::kSocketActions);
// More digits than any id: the rest of a long number belongs to the text.
constexpr size_t kMaxDigits = 12;

ScriptMessage readLine(std::string_view line) {
    size_t at = 0;
    const bool negative = !line.empty() && line[0] == '-';
    if (negative) at = 1;
    long long number = 0;
    size_t digits = 0;
    while (at < line.size() && digits < kMaxDigits && std::isdigit(static_cast<unsigned char>(line[at]))) {
        number = number * 10 + (line[at] - '0');
        ++at, ++digits;
    }
    // The whole line stays as text, including a lone leading minus.
    if (digits == 0) return {harbor::kSocketActions[line.size() % kActionCount].id, std::string(line)};
    if (at < line.size() && line[at] == ' ') ++at;
    return {tableActionFor(negative ? -number : number), std::string(line.substr(at))};
}

}  // namespace

int tableActionFor(long long number) {
    for (const harbor::SocketAction& action : harbor::kSocketActions)
        if (action.id == number) return action.id;
    // The cast wraps a negative number to a large positive one, so the index stays in range. In a
    // table of ten, 23 would pick entry 3.
    const unsigned long long index = static_cast<unsigned long long>(number) % kActionCount;
    return harbor::kSocketActions[index].id;
}

std::vector<ScriptMessage> readMessageScript(std::string_view input) {
    std::vector<ScriptMessage> messages;
    while (!input.empty()) {
        const size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) messages.push_back(readLine(line));
    }
    return messages;
}

std::string writeMessageScript(const std::vector<ScriptMessage>& messages) {
    std::string out;
    for (const ScriptMessage& message : messages)
        out += std::to_string(message.actionId) + " " + message.text + "\n";
    return out;
}

}  // namespace fuzzing
