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
        batch.swap(kept_);
        batch.clear();
    }
}

ReleasePool::Guard::Guard() {
    ++ReleasePool::getInstance()->depth_;
}

ReleasePool::Guard::~Guard() {
    auto* pool = ReleasePool::getInstance();
    if (--pool->depth_ == 0) pool->drain();
}

ReleasePool::Hold::Hold() {
    ++ReleasePool::getInstance()->holds_;
}

ReleasePool::Hold::~Hold() {
    --ReleasePool::getInstance()->holds_;
}

}  // namespace host
