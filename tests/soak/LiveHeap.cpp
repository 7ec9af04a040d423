/*
 * Replaces the global operator new and delete so that the program's live bytes can be read at any
 * moment. The overloads all end in take() or give(), which add and subtract a block's usable size
 * on one atomic counter. Blocks obtained from malloc directly are not counted.
 */
#include "soak/LiveHeap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace soak {

namespace {
std::atomic<size_t> live{0};

// An alignment of 0 marks an ordinary request. Larger alignments round the size up to a multiple:
// 100 bytes at 64 become (100 + 63) / 64 * 64 = 128.
void* take(size_t size, size_t alignment) {
    // malloc(0) may return null, which would be mistaken for exhausted memory below.
    if (size == 0) size = 1;
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (!p) throw std::bad_alloc();
    live += malloc_usable_size(p);
    return p;
}

void give(void* p) noexcept {
    if (!p) return;
    // Has to come before free(), since the size can only be asked of a live block.
    live -= malloc_usable_size(p);
    std::free(p);
}
}  // namespace

size_t liveHeapBytes() {
    return live;
}

}  // namespace soak

void* operator new(size_t size) {
    return soak::take(size, 0);
}
void* operator new[](size_t size) {
    return soak::take(size, 0);
}
void* operator new(size_t size, std::align_val_t a) {
    return soak::take(size, static_cast<size_t>(a));
}
void* operator new[](size_t size, std::align_val_t a) {
    return soak::take(size, static_cast<size_t>(a));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return soak::take(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return soak::take(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    soak::give(p);
}
void operator delete[](void* p) noexcept {
    soak::give(p);
}
void operator delete(void* p, size_t) noexcept {
    soak::give(p);
}
void operator delete[](void* p, size_t) noexcept {
    soak::give(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    soak::give(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    soak::give(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    soak::give(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    soak::give(p);
}
