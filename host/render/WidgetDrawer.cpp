/*
 * Turns widgets into pictures, fills and text blocks for the canvas and the two painters. The
 * entry point picks a helper by the widget's dynamic type; the helpers resolve picture names,
 * choose between plain and nine-slice drawing, and build text blocks from the widget's style.
 * Coordinates are in the widget's own space, with its box starting at the origin, and the world
 * transform and tint are passed along. Nothing is remembered between calls, and backgrounds are
 * drawn before the text that lies on them.
 */
#include "host/render/WidgetDrawer.h"

#include "host/render/Canvas.h"
#include "host/render/TextPainter.h"
#include "host/render/Tint.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/scene/TextMetrics.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/Layout.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/PictureWidget.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"

namespace host {

namespace {

// One character shown per character typed, as the keyboard hides a password.
std::string masked(const std::string& text) {
    return std::string(TextMetrics::characterCount(text), '*');
}

// The box starts at 0, 0, so the widget's position and anchor must already be contained in the
// transform it is drawn with.
Rect boxOf(const Node& node) {
    const Size& s = node.getContentSize();
    return {0, 0, s.width, s.height};
}
}  // namespace

// Alignment, vertical placement and line height keep TextBlock's defaults (left, top, the metric's
// own height); callers that need others set them on the result.
TextBlock textBlockOf(const TextStyle& style, std::vector<std::string> lines, const Size& box) {
    TextBlock text;
    text.lines = std::move(lines);
    text.fontFile = style.getFontName();
    text.fontSize = style.getFontSize();
    text.box = box;
    text.fill = style.getTextColor();
    text.outline = style.getOutlineColor();
    text.outlineWidth = style.getOutlineSize();
    return text;
}

PictureRef WidgetDrawer::pictureOf(const std::string& name, TextureResType type) {
    // No name gives an empty reference, rather than a lookup of a frame or file without a name.
    if (name.empty()) return {};
    return type == TextureResType::Plist ? PictureRef::ofFrame(name) : PictureRef::ofFile(name);
}

Insets WidgetDrawer::insetsOf(const Rect& capInsets, const Size& original) {
    // An unset rectangle means thirds: a picture of 90 x 60 gets borders of 30 at the left and
    // right and 20 at the top and bottom.
    if (capInsets == Rect()) {
        return {original.width / 3, original.width / 3, original.height / 3, original.height / 3};
    }
    Insets in;
    in.left = capInsets.getMinX();
    in.top = capInsets.getMinY();
    // The far borders are what the middle leaves over: in a picture 100 wide, a middle from 20
    // with width 50 leaves 30 at the right. A middle reaching past the picture gives 0, not a
    // negative border.
    in.right = std::max(0.0, original.width - capInsets.getMaxX());
    in.bottom = std::max(0.0, original.height - capInsets.getMaxY());
    return in;
}

void WidgetDrawer::draw(const Widget& widget, const AffineTransform& toWorld, const Color4B& tint) {
    // The first matching type wins, so a class derived from another one in this list must be
    // tested before its base.
    if (const auto* b = dynamic_cast<const Button*>(&widget)) return drawButton(*b, toWorld, tint);
    if (const auto* t = dynamic_cast<const Text*>(&widget)) return drawText(*t, toWorld, tint);
    if (const auto* bar = dynamic_cast<const LoadingBar*>(&widget)) return drawBar(*bar, toWorld, tint);
    if (const auto* p = dynamic_cast<const PictureWidget*>(&widget)) {
        // Passes the picture's own cap insets on; they matter just when nine-slice is enabled.
        return drawPicture(pictureOf(p->getImage(), p->getTextureType()), p->isScale9Enabled(),
                           p->getCapInsets(), boxOf(*p), toWorld, tint, p->isGray());
    }
    if (const auto* l = dynamic_cast<const Layout*>(&widget)) return drawLayout(*l, toWorld, tint);
    if (const auto* e = dynamic_cast<const EditBox*>(&widget)) return drawEditBox(*e, toWorld, tint);
    if (const auto* f = dynamic_cast<const TextField*>(&widget)) return drawTextField(*f, toWorld, tint);
}

void WidgetDrawer::drawPicture(const PictureRef& picture, bool nineSlice, const Rect& capInsets,
                               const Rect& local, const AffineTransform& toWorld, const Color4B& tint,
                               bool gray) {
    if (!nineSlice) return pictures_.draw(picture, local, toWorld, tint, gray);
    // The borders are measured in the picture's own size, not the widget's, so the size is needed
    // before the insets can be worked out.
    Size original = picture.originalSize();
    pictures_.drawNineSlice(picture, original, insetsOf(capInsets, original), local, toWorld, tint, gray);
}

void WidgetDrawer::drawButton(const Button& button, const AffineTransform& toWorld, const Color4B& tint) {
    const Rect box = boxOf(button);
    // A disabled button without a picture of its own shows the normal one in grey.
    const bool grey = button.isGray() || (!button.isEnabled() && button.getDisabledImage().empty());
    // The pressed and disabled pictures come from where the normal one does.
    drawPicture(pictureOf(button.getShownImage(), button.getNormalTextureType()), button.isScale9Enabled(),
                button.getCapInsets(), box, toWorld, tint, grey);
    const std::string& title = button.getTitleText();
    // The picture is already drawn at this point; a button without a title is finished.
    if (title.empty()) return;
    Size size = button.getTitleSize();
    AffineTransform centred;
    // A title 80 wide on a button 200 wide is shifted by 60. One larger than the button gets a
    // negative shift and sticks out equally on both sides.
    centred.tx = (box.size.width - size.width) / 2;
    centred.ty = (box.size.height - size.height) / 2;
    const TextStyle& style = button.getTitleStyle();
    // The block's box is the title's own size: the shift above centres the whole block on the
    // button, and the alignment below centres the lines within the block.
    TextBlock text = textBlockOf(style, TextMetrics::wrap(title, style.getFontSize(), 0), size);
    text.alignment = TextHAlignment::Center;
    // The shift is the right-hand factor, so it applies in the button's space, before the button's
    // own scale and rotation.
    texts_.draw(canvas_, text, toWorld * centred, tint);
}

void WidgetDrawer::drawText(const Text& t, const AffineTransform& toWorld, const Color4B& tint) {
    // The text widget serves as its own style, and its lines come already broken, so they are not
    // wrapped again here.
    TextBlock text = textBlockOf(t, t.getLines(), t.getContentSize());
    text.alignment = t.getTextHorizontalAlignment();
    switch (t.getTextVerticalAlignment()) {
        case TextVAlignment::Top:
            text.vertical = TextBlock::Vertical::Top;
            break;
        case TextVAlignment::Center:
            text.vertical = TextBlock::Vertical::Center;
            break;
        case TextVAlignment::Bottom:
            text.vertical = TextBlock::Vertical::Bottom;
            break;
    }
    texts_.draw(canvas_, text, toWorld, tint);
}

void WidgetDrawer::drawLayout(const Layout& layout, const AffineTransform& toWorld, const Color4B& tint) {
    const Rect box = boxOf(layout);
    // The background colour has its own opacity, multiplied by the node's: 128 with 128 gives
    // (16384 + 127) / 255 = 64.
    const uint8_t alpha = tintChannel(layout.getBackGroundColorOpacity(), tint.a);
    // Both ends of a gradient go through this and so share one alpha; just their colours differ.
    auto shade = [&](const Color3B& c) {
        return Color4B{tintChannel(c.r, tint.r), tintChannel(c.g, tint.g), tintChannel(c.b, tint.b), alpha};
    };
    switch (layout.getBackGroundColorType()) {
        case Layout::BackGroundColorType::None:
            break;
        case Layout::BackGroundColorType::Solid:
            canvas_.fillRect(box, toWorld, shade(layout.getBackGroundColor()));
            break;
        case Layout::BackGroundColorType::Gradient:
            canvas_.fillGradient(box, toWorld, shade(layout.getBackGroundColor()),
                                 shade(layout.getBackGroundEndColor()));
            break;
    }
    // Drawn after the colour so the picture lies on top of it. It takes the plain tint, so the
    // colour's opacity does not fade it. The empty rectangle makes nine-slice borders of thirds.
    drawPicture(pictureOf(layout.getBackGroundImage(), layout.getBackGroundImageType()),
                layout.isBackGroundImageScale9Enabled(), Rect(), box, toWorld, tint, layout.isGray());
}

void WidgetDrawer::drawBar(const LoadingBar& bar, const AffineTransform& toWorld, const Color4B& tint) {
    const Rect box = boxOf(bar), shown = bar.getShownRect();
    // Besides skipping an empty bar, this keeps the divisions by the box's width below away from
    // zero.
    if (box.size.width <= 0 || box.size.height <= 0 || shown.size.width <= 0) return;
    PictureRef picture = pictureOf(bar.getImage(), bar.getTextureType());
    // A nine-slice bar squeezes the whole picture into the shown part, so its end caps stay
    // visible at partial fill. A plain bar is cut off instead, without squeezing.
    if (bar.isScale9Enabled())
        return drawPicture(picture, true, bar.getCapInsets(), shown, toWorld, tint, bar.isGray());
    // The shown part as fractions of the box: in a bar 200 wide, a part from 100 to 200 becomes x
    // 0.5 and width 0.5. The height is taken whole.
    Rect unit(shown.getMinX() / box.size.width, 0, shown.size.width / box.size.width, 1);
    pictures_.drawPart(picture, box, unit, toWorld, tint, bar.isGray());
}

void WidgetDrawer::drawEditBox(const EditBox& box, const AffineTransform& toWorld, const Color4B& tint) {
    // An edit box's background may be a frame or a file: the frame wins, as the box looks it up.
    const std::string& background = box.getBackground();
    PictureRef picture = pictureOf(background, TextureResType::Plist);
    // The name is tried as a file just when the frame reference comes back empty.
    if (picture.empty()) picture = pictureOf(background, TextureResType::Local);
    drawPicture(picture, true, Rect(), boxOf(box), toWorld, tint, box.isGray());
    const std::string& text = box.getText();
    // The typed text decides, not its shown form. The placeholder has its own font, size and
    // colour, but the same indent, so both start at the same place.
    if (text.empty()) {
        drawInputLine(box.getPlaceHolder(), box.getPlaceholderFontName(), box.getPlaceholderFontSize(),
                      box.getPlaceholderFontColor(), box.getContentSize(), EditBox::TEXT_INDENT, toWorld,
                      tint);
        return;
    }
    drawInputLine(box.getShownText(), box.getFontName(), box.getFontSize(), box.getFontColor(),
                  box.getContentSize(), EditBox::TEXT_INDENT, toWorld, tint);
}

void WidgetDrawer::drawTextField(const TextField& field, const AffineTransform& toWorld,
                                 const Color4B& tint) {
    const std::string& text = field.getString();
    // Unlike an edit box, the field draws its placeholder in its own font and size, without an
    // indent. The placeholder also gets no outline, because drawInputLine sets none, while typed
    // text keeps the style's.
    if (text.empty()) {
        drawInputLine(field.getPlaceHolder(), field.getFontName(), field.getFontSize(),
                      field.getPlaceHolderColor(), field.getContentSize(), 0, toWorld, tint);
        return;
    }
    // Masking happens on the way to the painter, so the field's own string stays as typed.
    TextBlock block =
        textBlockOf(field, {field.isPasswordEnabled() ? masked(text) : text}, field.getContentSize());
    block.vertical = TextBlock::Vertical::Center;
    texts_.draw(canvas_, block, toWorld, tint);
}

void WidgetDrawer::drawInputLine(const std::string& line, const std::string& font, double fontSize,
                                 const Color4B& colour, const Size& box, double indent,
                                 const AffineTransform& toWorld, const Color4B& tint) {
    if (line.empty()) return;
    TextBlock text;
    text.lines = {line};
    text.fontFile = font;
    text.fontSize = fontSize;
    // The indent is taken off the width because the block is shifted by it below, which keeps the
    // right edge on the box's. A box narrower than the indent gets width 0.
    text.box = {std::max(0.0, box.width - indent), box.height};
    text.vertical = TextBlock::Vertical::Center;
    text.fill = colour;
    AffineTransform shift;
    shift.tx = indent;
    texts_.draw(canvas_, text, toWorld * shift, tint);
}

}  // namespace host
