#pragma once
#include <memory>
#include <vector>

namespace host {

class Node;

// Keeps removed nodes alive until the host entry that removed them returns.
//
// A screen may close itself inside its own handler: the handler runs on the node that the removal
// would free. So a node taken out of the tree is never freed on the spot: its parent's reference
// moves here and is dropped when the outermost Guard closes. Every host entry that runs system
// code opens a Guard (the frame, message delivery, touches, scenario steps); guards nest, and only
// the outermost one drains. Outside any entry the pool holds removed nodes until the next entry
// ends or drain() is called.
class ReleasePool {
  public:
    static ReleasePool* getInstance();

    void keep(std::shared_ptr<Node> node);
    // Drops every kept node; nodes freed by that may hand in more, which are dropped too. Does
    // nothing while a walk holds the pool.
    void drain();
    size_t size() const { return kept_.size(); }
    bool isInsideEntry() const { return depth_ > 0; }

    // Marks a host entry: nodes removed while one is open live until the outermost one closes.
    class Guard {
      public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

    // Marks a walk of the tree over plain pointers: while one is open nothing is dropped, also
    // when an entry opened and closed inside the walk was the outermost one.
    class Hold {
      public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

  private:
    ReleasePool() = default;
    std::vector<std::shared_ptr<Node>> kept_;
    int depth_ = 0;
    int holds_ = 0;
};

}  // namespace host
