#pragma once
#include <cstdint>

#include "host/actions/FiniteTimeAction.h"

namespace host {

// Fades the node's own opacity from its value when the action starts to `opacity`; children
// follow when the node cascades its opacity.
class FadeTo : public FiniteTimeAction {
  public:
    static std::shared_ptr<FadeTo> create(double duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

  protected:
    FadeTo(double duration, uint8_t opacity) : FiniteTimeAction(duration), to_(opacity) {}

  private:
    uint8_t to_;
    uint8_t from_ = 255;
};

}  // namespace host
