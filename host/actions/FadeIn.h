/*
 * Fixes FadeTo's end value at 255; the start is the node's opacity when the action starts.
 */
#pragma once
#include "host/actions/FadeTo.h"

namespace host {

// Fades to fully opaque.
class FadeIn : public FadeTo {
  public:
    static std::shared_ptr<FadeIn> create(double duration) {
        return makeAction<FadeIn>(duration);
    }

  protected:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

}  // namespace host
