#pragma once
#include "host/actions/FiniteTimeAction.h"

namespace host {

// Removes the node from its parent, with cleanup.
class RemoveSelf : public FiniteTimeAction {
  public:
    static std::shared_ptr<RemoveSelf> create() { return makeAction<RemoveSelf>(); }
    void update(double) override;

  protected:
    RemoveSelf() : FiniteTimeAction(0) {}
};

}  // namespace host
