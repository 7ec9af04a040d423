#pragma once
#include <cstddef>
#include <cstdint>
#include <random>

#include "fuzz/support/JsonMutator.h"

namespace fuzzing {

// Mutation of message-target inputs (see MessageScript): mostly a structural change of one
// message's JSON, sometimes another action for a line, lines copied, dropped or swapped, and now
// and then the plain byte mutations of the fuzzer, so malformed texts keep coming as well.
class MessageScriptMutator {
  public:
    // The fuzzer's own byte mutation.
    using ByteMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

    explicit MessageScriptMutator(ByteMutator bytes) : bytes_(bytes) {}

    // Both return the new size; the result fits maxSize.
    size_t mutate(uint8_t* data, size_t size, size_t maxSize, unsigned int seed);
    // Lines of the first input, then lines of the second, from a cut in each.
    size_t crossOver(const uint8_t* first, size_t firstSize, const uint8_t* second, size_t secondSize,
                     uint8_t* out, size_t maxOutSize, unsigned int seed);

  private:
    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

    ByteMutator bytes_;
    std::mt19937_64 random_;
    JsonMutator json_;
};

}  // namespace fuzzing
