#pragma once
#include <string>

namespace host {
class Sprite;
}

namespace harbor {

class BuildBaseSheet;

// Shows the picture "building/" + the building's _pic on `sprite`, scaled to `width` points
// wide. Returns the picture's own width; a picture of no width (missing from the resources) is
// left unscaled.
double showBuildingPicture(host::Sprite& sprite, const BuildBaseSheet& building, double width);
// Shows the icon of an item on `sprite`. An item the table lacks is logged under `owner` and
// leaves the sprite as it was.
void showItemIcon(host::Sprite& sprite, int itemId, const char* owner);

}  // namespace harbor
