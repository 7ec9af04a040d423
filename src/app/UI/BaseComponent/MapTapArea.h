#pragma once
#include "host/scene/Geometry.h"

namespace host {
class Node;
}

namespace harbor {

class ScrollViewButton;
class ScrollViewButtonParent;

// The invisible tap area of an object on the city map (a ground widget, a car) or of a stage dot:
// a see-through nine-slice button of `size` centred at `position` in `owner`, showing `frame`,
// that lets drags scroll the map and reports its touches to `parentCell`.
ScrollViewButton* addMapTapArea(host::Node* owner, host::Node* container, const host::Size& size,
                                const host::Vec2& position, ScrollViewButtonParent* parentCell,
                                int debugOpacity, const char* frame = "biaoti_di_1.png");

}  // namespace harbor
