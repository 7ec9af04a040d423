#pragma once
#include <vector>

#include "host/actions/FiniteTimeAction.h"

namespace host {

// Runs actions side by side from the same start; its duration is the longest of theirs.
class Spawn : public FiniteTimeAction {
  public:
    static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<FiniteTimeAction>> actions);
    template <typename... A>
    static std::shared_ptr<Spawn> create(std::shared_ptr<A>... actions) {
        return create(std::vector<std::shared_ptr<FiniteTimeAction>>{std::move(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

  protected:
    Spawn(std::vector<std::shared_ptr<FiniteTimeAction>> actions, double duration)
        : FiniteTimeAction(duration), actions_(std::move(actions)), finished_(actions_.size(), false) {}

  private:
    std::vector<std::shared_ptr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace host
