#pragma once
#include <vector>

#include "host/actions/FiniteTimeAction.h"

namespace host {

// Runs actions one after another; its duration is the sum of theirs. Each action starts when the
// one before it has ended, reading the node's state then. A step that crosses several boundaries
// finishes every action it passes, in order.
class Sequence : public FiniteTimeAction {
  public:
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <typename... A>
    static std::shared_ptr<Sequence> create(std::shared_ptr<A>... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{std::move(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

  protected:
    // The same action may stand in several places; it restarts at each.
    Sequence(std::vector<std::shared_ptr<FiniteTimeAction>> actions, double duration);

  private:
    // Each action with the time it starts at, side by side for the frame's step.
    struct Part {
        std::shared_ptr<FiniteTimeAction> action;
        double start;
    };
    std::vector<Part> parts_;
    size_t current_ = 0;
    // The current part, kept here: a step between two boundaries then reads nothing of the list.
    FiniteTimeAction* currentAction_ = nullptr;
    double currentStart_ = 0;
    bool currentStarted_ = false;
    void setCurrent(size_t index);
};

}  // namespace host
