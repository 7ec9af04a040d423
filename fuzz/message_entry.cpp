// Server messages of every action through the message entry of a whole client (tables, login
// snapshot, game entered). An input is a few lines "<action id> <message text>" (MessageScript);
// the mutator changes the structure of the messages so that they get past the decoder to the
// handlers. A crash, a sanitizer report or a handler failing with anything but the game's own
// assertion is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/support/ClientWorld.h"
#include "fuzz/support/MessageScript.h"
#include "fuzz/support/MessageScriptMutator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzing::ClientWorld world;
    world.play(fuzzing::readMessageScript({reinterpret_cast<const char*>(data), size}));
    return 0;
}

#ifdef HARBOR_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {
fuzzing::MessageScriptMutator& mutator() {
    static fuzzing::MessageScriptMutator instance(&LLVMFuzzerMutate);
    return instance;
}
}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return mutator().mutate(data, size, maxSize, seed);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* first, size_t firstSize, const uint8_t* second,
                                            size_t secondSize, uint8_t* out, size_t maxOutSize,
                                            unsigned int seed) {
    return mutator().crossOver(first, firstSize, second, secondSize, out, maxOutSize, seed);
}
#endif
