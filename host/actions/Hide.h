#pragma once
#include "host/actions/Show.h"

namespace host {

// Hides the node.
class Hide : public Show {
  public:
    static std::shared_ptr<Hide> create() { return makeAction<Hide>(); }

  protected:
    Hide() : Show(false) {}
};

}  // namespace host
