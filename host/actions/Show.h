/*
 * Declares an action without length that sets a node's visibility when updated.
 */
#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Makes the node visible.
class Show : public FiniteTimeAction {
  public:
    static std::shared_ptr<Show> create() { return makeAction<Show>(true); }
    void update(double) override;

  protected:
    // With duration 0, a Sequence starts and finishes it within one step.
    explicit Show(bool visible) : FiniteTimeAction(0), visible_(visible) {}

  private:
    bool visible_;
};

}  // namespace host
