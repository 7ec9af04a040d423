#pragma once
#include <functional>

#include "host/scene/Geometry.h"

namespace host {
class Button;
class ImageView;
class Node;
}  // namespace host

namespace harbor {

class baseLayer;

// The frame every panel popup shares: the centre that pops in, the patterned background inside
// _blueBgImg, the close button and the close by a touch that ends outside the panel _bgImg.
struct PopupFrame {
    // The band above the panel that still counts as inside: its title bar.
    static constexpr double kTitleBand = 90;

    host::Node* touchNode = nullptr;
    host::ImageView* bgImg = nullptr;
    host::ImageView* blueBgImg = nullptr;
    host::Button* closeButton = nullptr;

    // Binds the frame of `popup`'s layout, takes every touch from what lies beneath, and wires
    // the close button (click sound first, unless `closeClicks` is false) and the outside tap (no
    // sound) to `close`. `leftShare` is the share of the panel's width that lies left of its
    // position: 0.5 for a panel positioned by its top centre, 0 for one positioned by its top-left
    // corner.
    static PopupFrame bind(baseLayer& popup, double leftShare, std::function<void()> close,
                           bool closeClicks = true);

    // The panel's rectangle widened by the title band, in the panel's parent space; a panel that
    // was shortened and moved down by `offsetY` has its rectangle moved down with it.
    static host::Rect insideRect(const host::Node& panel, double leftShare, double offsetY = 0);

    // The patterned background inside `image`, of its size.
    static void addBackground(host::ImageView& image);
    // A listener on `touchNode` that claims every touch without swallowing it and calls `close`
    // when one ends outside the panel's rectangle; `offsetY`, when given, is read at that moment.
    static void closeOnOutsideTap(host::Node& touchNode, host::ImageView& panel, double leftShare,
                                  std::function<void()> close, std::function<double()> offsetY = nullptr);
    // The same for a popup whose panel changes with its state: `panel` names it when the touch ends.
    static void closeOnOutsideTap(host::Node& touchNode, std::function<host::ImageView&()> panel,
                                  double leftShare, std::function<void()> close,
                                  std::function<double()> offsetY = nullptr);
};

}  // namespace harbor
