#pragma once
#include <initializer_list>

#include "app/UI/BaseComponent/NodeArray.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The strip of page tabs of the social popups: the tabs stand `step` apart from `firstX`, the
// chosen one 20 further right and every later one 40; the chosen tab shows the raised picture and
// a white outlined caption, the others the flat picture and a blue caption.
struct TabStrip {
    static constexpr double kChosenShift = 20;

    double firstX;
    double step;

    void layout(const NodeArray<host::Button>& tabs, const NodeArray<host::Text>& captions,
                const NodeArray<host::Sprite>& pictures, std::initializer_list<int> tags, int chosen) const;
};

}  // namespace harbor
