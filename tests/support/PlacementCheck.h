#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/scene/Node.h"

namespace testing_world {

// Where the texts of a shown screen stand, as the player sees them.
//
//     std::vector<std::string> problems = placementProblems(*shownRoot, rules);
//     EXPECT_TRUE(problems.empty());
//
// Every screen is run through it by the table of tests/app/PlacementTest.cpp: a new screen adds
// a row to `kScreens` there (its name and how the test world shows it) and, where its texts
// stand on another panel than its `_bgImg` or cross one on purpose, entries to `kRules`.
//
// The check walks the visible nodes under the root in drawing order (the root must be part of the
// running scene) and measures every text (labels, text widgets, button titles, input texts and
// placeholders) by the host's text metric (docs/text-metric.md): the box its lines fill, not its
// node's size. A text counts where it can be seen: cut to its clipping ancestors, left out where
// it is fully transparent or fully under an opaque panel drawn after it. Where two texts meet
// under an opaque panel or the backdrop of a screen above the lower one (a layout filled with a
// colour), they do not overlap.
//
// Panels: a text belongs to the `_bgImg` of its screen (its nearest `host::BaseLayer` ancestor
// whose own nodes hold one, nodes of screens nested in it not counted), or to the panel its rules
// name for it; its home is the screen of that panel (else its own screen). Every drawn `_bgImg`,
// every `_blueBgImg` (the frames inside a panel) and every panel a rule names count as panels;
// a panel's displayed opacity tells whether it is see-through.
enum class PlacementFault {
    OutsideDesignArea,  // the text leaves the 750 x 1334 design area
    OffPanel,           // it crosses the border of its panel, or of a frame of its home drawn beneath it
    CutOff,             // a clipping ancestor cuts it where no scrolling can bring it into view
    Overlap,            // two texts overlap where both can be seen
    OverPanel,          // a text is drawn over the panel of a screen its home holds
    ShowsThrough,       // a text shows through a see-through panel of a screen around its home
};

// A fault a screen has on purpose. `text` and `other` name the text and the other text or panel
// of the fault, each by its own name or by the name of a node that holds it; `other` "" stands
// for any.
struct PlacementException {
    PlacementFault fault;
    std::string text;
    std::string other;
    std::string reason;  // why the screen places it so
};

struct PlacementRules {
    // Texts whose panel is not their screen's `_bgImg`: {key, panel}. The key is the name of the
    // text or of a node that holds it, optionally after the names of nodes that hold that one,
    // joined by "/" ("ResourceDetailLayer/_titleText"). On the text's way up, the nearest node a
    // key matches decides, by the first of its entries whose panel the text's screen holds: the
    // node of that name found from the matched node upward within the screen. A panel "" means
    // the text stands on no panel. Entries whose panel is not found are passed over.
    std::vector<std::pair<std::string, std::string>> panels;
    std::vector<PlacementException> exceptions;
};

// The placement faults of the shown screen under `root`, one readable line each, naming the
// nodes by their paths of names from the root; empty when the screen passes.
std::vector<std::string> placementProblems(const host::Node& root, const PlacementRules& rules = {});

}  // namespace testing_world
