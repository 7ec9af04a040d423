#pragma once
#include "host/actions/FadeTo.h"

namespace host {

// Fades to fully opaque.
class FadeIn : public FadeTo {
  public:
    static std::shared_ptr<FadeIn> create(double duration) {
        return std::shared_ptr<FadeIn>(new FadeIn(duration));
    }

  private:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

}  // namespace host
