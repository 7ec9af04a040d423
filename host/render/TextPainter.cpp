/*
 * Turns lines of text into textures and places them on the canvas. Drawing derives a pixel size
 * from the transform, then asks the cache for each line that is not empty; a miss evicts the least
 * recently used entry if the cache is full and rasterises the line from glyph masks. The tint is
 * applied as the texture is drawn and is not part of the key, so a fading text reuses its
 * textures. The map and the use list hold the same keys and must change together.
 */
#include "host/render/TextPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "host/render/Canvas.h"
#include "host/scene/TextMetrics.h"

namespace host {

namespace {
constexpr size_t kMaxLines = 1024;
// A line is rasterised up to this many pixels: far wider than any screen, and a bound on memory.
constexpr int kMaxLinePixels = 8192;

// Colours become plain integers so they can be compared as part of the cache key; unpack reverses
// the same byte order.
uint32_t pack(const Color4B& c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a;
}

Color4B unpack(uint32_t v) {
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
}

// The code point at `i` and its length, cut as the metric cuts characters; a bad sequence is
// one U+FFFD, a wide character to the metric too.
std::pair<char32_t, size_t> decode(const std::string& s, size_t i) {
    size_t n = TextMetrics::sequenceLength(s, i);
    auto lead = static_cast<unsigned char>(s[i]);
    if (n == 1) return {lead < 0x80 ? lead : 0xFFFD, 1};
    // Keeps the lead byte's payload bits. For E4 B8 AD, n is 3 and the mask 0x0F: 4, then 0x138,
    // then 0x4E2D.
    char32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return {cp, n};
}

// Draws mask `g` into `dst` (keeping the larger coverage) with its left edge at `x`, narrowed by
// `sx` (1: as it is).
void stamp(std::vector<uint8_t>& dst, int width, int height, const GlyphCache::Glyph& g, double x, int y,
           double sx) {
    if (g.width == 0) return;
    // A glyph that is not narrowed starts on a whole pixel, so `f` below is 0 and its mask is
    // copied without blur.
    if (sx >= 1) x = std::round(x);
    int c0 = std::max(0, static_cast<int>(std::floor(x)));
    int c1 = std::min(width, static_cast<int>(std::ceil(x + g.width * sx)));
    for (int col = c0; col < c1; ++col) {
        // Narrowed glyphs are sampled at pixel centres: with x 10 and sx 0.5, column 10 maps to
        // 0.5, an even mix of mask columns 0 and 1.
        double src = sx >= 1 ? col - x : (col + 0.5 - x) / sx - 0.5;
        int i0 = static_cast<int>(std::floor(src));
        double f = src - i0;
        for (int row = 0; row < g.height; ++row) {
            int ty = y + row;
            if (ty < 0 || ty >= height) continue;
            auto at = [&](int i) {
                return i >= 0 && i < g.width ? g.alpha[static_cast<size_t>(row) * g.width + i] : 0;
            };
            double a = at(i0) * (1 - f) + at(i0 + 1) * f;
            uint8_t& d = dst[static_cast<size_t>(ty) * width + col];
            // The maximum, not the sum, lets neighbouring glyphs and outlines overlap without a
            // darker seam or an overflow past 255.
            d = std::max(d, static_cast<uint8_t>(std::lround(a)));
        }
    }
}
}  // namespace

TextPainter::~TextPainter() {
    for (auto& [key, l] : lines_) SDL_DestroyTexture(l.texture);
}

void TextPainter::draw(Canvas& canvas, const TextBlock& text, const AffineTransform& toWorld,
                       const Color4B& tint) {
    if (!glyphs_.hasFont() || text.lines.empty() || !(text.fontSize > 0) || tint.a == 0) return;
    // Rasterise at the size the text is shown, so scaled texts stay sharp.
    double k = std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d);
    // `k` is the length of the transformed y axis, so a different horizontal scale does not change
    // the raster size. The negated test also turns away NaN.
    if (!(k > 1e-3) || !std::isfinite(k)) return;
    int px = static_cast<int>(std::clamp(std::lround(text.fontSize * k), 1L, 512L));
    // The scale after rounding to whole pixels, used to convert texture sizes back to points. Size
    // 20 at k 1.33 gives 26.6, so px is 27 and kEff 1.35.
    double kEff = px / text.fontSize;
    double lh = text.lineHeight > 0 ? text.lineHeight : TextMetrics::defaultLineHeight(text.fontSize);
    int lhPx = static_cast<int>(std::clamp(std::lround(lh * kEff), 1L, 4096L));
    // At least one pixel, so a thin outline does not vanish when the text is shown small.
    int outline =
        text.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * kEff))) : 0;
    const std::string& font = glyphs_.resolve(text.fontFile);
    double total = lh * static_cast<double>(text.lines.size());
    // The upper edge of the first line, with y pointing up. In a box 100 high, two lines of 20
    // total 40, so centring gives 70 and the lines reach down to 30.
    double top = text.vertical == TextBlock::Vertical::Top      ? text.box.height
                 : text.vertical == TextBlock::Vertical::Center ? (text.box.height + total) / 2
                                                                : total;
    for (size_t i = 0; i < text.lines.size(); ++i) {
        const std::string& s = text.lines[i];
        // A blank line needs no texture but still takes up its height, since the offset below uses
        // `i`.
        if (s.empty()) continue;
        double width = TextMetrics::lineWidth(s, text.fontSize);
        double x = text.alignment == TextHAlignment::Left     ? 0
                   : text.alignment == TextHAlignment::Center ? (text.box.width - width) / 2
                                                              : text.box.width - width;
        // Without an outline its colour is keyed as 0, so texts that differ just in that unused
        // colour share a texture.
        const Line& l = line(
            {font, px, outline, lhPx, pack(text.fill), text.outlineWidth > 0 ? pack(text.outline) : 0, s});
        if (!l.texture) continue;
        double w = l.width / kEff, h = l.height / kEff, pad = outline / kEff;
        // The texture has an outline border on all sides, so the rectangle is moved out by `pad`;
        // its y is the lower edge, hence the subtraction of `h`.
        canvas.drawTexture(l.texture, std::nullopt, Rect(x - pad, top - lh * i + pad - h, w, h), toWorld,
                           tint);
    }
}

