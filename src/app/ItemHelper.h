#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"

namespace harbor {

// Item helpers the state managers and the screens share.

// The icon picture of an item; the item must be in the item table.
std::string getItemPic(int itemId);
// Adds delta (fractional or negative allowed) to the bag count, the kind taken from the item table.
void changeItem(int itemId, double delta);
// Redraws the main scene's money and resource bars, then the resource panel when it is open.
void refreshItemUI();
// The first item id of the list, in list order, whose bag count is below the amount; none when
// every entry is covered.
std::optional<int> G_CheckMyItemEnough(const std::vector<ItemPair>& costList);
// The pixel width of the picture of the building on a ground; the ground must have a record.
double getBuildingWidth(int groundIdx);

}  // namespace harbor
