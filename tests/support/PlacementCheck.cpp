/*
 * Finds texts of a shown screen that are cut off, leave their panel or the design area, or run
 * into each other. It has the director draw into DrawnNodes to learn the order and opacity of what
 * is drawn, works out the rectangle the lines of a text fill, and picks the panel the text belongs
 * to. Rectangles are compared in world space. Check::run depends on its order of steps: panels and
 * texts are gathered first, then hidden texts are dropped, and the comparisons follow. Placement
 * faults go through report, which leaves out those the rules except.
 */
#include "support/PlacementCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "host/render/Bounds.h"
#include "host/scene/Director.h"
#include "host/scene/Label.h"
#include "host/scene/Renderer.h"
#include "host/scene/Sprite.h"
#include "host/scene/TextMetrics.h"
#include "host/ui/BaseLayer.h"
#include "host/ui/Button.h"
#include "host/ui/ClipArea.h"
#include "host/ui/EditBox.h"
#include "host/ui/Layout.h"
#include "host/ui/PictureWidget.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"

namespace testing_world {

namespace {

using host::Node;
using host::Rect;

// Texts that merely touch, or meet within rounding, do not collide.
constexpr double kSlack = 0.5;

// The nodes the director draws, in drawing order, with their displayed opacity.
class DrawnNodes : public host::Renderer {
  public:
    // A higher order means drawn later, hence on top.
    struct Drawn {
        size_t order;
        uint8_t opacity;
    };
    void drawNode(const Node& node, const host::AffineTransform&, uint8_t opacity) override {
        // The map's size before the insertion is the node's index in list_, 0 for the first.
        // keptApart uses order to index inOrder(), so the two containers must grow together.
        drawn_.emplace(&node, Drawn{drawn_.size(), opacity});
        list_.push_back(&node);
    }
    const Drawn* find(const Node* node) const {
        auto it = drawn_.find(node);
        return it == drawn_.end() ? nullptr : &it->second;
    }
    const std::vector<const Node*>& inOrder() const { return list_; }

