/*
 * Connects the kind names of UI widgets to their types and to functions that copy layout
 * properties onto them. The functions are layered: applyWidget sets what all the kinds share, and
 * the more specific ones call it, directly or through applyPictureWidget or applyLayout, before
 * reading their own keys. A property with no key in the file is left as the widget has it.
 * addWidgetKinds registers the pairs and gives the scroll view a different parent for its
 * children, its inner container.
 */
#include "host/layout/KindEntries.h"
#include "host/layout/LayoutKinds.h"
#include "host/layout/LayoutProperties.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"

namespace host {

namespace {

// The loading calls of the widgets take a name and a type, so the isFrame flag of a picture has to
// become Plist for an atlas frame or Local for a file.
TextureResType typeOf(const LayoutPicture& picture) {
    return picture.isFrame ? TextureResType::Plist : TextureResType::Local;
}

// Reading through getNumber also records the key. has() does not, so callers that ask has() first
// still need this call to keep refuseUnread from rejecting the key. With that test in front, an
// absent size leaves the widget's own in place and the fallback does not come into play.
double positiveNumber(LayoutProperties& p, const std::string& key, double fallback) {
    auto v = p.getNumber(key);
    if (v && *v <= 0) p.fail(key, "must be above 0");
    return v.value_or(fallback);
}

// Registered directly for the plain "Widget" kind and reached by every other kind in
// addWidgetKinds, so a key added here becomes valid for all of them.
void applyWidget(Widget& w, LayoutProperties& p) {
    if (auto v = p.getBool("touchEnabled")) w.setTouchEnabled(*v);
    if (auto v = p.getBool("swallowTouches")) w.setSwallowTouches(*v);
    if (auto v = p.getBool("enabled")) w.setEnabled(*v);
    if (auto v = p.getBool("bright")) w.setBright(*v);
    if (auto v = p.getBool("adaptSize")) w.ignoreContentAdaptWithSize(*v);
}

// Text and TextField are both passed here as a TextStyle, so the style keys have the same names
// and checks in both.
void applyTextStyle(TextStyle& style, LayoutProperties& p) {
    if (auto v = p.getString("font")) style.setFontName(*v);
    if (p.has("fontSize")) style.setFontSize(positiveNumber(p, "fontSize", 20));
    if (auto v = p.getColor4("textColor")) style.setTextColor(*v);
    if (auto v = p.getOutline()) style.enableOutline(v->color, v->width);
}

// Used for both PictureWidget and Button; W needs setScale9Enabled and setCapInsets. The insets
// are passed on even when "scale9" is absent or false.
template <typename W>
void applyNineSlice(W& w, LayoutProperties& p) {
    if (auto v = p.getBool("scale9")) w.setScale9Enabled(*v);
    if (auto v = p.getRect("capInsets")) w.setCapInsets(*v);
}

void applyPictureWidget(PictureWidget& w, LayoutProperties& p) {
    applyWidget(w, p);
    if (auto v = p.getPicture()) w.loadTexture(v->name, typeOf(*v));
    applyNineSlice(w, p);
}

void applyButton(Button& b, LayoutProperties& p) {
    applyWidget(b, p);
    // One type covers all three state pictures, so a button cannot mix frames and files. It is
    // read even when no picture is named, so "imageType" alone is accepted.
    auto type = p.getEnum<TextureResType>(
                     "imageType", {{"frame", TextureResType::Plist}, {"texture", TextureResType::Local}})
                    .value_or(TextureResType::Plist);
    auto normal = p.getString("normal");
    auto pressed = p.getString("pressed");
    auto disabled = p.getString("disabled");
    // The three go in one call: with only "normal" given, the other two are passed as empty names.
    if (normal || pressed || disabled)
        b.loadTextures(normal.value_or(""), pressed.value_or(""), disabled.value_or(""), type);
    applyNineSlice(b, p);
    if (auto v = p.getString("titleFont")) b.setTitleFontName(*v);
    if (p.has("titleFontSize")) b.setTitleFontSize(positiveNumber(p, "titleFontSize", 20));
    if (auto v = p.getColor("titleColor")) b.setTitleColor(*v);
    if (auto v = p.getOutline("titleOutlineColor", "titleOutlineWidth"))
        b.enableTitleOutline(v->color, v->width);
    if (auto v = p.getString("title")) b.setTitleText(*v);
}

void applyText(Text& t, LayoutProperties& p) {
    applyWidget(t, p);
    applyTextStyle(t, p);
    if (auto v = p.getEnum<TextHAlignment>("hAlign", {{"left", TextHAlignment::Left},
                                                      {"center", TextHAlignment::Center},
                                                      {"right", TextHAlignment::Right}}))
        t.setTextHorizontalAlignment(*v);
    if (auto v = p.getEnum<TextVAlignment>("vAlign", {{"top", TextVAlignment::Top},
                                                      {"center", TextVAlignment::Center},
                                                      {"bottom", TextVAlignment::Bottom}}))
        t.setTextVerticalAlignment(*v);
    if (auto v = p.getSize("textAreaSize")) t.setTextAreaSize(*v);
    if (auto v = p.getString("text")) t.setString(*v);
}

void applyLayout(Layout& l, LayoutProperties& p) {
    applyWidget(l, p);
    if (auto v = p.getBool("clipping")) l.setClippingEnabled(*v);
    if (auto v = p.getEnum<Layout::BackGroundColorType>(
            "backgroundColorType", {{"none", Layout::BackGroundColorType::None},
                                    {"solid", Layout::BackGroundColorType::Solid},
                                    {"gradient", Layout::BackGroundColorType::Gradient}}))
        l.setBackGroundColorType(*v);
    // Both colours are read before a call is chosen. An end colour alone selects the two-colour
    // call with Color3B() as the start; a start colour alone selects the one-colour call; with
    // neither, nothing is called.
    auto color = p.getColor("backgroundColor");
    auto endColor = p.getColor("backgroundEndColor");
    if (endColor)
        l.setBackGroundColor(color.value_or(Color3B()), *endColor);
    else if (color)
        l.setBackGroundColor(*color);
    // getInt has already limited the value to 0-255, so the cast changes nothing; without the
    // limit 256 would become 0.
    if (auto v = p.getInt("backgroundOpacity", 0, 255)) l.setBackGroundColorOpacity(static_cast<uint8_t>(*v));
    if (auto v = p.getPicture("backgroundFrame", "backgroundTexture"))
        l.setBackGroundImage(v->name, typeOf(*v));
    if (auto v = p.getBool("backgroundScale9")) l.setBackGroundImageScale9Enabled(*v);
}

void applyScrollView(ScrollView& s, LayoutProperties& p) {
    // A scroll view takes every key a layout does, such as clipping and the background, and they
    // are set before the scrolling ones.
    applyLayout(s, p);
    if (auto v =
            p.getEnum<ScrollView::Direction>("direction", {{"none", ScrollView::Direction::None},
                                                           {"vertical", ScrollView::Direction::Vertical},
                                                           {"horizontal", ScrollView::Direction::Horizontal},
                                                           {"both", ScrollView::Direction::Both}}))
        s.setDirection(*v);
    if (auto v = p.getSize("innerSize")) s.setInnerContainerSize(*v);
    if (auto v = p.getBool("scrollBar")) s.setScrollBarEnabled(*v);
    if (auto v = p.getBool("bounce")) s.setBounceEnabled(*v);
    if (auto v = p.getBool("inertia")) s.setInertiaScrollEnabled(*v);
}

void applyLoadingBar(LoadingBar& bar, LayoutProperties& p) {
    applyPictureWidget(bar, p);
    // The same key as in a scroll view but with other words: "left" and "right" are valid here,
    // "horizontal" is not.
    if (auto v = p.getEnum<LoadingBar::Direction>(
            "direction", {{"left", LoadingBar::Direction::Left}, {"right", LoadingBar::Direction::Right}}))
        bar.setDirection(*v);
    if (auto v = p.getNumber("percent")) {
        if (*v < 0 || *v > 100) p.fail("percent", "must lie from 0 to 100");
        bar.setPercent(*v);
    }
}

void applyEditBox(EditBox& box, LayoutProperties& p) {
    applyWidget(box, p);
    // The picture serves as the background and has its own key pair; "frame" and "texture" are not
    // read here.
    if (auto v = p.getPicture("backgroundFrame", "backgroundTexture")) box.setBackground(v->name, typeOf(*v));
    if (auto v = p.getString("font")) box.setFontName(*v);
    if (p.has("fontSize")) box.setFontSize(positiveNumber(p, "fontSize", 20));
    if (auto v = p.getColor4("fontColor")) box.setFontColor(*v);
    if (auto v = p.getString("placeholder")) box.setPlaceHolder(*v);
    if (auto v = p.getString("placeholderFont")) box.setPlaceholderFontName(*v);
    if (p.has("placeholderFontSize"))
        box.setPlaceholderFontSize(positiveNumber(p, "placeholderFontSize", 20));
    if (auto v = p.getColor4("placeholderColor")) box.setPlaceholderFontColor(*v);
    using Mode = EditBox::InputMode;
    if (auto v = p.getEnum<Mode>("inputMode", {{"any", Mode::Any},
                                               {"email", Mode::EmailAddress},
                                               {"numeric", Mode::Numeric},
                                               {"phone", Mode::PhoneNumber},
                                               {"url", Mode::Url},
                                               {"decimal", Mode::Decimal},
                                               {"singleLine", Mode::SingleLine}}))
        box.setInputMode(*v);
    using Flag = EditBox::InputFlag;
    if (auto v = p.getEnum<Flag>("inputFlag", {{"password", Flag::Password},
                                               {"sensitive", Flag::Sensitive},
                                               {"capsWord", Flag::InitialCapsWord},
                                               {"capsSentence", Flag::InitialCapsSentence},
                                               {"capsAll", Flag::InitialCapsAllCharacters},
                                               {"lowercase", Flag::LowercaseAllCharacters}}))
        box.setInputFlag(*v);
    using Return = EditBox::KeyboardReturnType;
    if (auto v = p.getEnum<Return>("returnType", {{"default", Return::Default},
                                                  {"done", Return::Done},
                                                  {"send", Return::Send},
                                                  {"search", Return::Search},
                                                  {"go", Return::Go},
                                                  {"next", Return::Next}}))
        box.setReturnType(*v);
    // 0 is allowed here, while the "maxLength" of a text field starts at 1.
    if (auto v = p.getInt("maxLength", 0, 1000000)) box.setMaxLength(*v);
    if (auto v = p.getString("text")) box.setText(*v);
}

void applyTextField(TextField& field, LayoutProperties& p) {
    applyWidget(field, p);
    applyTextStyle(field, p);
    if (auto v = p.getString("placeholder")) field.setPlaceHolder(*v);
    if (auto v = p.getColor4("placeholderColor")) field.setPlaceHolderColor(*v);
    if (auto v = p.getBool("password")) field.setPasswordEnabled(*v);
    // Giving a length also switches the limit on; no separate key does that. Both calls come
    // before the text, so the limit is set by the time the string arrives.
    if (auto v = p.getInt("maxLength", 1, 1000000)) {
        field.setMaxLength(*v);
        field.setMaxLengthEnabled(true);
    }
    if (auto v = p.getString("text")) field.setString(*v);
}

}  // namespace

void addWidgetKinds(LayoutKinds& kinds) {
    kinds.add("Widget", LayoutKinds::of<Widget>(applyWidget));
    kinds.add("Button", LayoutKinds::of<Button>(applyButton));
    kinds.add("Text", LayoutKinds::of<Text>(applyText));
    // An ImageView reads no keys beyond those of a PictureWidget, so it needs no function of its
    // own.
    kinds.add("ImageView", LayoutKinds::of<ImageView>(applyPictureWidget));
    kinds.add("Layout", LayoutKinds::of<Layout>(applyLayout));
    LayoutKinds::Kind scroll = LayoutKinds::of<ScrollView>(applyScrollView);
    // static_cast makes no check, so this function must stay with the ScrollView kind. It
    // dereferences the inner container, which therefore has to exist when it is called.
    scroll.childParent = [](Node& n) -> Node& { return *static_cast<ScrollView&>(n).getInnerContainer(); };
    kinds.add("ScrollView", scroll);
    kinds.add("LoadingBar", LayoutKinds::of<LoadingBar>(applyLoadingBar));
    kinds.add("EditBox", LayoutKinds::of<EditBox>(applyEditBox));
    kinds.add("TextField", LayoutKinds::of<TextField>(applyTextField));
}

}  // namespace host
