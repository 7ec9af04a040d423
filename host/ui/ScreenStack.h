#pragma once
#include <memory>
#include <vector>

namespace host {

class Node;
class HostObserver;

// The layers presented above the running scene, bottom to top. Each is a child of the running
// scene at PRESENTED_Z, so the latest lies above every earlier one and above the scene's own
// children. A layer taken out by other means, or left behind by a scene change, drops out.
class ScreenStack {
  public:
    static constexpr int PRESENTED_Z = 10000;

    // Reports go to `observer` (nullptr for none) before the layer enters or leaves.
    void present(std::shared_ptr<Node> layer, bool flag, HostObserver* observer);
    void dismissTop(HostObserver* observer);
    void dismiss(const Node* layer, HostObserver* observer);

    // Bottom to top.
    std::vector<Node*> layers() const;
    // The flag a presented layer was shown with; false for one not presented.
    bool flagOf(const Node* layer) const;

  private:
    struct Entry {
        std::weak_ptr<Node> layer;
        bool flag = false;
    };
    void prune();
    void remove(size_t index, HostObserver* observer);

    std::vector<Entry> entries_;
};

}  // namespace host