// The returned reference holds until the entry is evicted, which a later call may do, so use it
// before asking for another line.
const TextPainter::Line& TextPainter::line(const LineKey& key) {
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        // Splicing moves the list node itself, so the iterator stored in the entry stays valid.
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return it->second;
    }
    if (lines_.size() >= kMaxLines) {
        auto oldest = lines_.find(uses_.back());
        // The entry holds a bare pointer, so erasing it would not free the texture. The list's key
        // is popped last because the lookup above reads it.
        SDL_DestroyTexture(oldest->second.texture);
        lines_.erase(oldest);
        uses_.pop_back();
    }
    uses_.push_front(key);
    Line& l = lines_[key];
    l.use = uses_.begin();
    // A null result is cached too: drawing skips that line, and it is not rasterised again while
    // the entry lives.
    l.texture = rasterise(key, l.width, l.height);
    return l;
}

SDL_Texture* TextPainter::rasterise(const LineKey& key, int& width, int& height) {
    const auto& [font, px, outline, lhPx, fillPacked, outlinePacked, text] = key;
    glyphs_.trim();
    double advanceTotal = TextMetrics::lineWidth(text, px);  // the metric at one point per pixel
    width = std::min(kMaxLinePixels, static_cast<int>(std::ceil(advanceTotal))) + 2 * outline;
    height = lhPx + 2 * outline;
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> fill(static_cast<size_t>(width) * height), stroke(outline ? fill.size() : 0);
    auto [fontHeight, ascent] = glyphs_.heightAndAscent(font, px);
    // Centres the font's height in the line: with line height 30, font height 24, outline 2 and
    // ascent 19, the baseline is at row 2 + 3 + 19 = 24.
    int baseline = outline + static_cast<int>(std::lround((lhPx - fontHeight) / 2.0)) + ascent;
    double pen = outline;
    // Also ends at the texture's right edge, which a line cut at kMaxLinePixels reaches before its
    // text runs out.
    for (size_t i = 0; i < text.size() && pen < width;) {
        auto [cp, n] = decode(text, i);
        i += n;
        double cell = TextMetrics::advance(cp, px);
        const GlyphCache::Glyph& g = glyphs_.glyph(font, px, 0, cp);
        // A glyph 25 wide in a cell of 20 is narrowed by 0.8 and starts at the pen; a narrower one
        // keeps its width and is centred.
        double sx = g.width > cell ? cell / g.width : 1;
        double x = sx < 1 ? pen : pen + (cell - g.width) / 2;
        stamp(fill, width, height, g, x, baseline - g.ascent, sx);
        if (outline) {
            const GlyphCache::Glyph& o = glyphs_.glyph(font, px, outline, cp);
            // The outline starts further left by its own width, scaled like the glyph, so it stays
            // around a narrowed character.
            stamp(stroke, width, height, o, x - outline * sx, baseline - o.ascent, sx);
        }
        // Advances by the metric's cell, not the glyph's width, which keeps the drawn line as wide
        // as measured.
        pen += cell;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const Color4B fc = unpack(fillPacked), oc = unpack(outlinePacked);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < width; ++x) {
            size_t at = static_cast<size_t>(y) * width + x;
            // The text over its outline, kept unpremultiplied as SDL blends.
            double af = fill[at] / 255.0 * fc.a / 255.0;
            // The outline counts just where the fill leaves room: at half fill coverage, an opaque
            // fill and outline contribute 0.5 each.
            double ao = outline ? stroke[at] / 255.0 * oc.a / 255.0 * (1 - af) : 0;
            double a = af + ao;
            // Also keeps the division by `a` in `mix` away from zero.
            if (a <= 0) {
                row[x] = 0;
                continue;
            }
            auto mix = [&](uint8_t f, uint8_t o) {
                return static_cast<uint32_t>(std::lround((f * af + o * ao) / a));
            };
            row[x] = static_cast<uint32_t>(std::lround(a * 255)) << 24 | mix(fc.r, oc.r) << 16 |
                     mix(fc.g, oc.g) << 8 | mix(fc.b, oc.b);
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace host
