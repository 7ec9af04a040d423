#pragma once
#include <memory>
#include <string>

#include "app/UI/BaseComponent/baseLayer.h"

namespace harbor {

// The arrows of the merge graph that join `Count` old buildings into the new one: a drawing of
// its own layout around the origin, which stands on the row's centre line. It lets touches
// through.
template <int Count>
class ArrowFlowLayer : public baseLayer {
  public:
    static inline ResourceFilename<ArrowFlowLayer> RESOURCE_FILENAME{"ArrowFlow" + std::to_string(Count) +
                                                                     "Layer.csb"};
    static std::shared_ptr<ArrowFlowLayer> create() { return createView<ArrowFlowLayer>(); }

    void onCreate() override {
        baseLayer::onCreate();
        setEnableTouch(false);
    }
};

using ArrowFlow1Layer = ArrowFlowLayer<1>;
using ArrowFlow2Layer = ArrowFlowLayer<2>;
using ArrowFlow3Layer = ArrowFlowLayer<3>;
using ArrowFlow4Layer = ArrowFlowLayer<4>;
using ArrowFlow5Layer = ArrowFlowLayer<5>;

// The arrows for `count` merged buildings, 1 to K_PRE_BUILDING_MAX.
std::shared_ptr<baseLayer> createArrowFlowLayer(int count);

}  // namespace harbor
