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
    // A walk of the tree over plain pointers holds the pool instead: while one is open nothing
    // is dropped, also when an entry opened and closed inside the walk was the outermost one.
    enum class Mark { Entry, Walk };
    template <Mark kind>
    class Scope {
      public:
        Scope() { getInstance()->open(kind); }
        ~Scope() { getInstance()->close(kind); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
    using Guard = Scope<Mark::Entry>;
    using Hold = Scope<Mark::Walk>;

  private:
    ReleasePool() = default;
    void open(Mark kind);
    void close(Mark kind);
    std::vector<std::shared_ptr<Node>> kept_;
    int depth_ = 0;
    int holds_ = 0;
};

}  // namespace host
