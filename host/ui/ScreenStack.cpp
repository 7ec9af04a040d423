/*
 * Records the order of presented layers through weak references, while the running scene holds
 * them as children. Presenting and dismissing first prune stale entries, then change the list,
 * tell the observer and only then change the scene tree. A request that cannot be met is logged
 * and leaves the tree as it was.
 */
#include "host/ui/ScreenStack.h"

#include <algorithm>

#include "host/HostObserver.h"
#include "host/Log.h"
#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/ui/ClassName.h"

namespace host {

// Drops entries whose layer has died or is no longer a direct child of the running scene; without
// a running scene every entry goes.
void ScreenStack::prune() {
    Node* scene = Director::getInstance()->getRunningScene();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [scene](const Entry& e) {
                                      auto layer = e.layer.lock();
                                      return !layer || !scene || layer->getParent() != scene;
                                  }),
                   entries_.end());
}

void ScreenStack::present(std::shared_ptr<Node> layer, bool flag, HostObserver* observer) {
    Node* scene = Director::getInstance()->getRunningScene();
    if (!layer) {
        log("UIManager::presentLayer: no layer given");
        return;
    }
    if (!scene) {
        log("UIManager::presentLayer: no running scene for " + classNameOf(*layer));
        return;
    }
    // Any parent counts, not just the running scene, so a layer sitting inside another node is
    // refused too.
    if (layer->getParent()) {
        log("UIManager::presentLayer: " + classNameOf(*layer) + " is shown already");
        return;
    }
    prune();
    entries_.push_back({layer, flag});
    // The layer is in the list but has no parent yet: an observer calling layers() does not see
    // it, while flagOf() already finds it.
    if (observer) observer->onPresent(classNameOf(*layer));
    scene->addChild(layer, PRESENTED_Z);
}

void ScreenStack::dismissTop(HostObserver* observer) {
    prune();
    if (entries_.empty()) {
        log("UIManager::dismissLayer: no layer is presented");
        return;
    }
    remove(entries_.size() - 1, observer);
}

void ScreenStack::dismiss(const Node* layer, HostObserver* observer) {
    prune();
    // After prune() no entry is expired, so a null `layer` matches nothing and ends in the log.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].layer.lock().get() == layer) {
            remove(i, observer);
            return;
        }
    log("UIManager::dismissSpecifiedLayer: " + (layer ? classNameOf(*layer) : std::string("no layer")) +
        " is not presented");
}

void ScreenStack::remove(size_t index, HostObserver* observer) {
    // This reference keeps the layer alive through the report and the removal, even if the scene
    // held the last other one. Callers prune first, so the lock yields a layer.
    std::shared_ptr<Node> layer = entries_[index].layer.lock();
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(index));
    if (observer) observer->onDismiss(classNameOf(*layer));
    layer->removeFromParent();
}

// Being const, it skips stale entries instead of erasing them; they stay in the list until the
// next present or dismiss.
std::vector<Node*> ScreenStack::layers() const {
    Node* scene = Director::getInstance()->getRunningScene();
    std::vector<Node*> out;
    for (const auto& e : entries_)
        if (auto layer = e.layer.lock(); layer && scene && layer->getParent() == scene)
            out.push_back(layer.get());
    return out;
}

bool ScreenStack::flagOf(const Node* layer) const {
    for (const auto& e : entries_)
        if (e.layer.lock().get() == layer) return e.flag;
    return false;
}

}  // namespace host
