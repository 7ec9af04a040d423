#pragma once
#include <string>

#include "host/render/PicturePainter.h"
#include "host/render/TextBlock.h"
#include "host/scene/AffineTransform.h"
#include "host/ui/Widget.h"

namespace host {

class Button;
class Canvas;
class EditBox;
class Layout;
class LoadingBar;
class PictureWidget;
class Text;
class TextField;
class TextPainter;
class TextStyle;

// Draws the UI toolkit's widgets: pictures and panels (nine-slice where they ask for it), buttons
// with the picture they show now (a disabled one without its own picture in grey) and their title, texts,
// bars, layouts' backgrounds and the text of inputs. A plain widget draws nothing.
class WidgetDrawer {
  public:
    WidgetDrawer(Canvas& canvas, PicturePainter& pictures, TextPainter& texts)
        : canvas_(canvas), pictures_(pictures), texts_(texts) {}

    void draw(const Widget& widget, const AffineTransform& toWorld, const Color4B& tint);

    // A widget's picture by its name and where it comes from.
    static PictureRef pictureOf(const std::string& name, TextureResType type);
    // Nine-slice borders from cap insets (left, top, middle width, middle height, in the picture's
    // points); no insets at all mean thirds.
    static Insets insetsOf(const Rect& capInsets, const Size& original);

  private:
    // `gray`: the host's grey look (UIManager::changeSpriteToGray), or a disabled button's.
    void drawPicture(const PictureRef& picture, bool nineSlice, const Rect& capInsets, const Rect& local,
                     const AffineTransform& toWorld, const Color4B& tint, bool gray);
    void drawButton(const Button& button, const AffineTransform& toWorld, const Color4B& tint);
    void drawText(const Text& text, const AffineTransform& toWorld, const Color4B& tint);
    void drawLayout(const Layout& layout, const AffineTransform& toWorld, const Color4B& tint);
    void drawBar(const LoadingBar& bar, const AffineTransform& toWorld, const Color4B& tint);
    void drawEditBox(const EditBox& box, const AffineTransform& toWorld, const Color4B& tint);
    void drawTextField(const TextField& field, const AffineTransform& toWorld, const Color4B& tint);
    // One line of typed text or its placeholder, centred in the height of `box`.
    void drawInputLine(const std::string& line, const std::string& font, double fontSize,
                       const Color4B& colour, const Size& box, double indent, const AffineTransform& toWorld,
                       const Color4B& tint);

    Canvas& canvas_;
    PicturePainter& pictures_;
    TextPainter& texts_;
};

// The drawn form of a text in a widget's style.
TextBlock textBlockOf(const TextStyle& style, std::vector<std::string> lines, const Size& box);

}  // namespace host
