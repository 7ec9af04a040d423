/*
 * Mutates and joins message scripts for libFuzzer. mutate reads the input into messages, changes
 * one message or their order, and writes the script back; JSON texts go through json_, other texts
 * through the byte mutator bytes_. Both entry points seed the generator first, and both write
 * their result through store.
 */
#include "fuzz/support/MessageScriptMutator.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommonDef.h"
#include "fuzz/support/MessageScript.h"

namespace fuzzing {

namespace {

// More messages per input add little: the state they build is reset by the next input.
constexpr size_t kMaxMessages = 8;

std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

size_t store(const std::string& text, uint8_t* out, size_t maxSize) {
    // Nothing is written when the text does not fit, so mutate can still fall back to the
    // untouched input.
    if (text.size() > maxSize) return 0;
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

}  // namespace

size_t MessageScriptMutator::mutate(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    random_.seed(seed);
    json_.reseed(seed);
    std::vector<ScriptMessage> messages = readMessageScript(textOf(data, size));
    if (messages.empty() || pick(100) < 10) return bytes_(data, size, maxSize);

    const size_t roll = pick(100);
    ScriptMessage& message = messages[pick(messages.size())];
    // A branch whose size condition fails passes its roll on. With eight messages a roll of 12
    // removes one instead of copying, and with a single message a roll of 15 goes to the JSON
    // change.
    if (roll < 10) {
        message.actionId = harbor::kSocketActions[pick(std::size(harbor::kSocketActions))].id;
    } else if (roll < 14 && messages.size() < kMaxMessages) {
        // Copied first, because the insertion may reallocate the vector and invalidate the
        // reference.
        ScriptMessage copy = message;
        messages.insert(messages.begin() + static_cast<ptrdiff_t>(pick(messages.size() + 1)),
                        std::move(copy));
    } else if (roll < 17 && messages.size() > 1) {
        messages.erase(messages.begin() + static_cast<ptrdiff_t>(pick(messages.size())));
    } else if (roll < 20 && messages.size() > 1) {
        std::swap(message, messages[pick(messages.size())]);
    } else if (std::optional<std::string> changed = json_.mutate(message.text)) {
        message.text = std::move(*changed);
    } else {
        // Not JSON (yet): the bytes of that line alone.
        std::string line = message.text;
        // Gives the byte mutator room to grow the text in place; the next line cuts it to the
        // length returned.
        line.resize(std::max(maxSize, line.size()));
        line.resize(bytes_(reinterpret_cast<uint8_t*>(line.data()), message.text.size(), line.size()));
        message.text = std::move(line);
    }
    const size_t written = store(writeMessageScript(messages), data, maxSize);
    return written > 0 ? written : bytes_(data, size, maxSize);
}

size_t MessageScriptMutator::crossOver(const uint8_t* first, size_t firstSize, const uint8_t* second,
                                       size_t secondSize, uint8_t* out, size_t maxOutSize,
                                       unsigned int seed) {
    random_.seed(seed);
    std::vector<ScriptMessage> a = readMessageScript(textOf(first, firstSize));
    std::vector<ScriptMessage> b = readMessageScript(textOf(second, secondSize));
    // Keeps a random head of the first script, then adds a random tail of the second. Keeping 2 of
    // 3 and dropping 1 of 4 gives 5 messages; either part may be empty.
    a.resize(pick(a.size() + 1));
    b.erase(b.begin(), b.begin() + static_cast<ptrdiff_t>(pick(b.size() + 1)));
    for (ScriptMessage& message : b)
        if (a.size() < kMaxMessages) a.push_back(std::move(message));
    return store(writeMessageScript(a), out, maxOutSize);
}

}  // namespace fuzzing
