#pragma once
#include "host/actions/ScaleTo.h"

namespace host {

// Multiplies the node's scale, per axis, from its scale when the action starts.
class ScaleBy : public ScaleTo {
  public:
    static std::shared_ptr<ScaleBy> create(double duration, double factor) {
        return create(duration, factor, factor);
    }
    static std::shared_ptr<ScaleBy> create(double duration, double factorX, double factorY);
    void startWithTarget(Node* target) override;

  protected:
    ScaleBy(double duration, double x, double y) : ScaleTo(duration, x, y) {}
};

}  // namespace host
