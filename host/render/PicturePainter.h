#pragma once
#include <string>
#include <vector>

#include "host/scene/AffineTransform.h"
#include "host/scene/Geometry.h"

struct SDL_Texture;

namespace host {

class Canvas;
class PictureCache;
class TextPainter;

// A picture as nodes name it: a frame of an atlas, or a file.
struct PictureRef {
    std::string frame;
    std::string atlas;  // the atlas holding `frame`
    std::string file;
    const std::string& name() const { return frame.empty() ? file : frame; }
    bool empty() const { return frame.empty() && file.empty(); }

    // A frame of a loaded atlas, or a file of the resource manifest; empty when the resources
    // lack it, which shows nothing, as a sprite with a missing picture.
    static PictureRef ofFrame(const std::string& name);
    static PictureRef ofFile(const std::string& name);
    // The picture's size in points from the resources; 0 x 0 when they lack it.
    Size originalSize() const;
};

// The borders of a nine-slice picture in picture pixels: they keep their size while the middle
// stretches.
struct Insets {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// Draws pictures: the picture file when the resources have one, otherwise a placeholder, a box in
// the name's colour with a darker rim and the name written small. "empty.png", the see-through
// picture of touch catchers, has no placeholder.
class PicturePainter {
  public:
    PicturePainter(Canvas& canvas, PictureCache& pictures, TextPainter& texts)
        : canvas_(canvas), pictures_(pictures), texts_(texts) {}

    // The whole picture stretched over `local`. `tint` multiplies colour and alpha.
    void draw(const PictureRef& picture, const Rect& local, const AffineTransform& toWorld,
              const Color4B& tint, bool gray);
    // Nine-slice over `local`; `original` is the picture's size in points, `insets` its borders.
    void drawNineSlice(const PictureRef& picture, const Size& original, const Insets& insets,
                       const Rect& local, const AffineTransform& toWorld, const Color4B& tint, bool gray);
    // The part `unit` (0..1 of the picture, y up) of a picture laid over `whole`, drawn where it lies.
    void drawPart(const PictureRef& picture, const Rect& whole, const Rect& unit,
                  const AffineTransform& toWorld, const Color4B& tint, bool gray);
    // A convex or star-shaped polygon (fanned from its first point) of a picture laid over `whole`.
    void drawPolygon(const PictureRef& picture, const Rect& whole, const std::vector<Vec2>& local,
                     const AffineTransform& toWorld, const Color4B& tint, bool gray);

    // Whether the resources have the picture's file (else it shows as a placeholder).
    bool hasPictureFile(const PictureRef& picture) { return texture(picture, false) != nullptr; }

    // The placeholder colour of a picture, tinted and greyed as the node asks.
    static Color4B placeholderColour(const std::string& name, const Color4B& tint, bool gray);

  private:
    SDL_Texture* texture(const PictureRef& picture, bool gray);
    void placeholder(const std::string& name, const Rect& local, const AffineTransform& toWorld,
                     const Color4B& tint, bool gray);

    Canvas& canvas_;
    PictureCache& pictures_;
    TextPainter& texts_;
};

}  // namespace host
