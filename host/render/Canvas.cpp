/*
 * Draws rectangles, textures and convex polygons through an SDL software renderer into a surface
 * held in memory. Points go through toPixel, which applies the node's transform and turns y over,
 * because SDL counts rows downwards. Upright shapes use SDL's rectangle calls; rotated or skewed
 * ones are handed on as polygons and, like gradients, end in drawGeometry as triangles. The clip
 * is renderer state that lasts from call to call until setClip or clear replaces it. The picture
 * is read back through finishedSurface, which flushes queued drawing first.
 */
#include "host/render/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "host/Log.h"
#include "host/render/Bounds.h"

namespace host {

namespace {
// With b and c near 0 a rectangle stays upright, though it may be scaled or mirrored. The margin
// absorbs rounding from chained transforms. A quarter turn fails the test, since its whole effect
// sits in b and c.
bool axisAligned(const AffineTransform& t) {
    return std::fabs(t.b) < 1e-9 && std::fabs(t.c) < 1e-9;
}

SDL_Color sdlColor(const Color4B& c) {
    return {c.r, c.g, c.b, c.a};
}
}  // namespace

PixelRect PixelRect::intersect(const PixelRect& o) const {
    // Rectangles that do not meet give a size of 0, not a negative one: x 0..10 against x 20..25
    // has x0 = 20 and x1 = 10, so w is 0 and empty() holds.
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A failed surface leaves renderer_ null too, so both failures end here. The destructor does
    // not run when a constructor throws, so the surface has to be freed by hand, after the error
    // text has been copied.
    if (!renderer_) {
        std::string why = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("Canvas: cannot make a software renderer: " + why);
    }
}

Canvas::~Canvas() {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Vec2 Canvas::toPixel(const AffineTransform& toWorld, const Vec2& local) const {
    Vec2 w = toWorld.apply(local);
    return {w.x, height_ - w.y};
}

void Canvas::clear(const Color4B& colour) {
    // Drops a clip left over from earlier drawing, so what follows the clear may reach the whole
    // canvas.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(renderer_);
}

void Canvas::fillRect(const Rect& local, const AffineTransform& toWorld, const Color4B& colour) {
    if (colour.a == 0 || local.size.width <= 0 || local.size.height <= 0) return;
    // SDL's rectangle call takes upright rectangles only; a turned or skewed one goes out as four
    // corners.
    if (!axisAligned(toWorld)) {
        const Vec2 o = local.origin;
        fillPolygon({o, {local.getMaxX(), o.y}, {local.getMaxX(), local.getMaxY()}, {o.x, local.getMaxY()}},
                    toWorld, colour);
        return;
    }
    Vec2 p0 = toPixel(toWorld, local.origin);
    Vec2 p1 = toPixel(toWorld, {local.getMaxX(), local.getMaxY()});
    // Either corner may be the upper or left one once the transform mirrors, hence min and fabs.
    // On a canvas 100 high, an unmoved rectangle at (10, 20) of 30 x 40 gives p0 = (10, 80) and p1
    // = (40, 40), so dst is (10, 40) with size 30 x 40.
    SDL_FRect dst{static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
                  static_cast<float>(std::fabs(p1.x - p0.x)), static_cast<float>(std::fabs(p1.y - p0.y))};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

void Canvas::drawTexture(SDL_Texture* texture, const std::optional<PixelRect>& src, const Rect& local,
                         const AffineTransform& toWorld, const Color4B& tint) {
    if (!texture || tint.a == 0 || local.size.width <= 0 || local.size.height <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    PixelRect s = src.value_or(PixelRect{0, 0, tw, th});
    // Without `src`, a texture whose size could not be read has 0 x 0 pixels and stops here,
    // before the divisions by tw and th.
    if (s.empty()) return;
    if (!axisAligned(toWorld)) {
        const Vec2 o = local.origin;
        const double u0 = double(s.x) / tw, u1 = double(s.x + s.w) / tw;
        // Texture rows count down while local y counts up, so the bottom corners below take v1 and
        // the top ones v0.
        const double v0 = double(s.y) / th, v1 = double(s.y + s.h) / th;
        drawTexturedPolygon(
            texture, {o, {local.getMaxX(), o.y}, {local.getMaxX(), local.getMaxY()}, {o.x, local.getMaxY()}},
            {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}, toWorld, tint);
        return;
    }
    Vec2 p0 = toPixel(toWorld, local.origin);                        // bottom-left of the picture
    Vec2 p1 = toPixel(toWorld, {local.getMaxX(), local.getMaxY()});  // top-right
    SDL_FRect dst{static_cast<float>(std::min(p0.x, p1.x)), static_cast<float>(std::min(p0.y, p1.y)),
                  static_cast<float>(std::fabs(p1.x - p0.x)), static_cast<float>(std::fabs(p1.y - p0.y))};
    int flip = SDL_FLIP_NONE;
    // dst has lost the direction of the axes, so mirroring is put back as flips. Unmirrored, the
    // top-right corner lies right of p0 and has the smaller pixel y; each comparison catches the
    // opposite case.
    if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
    if (p1.y > p0.y) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect srcRect{s.x, s.y, s.w, s.h};
    // The tint stays on the texture after the call, so it is set afresh for each draw, even when
    // it is plain white.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_RenderCopyExF(renderer_, texture, &srcRect, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Canvas::fillPolygon(const std::vector<Vec2>& local, const AffineTransform& toWorld,
                         const Color4B& colour) {
    if (colour.a == 0) return;
    // Geometry without a texture blends by the renderer's draw mode, so translucent fills depend
    // on this line.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    drawGeometry(nullptr, local, {}, toWorld, {colour});
}

void Canvas::fillGradient(const Rect& local, const AffineTransform& toWorld, const Color4B& bottom,
                          const Color4B& top) {
    // One transparent end still leaves a visible fade, so only two transparent ends skip the
    // drawing.
    if ((bottom.a == 0 && top.a == 0) || local.size.width <= 0 || local.size.height <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Vec2 o = local.origin;
    // The colours follow the order of the corners: the first two points are the bottom edge, the
    // last two the top. SDL blends between them across the triangles.
    drawGeometry(nullptr,
                 {o, {local.getMaxX(), o.y}, {local.getMaxX(), local.getMaxY()}, {o.x, local.getMaxY()}}, {},
                 toWorld, {bottom, bottom, top, top});
}

void Canvas::drawTexturedPolygon(SDL_Texture* texture, const std::vector<Vec2>& local,
                                 const std::vector<Vec2>& uv, const AffineTransform& toWorld,
                                 const Color4B& tint) {
    if (!texture || tint.a == 0) return;
    // Geometry takes its tint from the vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    drawGeometry(texture, local, uv, toWorld, {tint});
}

void Canvas::drawGeometry(SDL_Texture* texture, const std::vector<Vec2>& local, const std::vector<Vec2>& uv,
                          const AffineTransform& toWorld, const std::vector<Color4B>& colours) {
    // Fewer than three points make no triangle, and would also make the size_t subtraction for the
    // index count wrap or yield nothing.
    if (local.size() < 3 || colours.empty()) return;
    std::vector<SDL_Vertex> vertices(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        Vec2 p = toPixel(toWorld, local[i]);
        vertices[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
        // A colour list of another length than the points means one colour for all of them, the
        // first.
        vertices[i].color = sdlColor(colours[colours.size() == local.size() ? i : 0]);
        if (i < uv.size()) vertices[i].tex_coord = {static_cast<float>(uv[i].x), static_cast<float>(uv[i].y)};
    }
    std::vector<int> indices;
    indices.reserve((local.size() - 2) * 3);
    // Fans triangles out from point 0: four points give 0,1,2 and 0,2,3. This fills the outline
    // correctly when point 0 can see every other edge, as in a convex polygon.
    for (int i = 1; i + 1 < static_cast<int>(local.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

PixelRect Canvas::pixelBounds(const Rect& local, const AffineTransform& toWorld) const {
    Rect w = transformedBounds(local, toWorld);
    // Pixel rows count down from the top.
    double x0 = w.getMinX(), x1 = w.getMaxX(), y0 = height_ - w.getMaxY(), y1 = height_ - w.getMinY();
    // Converting a NaN to int is undefined and the clamp would let it through, so bounds that are
    // not finite count as covering nothing.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return {};
    // Clamp before converting, so a node far off screen cannot overflow an int.
    auto clampX = [this](double v) { return static_cast<int>(std::clamp(v, -1.0, width_ + 1.0)); };
    auto clampY = [this](double v) { return static_cast<int>(std::clamp(v, -1.0, height_ + 1.0)); };
    // The small margin stops rounding noise from claiming another pixel: a left edge at 9.9999999
    // gives 10, not 9, while a right edge at 20.2 still rounds out to 21. A rectangle wholly
    // beyond the right edge clamps to width_ + 1 on both sides and comes out 0 wide.
    int px0 = clampX(std::floor(x0 + 1e-6)), py0 = clampY(std::floor(y0 + 1e-6));
    int px1 = clampX(std::ceil(x1 - 1e-6)), py1 = clampY(std::ceil(y1 - 1e-6));
    return {px0, py0, px1 - px0, py1 - py0};
}

void Canvas::setClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL reads an empty clip rectangle as "no clipping": keep a nothing-drawn clip 1 pixel off canvas.
    SDL_Rect r = clip->empty() ? SDL_Rect{-2, -2, 1, 1} : SDL_Rect{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Surface* Canvas::finishedSurface() {
    // SDL may hold drawing commands back in a queue; without the flush the surface could lack the
    // latest ones. The canvas keeps ownership of the surface it returns.
    SDL_RenderFlush(renderer_);
    return surface_;
}

Color4B Canvas::pixelAt(double x, double y) {
    SDL_Surface* s = finishedSurface();
    // On a canvas 100 high, y = 0.5 gives floor(99.5), the bottom row 99. Flooring, unlike a bare
    // cast, keeps -0.5 outside instead of turning it into 0.
    int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(height_ - y));
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return {0, 0, 0, 0};
    // The pitch counts bytes and may include padding, so the row is found in bytes before being
    // read as 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(py) * s->pitch;
    uint32_t value = reinterpret_cast<const uint32_t*>(row)[px];
    Color4B c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Canvas::savePNG(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // An error in making the folders is not reported here; the write below then fails and logs. A
    // bare file name has no parent to make.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(finishedSurface(), path.c_str()) != 0) {
        log("Renderer: cannot write \"" + path + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace host
