#pragma once
#include <cstddef>

namespace soak {

// Bytes the program holds through new and delete right now. The soak executable replaces the
// global allocation functions to count them: the allocator's own statistics also count what it
// caches for reuse, which hides a slow growth.
size_t liveHeapBytes();

}  // namespace soak
