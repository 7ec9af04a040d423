#pragma once
#include "host/actions/Show.h"

namespace host {

// Hides the node.
class Hide : public Show {
  public:
    static std::shared_ptr<Hide> create() { return std::shared_ptr<Hide>(new Hide()); }

  private:
    Hide() : Show(false) {}
};

}  // namespace host
