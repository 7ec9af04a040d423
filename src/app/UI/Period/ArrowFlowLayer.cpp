/*
 * Turns a count known at run time into the arrow layer whose count is a template argument fixed at
 * compile time.
 */
#include "app/UI/Period/ArrowFlowLayer.h"

#include "app/AssertionFailure.h"

namespace harbor {

std::shared_ptr<baseLayer> createArrowFlowLayer(int count) {
    switch (count) {
        case 1:
            return ArrowFlow1Layer::create();
        case 2:
            return ArrowFlow2Layer::create();
        case 3:
            return ArrowFlow3Layer::create();
        case 4:
            return ArrowFlow4Layer::create();
        case 5:
            return ArrowFlow5Layer::create();
    }
    // A count of 0 also ends here, so callers leave out rows that merge nothing.
    HARBOR_ASSERT(false, "createArrowFlowLayer() - no arrows for " + std::to_string(count) + " buildings");
    return nullptr;
}

}  // namespace harbor
