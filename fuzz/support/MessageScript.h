#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// One server message of a fuzz input.
struct ScriptMessage {
    int actionId = 0;
    std::string text;
};

// The message target's input: one message a line, "<action id> <message text>", delivered in
// order. Every line reaches an action of the action table: a number the table lacks picks the
// entry at its remainder, a line without a number the entry at its length's remainder. Empty
// lines are skipped.
std::vector<ScriptMessage> readMessageScript(std::string_view input);
std::string writeMessageScript(const std::vector<ScriptMessage>& messages);

// The action of the table that a number stands for (see above).
int tableActionFor(long long number);

}  // namespace fuzzing
