/*
 * Draws named pictures on the canvas: whole, as nine slices, as a cropped part or as a textured
 * polygon. The drawing methods skip empty references and empty areas, then ask texture() for the
 * image and fall back to the name's colour when there is none. Whole and nine-slice pictures fall
 * back to a labelled box, parts and polygons to a plain fill. Local coordinates have y pointing up
 * while texture rows run down, so code that picks source pixels flips y.
 */
#include "host/render/PicturePainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/render/Bounds.h"
#include "host/render/Canvas.h"
#include "host/render/PictureCache.h"
#include "host/render/TextPainter.h"
#include "host/render/Tint.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/scene/TextMetrics.h"

namespace host {

namespace {
constexpr double kNameSize = 12;    // points, before shrinking to fit the box
constexpr double kMinNameSize = 6;  // smaller names are left out
const char* const kSeeThrough = "empty.png";
}  // namespace

// The atlas is taken along because the picture cache looks in that atlas's folder first.
PictureRef PictureRef::ofFrame(const std::string& name) {
    PictureRef p;
    if (const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        p.frame = name;
        p.atlas = f->atlas;
    }
    return p;
}

// Asks the manifest, not the disk: a listed file without an image still gives a reference, which
// then shows as a placeholder.
PictureRef PictureRef::ofFile(const std::string& name) {
    PictureRef p;
    if (!name.empty() && ResourceManifest::getInstance()->textureSize(name)) p.file = name;
    return p;
}

// Looks the size up anew on each call, so a frame that has left the frame cache since ofFrame()
// gives 0 x 0.
Size PictureRef::originalSize() const {
    if (!frame.empty()) {
        const SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return f ? f->originalSize : Size();
    }
    if (!file.empty()) return ResourceManifest::getInstance()->textureSize(file).value_or(Size());
    return {};
}

// Grey is worked out after tinting, so the tint's brightness still shows but its hue does not. The
// weights match those used for grey textures.
Color4B PicturePainter::placeholderColour(const std::string& name, const Color4B& tint, bool gray) {
    Color3B c = PictureCache::placeholderColour(name);
    Color4B out{tintChannel(c.r, tint.r), tintChannel(c.g, tint.g), tintChannel(c.b, tint.b), tint.a};
    if (gray) {
        auto l = static_cast<uint8_t>(std::lround(0.299 * out.r + 0.587 * out.g + 0.114 * out.b));
        out.r = out.g = out.b = l;
    }
    return out;
}

// A frame wins over a file, in the same order as PictureRef::name(), so the texture and the
// placeholder name agree.
SDL_Texture* PicturePainter::texture(const PictureRef& picture, bool gray) {
    if (!picture.frame.empty()) return pictures_.frameTexture(picture.frame, picture.atlas, gray);
    if (!picture.file.empty()) return pictures_.fileTexture(picture.file, gray);
    return nullptr;
}

void PicturePainter::draw(const PictureRef& picture, const Rect& local, const AffineTransform& toWorld,
                          const Color4B& tint, bool gray) {
    if (picture.empty() || local.size.width <= 0 || local.size.height <= 0) return;
    if (SDL_Texture* t = texture(picture, gray)) {
        canvas_.drawTexture(t, std::nullopt, local, toWorld, tint);
        return;
    }
    placeholder(picture.name(), local, toWorld, tint, gray);
}

void PicturePainter::placeholder(const std::string& name, const Rect& local, const AffineTransform& toWorld,
                                 const Color4B& tint, bool gray) {
    if (name == kSeeThrough) return;
    Color4B fill = placeholderColour(name, tint, gray);
    // The upright bounds after the transform decide whether a rim and a name fit and where the
    // name goes; the box itself is drawn in local coordinates.
    Rect box = transformedBounds(local, toWorld);
    // A rim of one pixel, drawn as four strips so a half-transparent box is blended only once.
    double rx = 1 / std::hypot(toWorld.a, toWorld.b), ry = 1 / std::hypot(toWorld.c, toWorld.d);
    // rx and ry are the local lengths that come out as one pixel: at scale 2 they are 0.5. A zero
    // scale makes them infinite, which this test sends to the plain fill, along with boxes too
    // small for a rim.
    if (box.size.width >= 4 && box.size.height >= 4 && std::isfinite(rx) && std::isfinite(ry)) {
        Color4B rim{static_cast<uint8_t>(fill.r * 3 / 5), static_cast<uint8_t>(fill.g * 3 / 5),
                    static_cast<uint8_t>(fill.b * 3 / 5), fill.a};
        const double x = local.getMinX(), y = local.getMinY(), w = local.size.width, h = local.size.height;
        // The bottom and top strips take the full width and the side strips only the height
        // between them, so the corners are not painted twice.
        canvas_.fillRect({x, y, w, ry}, toWorld, rim);
        canvas_.fillRect({x, y + h - ry, w, ry}, toWorld, rim);
        canvas_.fillRect({x, y + ry, rx, h - 2 * ry}, toWorld, rim);
        canvas_.fillRect({x + w - rx, y + ry, rx, h - 2 * ry}, toWorld, rim);
        canvas_.fillRect({x + rx, y + ry, w - 2 * rx, h - 2 * ry}, toWorld, fill);
    } else {
        canvas_.fillRect(local, toWorld, fill);
    }
    // The name stays upright and small whatever the box's transform.
    double size = kNameSize;
    double width = TextMetrics::lineWidth(name, size);
    // Shrinks in proportion, leaving 4 pixels free: a name 120 wide in a box 64 wide gets 12 * 60
    // / 120 = 6, just large enough to be drawn. A box narrower than 4 gives a negative size, which
    // the next test rejects.
    if (width > box.size.width - 4) size *= (box.size.width - 4) / width;
    if (!(size >= kMinNameSize) || box.size.height < TextMetrics::defaultLineHeight(size)) return;
    TextBlock text;
    text.lines = {name};
    text.fontSize = size;
    text.box = TextMetrics::measure(name, size, 0, 0);
    text.fill = Color4B{30, 30, 30, 255};
    AffineTransform at;
    at.tx = box.origin.x + (box.size.width - text.box.width) / 2;
    // Along the top edge, clear of the titles and counts that sit in a picture's middle; centred
    // in a box too low for both.
    at.ty = box.size.height >= 3 * text.box.height ? box.getMaxY() - text.box.height - 2
                                                   : box.origin.y + (box.size.height - text.box.height) / 2;
    // White leaves the text its own colour; only the tint's alpha is passed on, so the name fades
    // with its box.
    texts_.draw(canvas_, text, at, {255, 255, 255, tint.a});
}

void PicturePainter::drawNineSlice(const PictureRef& picture, const Size& original, const Insets& insets,
                                   const Rect& local, const AffineTransform& toWorld, const Color4B& tint,
                                   bool gray) {
    if (picture.empty() || local.size.width <= 0 || local.size.height <= 0) return;
    SDL_Texture* t = texture(picture, gray);
    if (!t) {
        // A flat box stretches the same in every slice.
        placeholder(picture.name(), local, toWorld, tint, gray);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Borders come in points of the original picture; the file may have another size.
    double px = original.width > 0 ? tw / original.width : 1,
           py = original.height > 0 ? th / original.height : 1;
    double l = insets.left, r = insets.right, b = insets.bottom, tp = insets.top;
    // Borders wider than the target are squeezed to fit: 30 + 30 over a width of 40 gives a factor
    // of 2/3, so two columns of 20 and an empty middle. Height is handled the same way on its own.
    double fx = l + r > local.size.width ? local.size.width / (l + r) : 1;
    double fy = b + tp > local.size.height ? local.size.height / (b + tp) : 1;
    const double dstW[] = {l * fx, local.size.width - (l + r) * fx, r * fx};
    const double dstH[] = {b * fy, local.size.height - (b + tp) * fy, tp * fy};  // bottom to top
    // Source borders leave out the squeeze factor, so a squeezed border is scaled down rather than
    // cropped. With a 200 pixel file for a 100 point original, a border of 10 reads 20 pixels.
    const int srcL = static_cast<int>(std::lround(l * px)), srcR = static_cast<int>(std::lround(r * px));
    const int srcT = static_cast<int>(std::lround(tp * py)), srcB = static_cast<int>(std::lround(b * py));
    const int srcX[] = {0, srcL, tw - srcR}, srcW[] = {srcL, tw - srcL - srcR, srcR};
    // Texture rows count from the top, so the bottom slice, drawn first, starts at th - srcB and
    // the top slice at 0.
    const int srcY[] = {th - srcB, srcT, 0}, srcH[] = {srcB, th - srcT - srcB, srcT};  // bottom to top
    double y = local.getMinY();
    for (int row = 0; row < 3; ++row) {
        double x = local.getMinX();
        for (int col = 0; col < 3; ++col) {
            // Skips slices with no area, including a middle whose source size turns negative
            // because the borders overlap in the file.
            if (dstW[col] > 0 && dstH[row] > 0 && srcW[col] > 0 && srcH[row] > 0)
                canvas_.drawTexture(t, PixelRect{srcX[col], srcY[row], srcW[col], srcH[row]},
                                    {x, y, dstW[col], dstH[row]}, toWorld, tint);
            // Moves on for skipped slices too, which keeps the later ones in place.
            x += dstW[col];
        }
        y += dstH[row];
    }
}

void PicturePainter::drawPart(const PictureRef& picture, const Rect& whole, const Rect& unit,
                              const AffineTransform& toWorld, const Color4B& tint, bool gray) {
    Rect part(whole.getMinX() + unit.getMinX() * whole.size.width,
              whole.getMinY() + unit.getMinY() * whole.size.height, unit.size.width * whole.size.width,
              unit.size.height * whole.size.height);
    if (picture.empty() || part.size.width <= 0 || part.size.height <= 0) return;
    SDL_Texture* t = texture(picture, gray);
    if (!t) {
        // This path does not go through placeholder(), so the see-through picture has to be
        // excluded here as well.
        if (picture.name() != kSeeThrough)
            canvas_.fillRect(part, toWorld, placeholderColour(picture.name(), tint, gray));
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Edges are rounded rather than widths, so two parts that meet at the same unit value also
    // meet at the same texture pixel.
    int x0 = static_cast<int>(std::lround(unit.getMinX() * tw)),
        x1 = static_cast<int>(std::lround(unit.getMaxX() * tw));
    // Flips y: the lowest quarter, 0 to 0.25, of a texture 100 pixels high reads rows 75 to 100.
    int y0 = static_cast<int>(std::lround((1 - unit.getMaxY()) * th));
    int y1 = static_cast<int>(std::lround((1 - unit.getMinY()) * th));
    canvas_.drawTexture(t, PixelRect{x0, y0, x1 - x0, y1 - y0}, part, toWorld, tint);
}

void PicturePainter::drawPolygon(const PictureRef& picture, const Rect& whole, const std::vector<Vec2>& local,
                                 const AffineTransform& toWorld, const Color4B& tint, bool gray) {
    if (picture.empty() || whole.size.width <= 0 || whole.size.height <= 0) return;
    SDL_Texture* t = texture(picture, gray);
    if (!t) {
        if (picture.name() != kSeeThrough)
            canvas_.fillPolygon(local, toWorld, placeholderColour(picture.name(), tint, gray));
        return;
    }
    // One texture coordinate per point, in the same order. With `whole` at the origin and 100 x
    // 50, the point (25, 50) maps to (0.25, 0), on the texture's top edge.
    std::vector<Vec2> uv;
    uv.reserve(local.size());
    for (const Vec2& p : local)
        uv.push_back(
            {(p.x - whole.getMinX()) / whole.size.width, 1 - (p.y - whole.getMinY()) / whole.size.height});
    canvas_.drawTexturedPolygon(t, local, uv, toWorld, tint);
}

}  // namespace host
