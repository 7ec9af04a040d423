/*
 * Holds removed nodes until the outermost entry closes with no walk open, then frees them in
 * batches.
 */
#include "host/scene/ReleasePool.h"

#include "host/scene/Node.h"

namespace host {

ReleasePool* ReleasePool::getInstance() {
    static ReleasePool* instance = new ReleasePool();
    return instance;
}

void ReleasePool::keep(std::shared_ptr<Node> node) {
    if (node) kept_.push_back(std::move(node));
}

void ReleasePool::drain() {
    if (holds_ > 0) return;
    while (!kept_.empty()) {
        std::vector<std::shared_ptr<Node>> batch;
        // Destroying a node may call keep(), so the batch leaves kept_ first and the loop collects
        // newcomers.
        batch.swap(kept_);
        batch.clear();
    }
}

void ReleasePool::open(Mark kind) {
    ++(kind == Mark::Entry ? depth_ : holds_);
}

void ReleasePool::close(Mark kind) {
    if (kind == Mark::Walk) {
        --holds_;
        return;
    }
    if (--depth_ == 0) drain();
}

}  // namespace host
