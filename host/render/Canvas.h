#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/scene/AffineTransform.h"
#include "host/scene/Geometry.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

// A pixel rectangle, top-left origin, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect intersect(const PixelRect& o) const;
    bool operator==(const PixelRect& o) const = default;
};

// A picture drawn in software into memory, addressed in design points (origin bottom-left, y up,
// one pixel per point). Shapes come in a node's own space with its world transform, so rotation,
// mirroring and scale need no care from the caller.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* sdl() const { return renderer_; }

    void clear(const Color4B& colour);
    void fillRect(const Rect& local, const AffineTransform& toWorld, const Color4B& colour);
    // `src` in texture pixels; nullopt for the whole texture. `tint` multiplies colour and alpha.
    void drawTexture(SDL_Texture* texture, const std::optional<PixelRect>& src, const Rect& local,
                     const AffineTransform& toWorld, const Color4B& tint);
    // A convex polygon in the node's space, filled or textured (`uv` 0..1 per point, v down).
    void fillPolygon(const std::vector<Vec2>& local, const AffineTransform& toWorld, const Color4B& colour);
    void drawTexturedPolygon(SDL_Texture* texture, const std::vector<Vec2>& local,
                             const std::vector<Vec2>& uv, const AffineTransform& toWorld,
                             const Color4B& tint);
    // A rectangle shading from `bottom` to `top`.
    void fillGradient(const Rect& local, const AffineTransform& toWorld, const Color4B& bottom,
                      const Color4B& top);

    // The pixels a node rectangle covers, rounded outwards.
    PixelRect pixelBounds(const Rect& local, const AffineTransform& toWorld) const;
    // Drawing outside `clip` is dropped; nullopt draws everywhere.
    void setClip(const std::optional<PixelRect>& clip);

    // The pixel under a design point; transparent black outside the canvas.
    Color4B pixelAt(double x, double y);
    // Writes the picture as a PNG, making the folders it needs. False (and a log line) on failure.
    bool savePNG(const std::string& path);
    // The finished picture, for a window to show.
    SDL_Surface* finishedSurface();

  private:
    Vec2 toPixel(const AffineTransform& toWorld, const Vec2& local) const;
    // One colour for every point, or one per point.
    void drawGeometry(SDL_Texture* texture, const std::vector<Vec2>& local, const std::vector<Vec2>& uv,
                      const AffineTransform& toWorld, const std::vector<Color4B>& colours);

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace host
