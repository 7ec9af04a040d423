/*
 * Fixes FadeTo's end value at 0; the start is the node's opacity when the action starts.
 */
#pragma once
#include "host/actions/FadeTo.h"

namespace host {

// Fades to fully transparent.
class FadeOut : public FadeTo {
  public:
    static std::shared_ptr<FadeOut> create(double duration) {
        return makeAction<FadeOut>(duration);
    }

  protected:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

}  // namespace host
