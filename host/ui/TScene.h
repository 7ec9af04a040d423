#pragma once
#include <memory>

#include "host/scene/Node.h"

namespace host {

// The scene object that holds the main scene: the root of the running tree, as large as the
// design area.
class TScene : public Node {
  public:
    static std::shared_ptr<TScene> create();
    TScene();
    const char* kind() const override { return "Scene"; }
};

}  // namespace host
