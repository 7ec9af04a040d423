#pragma once
#include "host/actions/Sequence.h"

namespace host {

// Runs an action `times` times in a row, restarting it each round (a relative action goes on from
// where the last round ended): a sequence of the same action.
class Repeat : public Sequence {
  public:
    static std::shared_ptr<Repeat> create(std::shared_ptr<FiniteTimeAction> action, int times);

  protected:
    Repeat(std::shared_ptr<FiniteTimeAction> action, int times);
};

}  // namespace host
