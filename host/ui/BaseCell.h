#pragma once
#include <memory>

#include "host/scene/Node.h"

namespace host {

// The host's base of list cells: a plain node that takes no touch itself.
class BaseCell : public Node {
  public:
    static std::shared_ptr<BaseCell> create() { return std::make_shared<BaseCell>(); }
    const char* kind() const override { return "Cell"; }
};

}  // namespace host
