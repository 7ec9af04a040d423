#pragma once
#include <string>

namespace host {
class Node;
}

namespace harbor {

// How an item's quality (1 to 7) is drawn on the item and slot cells.

// The frame picture of a quality: "daojudi_0_%d.png" of quality - 1.
std::string qualityFrameName(int quality);
// Puts `quality` stars into `row`, 25 points apart from x = 0, and centres the row on
// `layoutX`, the x the row node has in its layout. The row is emptied first.
void showQualityStars(host::Node& row, double layoutX, int quality);

}  // namespace harbor