  private:
    std::map<const Node*, Drawn> drawn_;
    std::vector<const Node*> list_;
};

// What a text shows and how its lines sit in their box, in the node's space.
struct TextShape {
    std::string text;
    std::vector<std::string> lines;
    double fontSize = 0;
    double lineHeight = 0;
    Rect box;
    host::TextHAlignment across = host::TextHAlignment::Left;
    host::TextVAlignment down = host::TextVAlignment::Top;
};

// One star per character as TextMetrics counts them, not per byte, so that the width measured is
// that of the stars.
std::string masked(const std::string& text) {
    return std::string(host::TextMetrics::characterCount(text), '*');
}

// An input shows one line, centred from top to bottom: its text, or the placeholder in the
// placeholder's size when the text is empty. The indent comes off the left side only: width 200
// with indent 5 gives a box from 5 to 200. lineHeight stays 0, which makes inkOf take the default
// for the font size.
std::optional<TextShape> inputShape(const std::string& text, const std::string& placeholder, double fontSize,
                                    double placeholderSize, const host::Size& size, double indent) {
    TextShape s;
    s.text = text.empty() ? placeholder : text;
    s.fontSize = text.empty() ? placeholderSize : fontSize;
    s.lines = {s.text};
    s.box = Rect(indent, 0, std::max(0.0, size.width - indent), size.height);
    s.down = host::TextVAlignment::Center;
    return s;
}

// The text a node shows as the renderer draws it, or none.
std::optional<TextShape> shapeOf(const Node& node) {
    TextShape s;
    const host::Size& size = node.getContentSize();
    if (const auto* label = dynamic_cast<const host::Label*>(&node)) {
        s.text = label->getString();
        s.lines = label->getLines();
        s.fontSize = label->getFontSize();
        s.lineHeight = label->getLineHeight();
        s.box = Rect(0, 0, size.width, size.height);
        s.across = label->getAlignment();
    } else if (const auto* text = dynamic_cast<const host::Text*>(&node)) {
        s.text = text->getString();
        s.lines = text->getLines();
        s.fontSize = text->getFontSize();
        s.box = Rect(0, 0, size.width, size.height);
        s.across = text->getTextHorizontalAlignment();
        s.down = text->getTextVerticalAlignment();
    } else if (const auto* button = dynamic_cast<const host::Button*>(&node)) {
        s.text = button->getTitleText();
        s.fontSize = button->getTitleFontSize();
        s.lines = host::TextMetrics::wrap(s.text, s.fontSize, 0);
        host::Size title = button->getTitleSize();
        // The title's box is centred in the button: a title 80 wide in a button 200 wide starts at
        // x = 60.
        s.box = Rect((size.width - title.width) / 2, (size.height - title.height) / 2, title.width, title.height);
        s.across = host::TextHAlignment::Center;
    } else if (const auto* field = dynamic_cast<const host::TextField*>(&node)) {
        // Masking an empty string leaves it empty, so a password field without input still shows
        // its placeholder.
        std::string shown = field->isPasswordEnabled() ? masked(field->getString()) : field->getString();
        return inputShape(shown, field->getPlaceHolder(), field->getFontSize(), field->getFontSize(), size, 0);
    } else if (const auto* box = dynamic_cast<const host::EditBox*>(&node)) {
        return inputShape(box->getShownText(), box->getPlaceHolder(), box->getFontSize(),
                          box->getPlaceholderFontSize(), size, host::EditBox::TEXT_INDENT);
    } else {
        return std::nullopt;
    }
    return s;
}

// The box the lines fill, in the node's space; empty for a text that shows nothing.
std::optional<Rect> inkOf(const TextShape& s) {
    // Written as a negation so that a NaN font size is turned away too.
    if (s.text.empty() || !(s.fontSize > 0)) return std::nullopt;
    const double lh = s.lineHeight > 0 ? s.lineHeight : host::TextMetrics::defaultLineHeight(s.fontSize);
    const double total = lh * static_cast<double>(s.lines.size());
    // The upper edge of the first line, with y growing upward. Two lines of height 20 centred in a
    // box from 0 to 100 give (100 + 40) / 2 = 70, so they fill 70 down to 30. Lines taller than
    // their box in total stick out of it, and that is what the later checks must see.
    const double top = s.down == host::TextVAlignment::Top      ? s.box.getMaxY()
                       : s.down == host::TextVAlignment::Center ? s.box.getMinY() + (s.box.size.height + total) / 2
                                                                 : s.box.getMinY() + total;
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < s.lines.size(); ++i) {
        double width = host::TextMetrics::lineWidth(s.lines[i], s.fontSize);
        // An empty line adds no ink but keeps its place, since the rows below are counted by i.
        if (width <= 0) continue;
        double x = s.across == host::TextHAlignment::Left     ? s.box.getMinX()
                   : s.across == host::TextHAlignment::Center ? s.box.getMinX() + (s.box.size.width - width) / 2
                                                               : s.box.getMaxX() - width;
        x0 = std::min(x0, x), x1 = std::max(x1, x + width);
        y1 = std::max(y1, top - lh * static_cast<double>(i));
        y0 = std::min(y0, top - lh * static_cast<double>(i + 1));
    }
    // No line had any width, so the bounds still hold their infinite start values.
    if (x1 < x0) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect worldRect(const Node& node, const Rect& local) {
    return host::transformedBounds(local, node.getNodeToWorldTransform());
}
Rect worldRect(const Node& node) {
    const host::Size& s = node.getContentSize();
    return worldRect(node, Rect(0, 0, s.width, s.height));
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    double x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    double y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // The shared part must be wider and higher than the slack: spans 0 to 100 and 99.6 to 200
    // share 0.4 and count as apart.
    if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
// The inner rectangle may stick out by up to kSlack on each side.
bool within(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// The part of a world rectangle that the clipping ancestors of `node` let through.
std::optional<Rect> seenPart(const Node& node, Rect rect) {
    // Starts at the parent, as a node's own clip applies to its children and not to itself. The
    // cuts add up: a span of 0 to 300 clipped to 0 to 200 and then to 50 to 400 leaves 50 to 200.
    // A remainder no thicker than kSlack counts as not seen.
    for (const Node* p = node.getParent(); p; p = p->getParent()) {
        std::optional<Rect> clip = host::clipAreaOf(*p);
        if (!clip) continue;
        std::optional<Rect> cut = intersection(rect, worldRect(*p, *clip));
        if (!cut) return std::nullopt;
        rect = *cut;
    }
    return rect;
}

// Where a clipping node lets a child be brought into view: its clip, or along the axes it
// scrolls its inner container.
Rect reachOf(const Node& clipper, const Rect& clip) {
    Rect reach = worldRect(clipper, clip);
    const auto* scroll = dynamic_cast<const host::ScrollView*>(&clipper);
    if (!scroll) return reach;
    using D = host::ScrollView::Direction;
    const Rect inner = worldRect(*scroll->getInnerContainer());
    const D d = scroll->getDirection();
    // Only the scrolled axis is widened. In a vertical list a row far below the clip can be
    // scrolled into view, while a text too wide for the list stays cut off.
    if (d == D::Horizontal || d == D::Both) reach.origin.x = inner.getMinX(), reach.size.width = inner.size.width;
    if (d == D::Vertical || d == D::Both) reach.origin.y = inner.getMinY(), reach.size.height = inner.size.height;
    return reach;
}

// A node counts as under itself, which lets the root pass this test.
bool isUnder(const Node* node, const Node* ancestor) {
    for (const Node* p = node; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

// The nearest BaseLayer from the node upward, the node itself included; null when there is none.
const Node* screenOf(const Node& node) {
    for (const Node* p = &node; p; p = p->getParent())
        if (dynamic_cast<const host::BaseLayer*>(p)) return p;
    return nullptr;
}

// The first node named `name` among the nodes of `screen` itself, the nodes of screens it holds
// left out.
const Node* ownNodeNamed(const Node& screen, const std::string& name) {
    for (const auto& child : screen.getChildren()) {
        // The name is tested before the kind of node, so a held screen can be the match itself
        // although its contents are not searched.
        if (child->getName() == name) return child.get();
        if (dynamic_cast<const host::BaseLayer*>(child.get())) continue;
        if (const Node* found = ownNodeNamed(*child, name)) return found;
    }
    return nullptr;
}

// The node itself or a holder of it, up to the root, bears `name`.
bool bears(const Node& node, const Node& root, const std::string& name) {
    // Names above the root do not count, so a rule cannot match through what the screen happens to
    // be placed in.
    for (const Node* p = &node; p; p = p->getParent()) {
        if (p->getName() == name) return true;
        if (p == &root) break;
    }
    return false;
}

// A rule's key: a name, or names joined by "/" of which the last is the node's and the others,
// in that order, are the names of nodes that hold it.
bool matchesKey(const Node& node, const std::string& key) {
    // For "a/b/c" the node must be named "c"; the loop then looks for "b" and after it "a".
    // Without a slash cut is npos and the name alone decides.
    size_t cut = key.rfind('/');
    if (key.compare(cut == std::string::npos ? 0 : cut + 1, std::string::npos, node.getName()) != 0) return false;
    const Node* p = node.getParent();
    while (cut != std::string::npos && cut > 0) {
        size_t from = key.rfind('/', cut - 1);
        std::string holder = key.substr(from == std::string::npos ? 0 : from + 1,
                                        cut - (from == std::string::npos ? 0 : from + 1));
        while (p && p->getName() != holder) p = p->getParent();
        if (!p) return false;
        p = p->getParent();
        // npos after the first name of the key, which ends the loop.
        cut = from;
    }
    return true;
}

// Names from the root down to the node, unnamed ones left out. A tag is added when it is neither 0
// nor INVALID_TAG and the node is not the root, as in "popup/row#3/title", to tell repeated rows
// apart.
std::string pathOf(const Node& node, const Node& root) {
    std::vector<std::string> names;
    for (const Node* p = &node; p; p = p->getParent()) {
        if (!p->getName().empty())
            names.push_back(p->getName() + (p->getTag() != Node::INVALID_TAG && p != &root && p->getTag() != 0
                                                ? "#" + std::to_string(p->getTag())
                                                : ""));
        if (p == &root) break;
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out.empty() ? std::string("(unnamed ") + node.kind() + ")" : out;
}

std::string describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)-(%.1f, %.1f)", r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY());
    return buf;
}

// The picture a node shows, "" for none.
const char* const kSeeThrough = "empty.png";  // the picture of touch catchers
std::string pictureOf(const Node& node) {
    if (const auto* sprite = dynamic_cast<const host::Sprite*>(&node)) {
        // A sprite without its picture gives "", so it is not taken for something that hides a
        // text.
        if (sprite->isPictureMissing()) return "";
        return sprite->getSpriteFrameName().empty() ? sprite->getTextureFile() : sprite->getSpriteFrameName();
    }
    if (const auto* button = dynamic_cast<const host::Button*>(&node)) return button->getShownImage();
    if (const auto* picture = dynamic_cast<const host::PictureWidget*>(&node)) return picture->getImage();
    return "";
}

// A drawn node that texts are measured against. seen is its rectangle in the world after clipping,
// and order comes from DrawnNodes, as in ShownText, so the two can be compared.
struct Panel {
    const Node* node;
    size_t order;
    bool seeThrough;
    Rect seen;
};

struct ShownText {
    const Node* node;
    size_t order;
    std::string text;
    Rect whole;                // where its lines lie, in the world
    std::optional<Rect> seen;  // the part the player can see
    const Panel* panel;
    const Node* home;  // the screen whose panel it stands on, else its own screen
};

// A panel name may carry the tag of the one meant: "_blueBgImg#2".
bool isNamed(const Node& node, const std::string& panel) {
    // Without "#" the tag does not matter; with it both parts must match, so "_blueBgImg#2" asks
    // for that name and tag 2.
    size_t hash = panel.find('#');
    if (hash == std::string::npos) return node.getName() == panel;
    return node.getName() == panel.substr(0, hash) && std::to_string(node.getTag()) == panel.substr(hash + 1);
}
// Searches depth first and leaves the node itself out. Unlike ownNodeNamed it also enters the
// screens held below.
const Node* descendantNamed(const Node& node, const std::string& panel) {
    for (const auto& child : node.getChildren()) {
        if (isNamed(*child, panel)) return child.get();
        if (const Node* found = descendantNamed(*child, panel)) return found;
    }
    return nullptr;
}

class Check {
  public:
    Check(const Node& root, const PlacementRules& rules) : root_(root), rules_(rules) {
        // The scene is drawn once, here, and the order and opacity of that drawing serve the whole
        // run.
        host::Director::getInstance()->drawScene(drawn_);
    }

    std::vector<std::string> run() {
        // An undrawn screen would yield no texts and so an empty list, which reads as a pass;
        // hence a line of its own.
        if (!drawn_.find(&root_)) return {pathOf(root_, root_) + " is not drawn: the check needs a shown screen"};
        // These two are registered even when no text belongs to them, because checkPanels and the
        // hiding tests go through panels_.
        for (const Node* node : drawn_.inOrder())
            if (isUnder(node, &root_) && (node->getName() == "_bgImg" || node->getName() == "_blueBgImg"))
                panelAt(node);
        collectTexts();
        // Must wait until collectTexts is done, since panelOf adds further panels up to the last
        // text. Clearing seen takes a hidden text out of the checks that follow, except checkCuts.
        for (ShownText& t : texts_)
            if (t.seen && hiddenUnderPanel(t)) t.seen.reset();
        for (const ShownText& t : texts_) {
            // Comes before the test of seen, because a text that its clip removes entirely has no
            // seen part and is still a fault.
            checkCuts(t);
            if (!t.seen) continue;
            if (!within(*t.seen, Rect(0, 0, 750, 1334)))
                report(PlacementFault::OutsideDesignArea, t, nullptr, "lies outside the 750 x 1334 design area");
            checkPanels(t);
        }
        checkOverlaps();
        return lines_;
    }

  private:
    void collectTexts() {
        for (const Node* node : drawn_.inOrder()) {
            if (!isUnder(node, &root_)) continue;
            const DrawnNodes::Drawn* d = drawn_.find(node);
            // Fully transparent texts cannot be seen and so cannot collide.
            if (d->opacity == 0) continue;
            std::optional<TextShape> shape = shapeOf(*node);
            if (!shape) continue;
            std::optional<Rect> ink = inkOf(*shape);
            if (!ink) continue;
            Rect whole = worldRect(*node, *ink);
            const Panel* panel = panelOf(*node);
            // A screen without a `_bgImg` may borrow that of the screen around it; its texts then
            // count as texts of that outer screen in checkPanels.
            const Node* home = panel ? screenOf(*panel->node) : screenOf(*node);
            texts_.push_back({node, d->order, shape->text, whole, seenPart(*node, whole), panel, home});
        }
    }

    // The nearest rule on the text's way up whose panel its screen holds, else its screen's
    // `_bgImg`, else the `_bgImg` of a screen around it.
    const Panel* panelOf(const Node& text) {
        const Node* screen = screenOf(text);
        for (const Node* p = &text; p; p = p->getParent()) {
            for (const auto& [holder, panel] : rules_.panels) {
                if (!matchesKey(*p, holder)) continue;
                // An empty panel name frees the text from having a panel and ends the search, the
                // `_bgImg` fallback included.
                if (panel.empty()) return nullptr;
                // When the rule's panel is not found, the search goes on with the next rule. A
                // panel found but not visible settles the matter with null.
                if (const Node* found = panelNear(*p, panel, screen)) return panelAt(found);
            }
            if (p == &root_) break;
        }
        // Steps from the text's screen outward to the screens that hold it, and stops at the first
        // one that is not under the root.
        for (const Node* s = screen; s && isUnder(s, &root_); s = s->getParent() ? screenOf(*s->getParent()) : nullptr)
            if (const Node* own = ownNodeNamed(*s, "_bgImg")) return panelAt(own);
        return nullptr;
    }
    // The first node named `panel` from `holder` upward, within the screen.
    const Node* panelNear(const Node& holder, const std::string& panel, const Node* screen) const {
        // Widens the search one holder at a time, so of two panels with the same name in sibling
        // rows the one in the text's own row is found first.
        for (const Node* p = &holder; p; p = p->getParent()) {
            if (isNamed(*p, panel)) return p;
            if (const Node* found = descendantNamed(*p, panel)) return found;
            // Tested after the search, so the screen and the root are still searched themselves.
            if (p == screen || p == &root_) break;
        }
        return nullptr;
    }
    // The panel of a drawn node, made on first use; none for a node the player cannot see.
    const Panel* panelAt(const Node* node) {
        if (auto it = panels_.find(node); it != panels_.end()) return &it->second;
        const DrawnNodes::Drawn* d = drawn_.find(node);
        if (!d || !isUnder(node, &root_)) return nullptr;
        std::optional<Rect> seen = seenPart(*node, worldRect(*node));
        // Nothing is stored for a panel clipped away, so entries of panels_ have a visible part.
        if (!seen) return nullptr;
        // Any displayed opacity below 255 makes a panel see-through, and it then hides nothing.
        return &panels_.emplace(node, Panel{node, d->order, d->opacity < 255, *seen}).first->second;
    }

    // Fully under an opaque panel drawn after it that is not its own.
    bool hiddenUnderPanel(const ShownText& t) const {
        // Reads *t.seen, so the caller must have checked it. The text's own panel is left out
        // here.
        for (const auto& [node, panel] : panels_)
            if (&panel != t.panel && panel.order > t.order && !panel.seeThrough && within(*t.seen, panel.seen))
                return true;
        return false;
    }

    void checkCuts(const ShownText& t) {
        for (const Node* p = t.node->getParent(); p; p = p->getParent()) {
            std::optional<Rect> clip = host::clipAreaOf(*p);
            // Compares the whole text, not its seen part, with each clipping ancestor in turn. A
            // row scrolled out of view passes as long as its inner container holds it along the
            // scrolled axis.
            if (clip && !within(t.whole, reachOf(*p, *clip)))
                report(PlacementFault::CutOff, t, p,
                       "is cut off by the edge of " + name(*p) + " " + describe(worldRect(*p, *clip)));
        }
    }

    // Its own panel holds it; a frame of the same screen beneath it holds it whole or not at all;
    // it keeps off the panels of the screens it holds and shows through none around it.
    void checkPanels(const ShownText& t) {
        // Any real overlap with the panel gives "crosses the border of"; none, or one within
        // kSlack, gives "lies off".
        if (t.panel && !within(*t.seen, t.panel->seen))
            report(PlacementFault::OffPanel, t, t.panel->node,
                   std::string(intersection(*t.seen, t.panel->seen) ? "crosses the border of" : "lies off") +
                       " its panel " + name(*t.panel->node) + " " + describe(t.panel->seen));
        // The map is sorted by node address, so the sequence of lines about several panels is not
        // fixed from run to run.
        for (const auto& [node, panel] : panels_) {
            if (&panel == t.panel || !intersection(*t.seen, panel.seen)) continue;
            const Node* theirs = screenOf(*node);
            if (!t.home || !theirs) continue;
            if (theirs == t.home) {
                // A panel drawn later is left out here: this branch is about frames that lie
                // beneath the text.
                if (panel.order < t.order && !within(*t.seen, panel.seen))
                    report(PlacementFault::OffPanel, t, node,
                           "crosses the border of " + name(*node) + " " + describe(panel.seen));
            } else if (panel.order < t.order && isUnder(theirs, t.home)) {
                // The panel belongs to a screen inside the text's own, yet the text is drawn on
                // top of it.
                report(PlacementFault::OverPanel, t, node,
                       "is drawn over the panel " + name(*node) + " of a screen it holds");
            } else if (panel.order > t.order && panel.seeThrough && isUnder(t.home, theirs)) {
                // The reverse nesting: the text's screen lies inside the panel's, and the panel is
                // drawn later without being opaque.
                report(PlacementFault::ShowsThrough, t, node, "shows through the see-through panel " + name(*node));
            }
        }
    }

    void checkOverlaps() {
        for (size_t i = 0; i < texts_.size(); ++i)
            for (size_t j = i + 1; j < texts_.size(); ++j) {
                // texts_ was filled in drawing order, so i < j is enough to know which is lower. A
                // pair gives at most one line, told from the lower text, so an exception for it
                // must name the lower one as text and the upper one as other.
                const ShownText &a = texts_[i], &b = texts_[j];  // a is drawn first
                if (!a.seen || !b.seen) continue;
                std::optional<Rect> both = intersection(*a.seen, *b.seen);
                if (!both || keptApart(a, b, *both)) continue;
                report(PlacementFault::Overlap, a, b.node, "overlaps " + quoted(b) + " " + describe(*both));
            }
    }
    // Where they meet, the lower one is hidden by an opaque panel or picture drawn between them,
    // or dimmed behind the backdrop of a screen above it (a layout filled with a colour).
    bool keptApart(const ShownText& lower, const ShownText& upper, const Rect& where) const {
        // Leaves out only the lower text's panel; the upper one's own may do the hiding. With a
        // text at order 5, a popup's opaque panel at 9 and its title at 12, the two texts are kept
        // apart.
        for (const auto& [node, panel] : panels_)
            if (&panel != lower.panel && panel.order > lower.order && panel.order < upper.order &&
                !panel.seeThrough && within(where, panel.seen))
                return true;
        const auto& order = drawn_.inOrder();
        // Looks at the nodes drawn strictly between the two texts, for covers that are not in
        // panels_.
        for (size_t k = lower.order + 1; k < upper.order; ++k) {
            if (!coversWhatLiesBeneath(*order[k])) continue;
            std::optional<Rect> seen = seenPart(*order[k], worldRect(*order[k]));
            // One node must cover the whole meeting area; two that cover half each do not count.
            if (seen && within(where, *seen)) return true;
        }
        return false;
    }
    bool coversWhatLiesBeneath(const Node& node) const {
        // A layout with a background colour counts whatever its opacity, since a backdrop that
        // dims is enough to set the upper text off. A picture must be fully opaque and must not be
        // kSeeThrough.
        if (const auto* layout = dynamic_cast<const host::Layout*>(&node))
            if (layout->getBackGroundColorType() != host::Layout::BackGroundColorType::None) return true;
        // The node must come from inOrder(), otherwise find returns null here.
        if (drawn_.find(&node)->opacity < 255) return false;
        return !pictureOf(node).empty() && pictureOf(node) != kSeeThrough;
    }

    std::string name(const Node& node) const { return pathOf(node, root_); }
    std::string quoted(const ShownText& t) const { return name(*t.node) + " \"" + t.text + "\""; }

    void report(PlacementFault fault, const ShownText& t, const Node* other, const std::string& what) {
        // An exception applies when the fault is the same, the text or a holder of it bears
        // e.text, and e.other is empty or borne by the other node. Faults without another node,
        // such as OutsideDesignArea, match only an empty e.other.
        for (const PlacementException& e : rules_.exceptions)
            if (e.fault == fault && bears(*t.node, root_, e.text) &&
                (e.other.empty() || (other && bears(*other, root_, e.other))))
                return;
        // Gives the whole rectangle when no part of the text is seen, as for one its clip removes
        // entirely.
        lines_.push_back(quoted(t) + " at " + describe(t.seen.value_or(t.whole)) + " " + what);
    }

    const Node& root_;
    const PlacementRules& rules_;
    DrawnNodes drawn_;
    // A std::map keeps its elements in place as others are added, so the Panel pointers in texts_
    // stay valid and comparing addresses tells whether a panel is the text's own. A container that
    // moves its elements would break both.
    std::map<const Node*, Panel> panels_;
    std::vector<ShownText> texts_;
    std::vector<std::string> lines_;
};

}  // namespace

// Check keeps references to both arguments, which is fine as it ends with this statement. An empty
// result means no fault beyond the excepted ones.
std::vector<std::string> placementProblems(const host::Node& root, const PlacementRules& rules) {
    return Check(root, rules).run();
}

}  // namespace testing_world
