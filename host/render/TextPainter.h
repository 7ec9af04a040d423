#pragma once
#include <list>
#include <map>
#include <string>
#include <tuple>

#include "host/render/GlyphCache.h"
#include "host/render/TextBlock.h"
#include "host/scene/AffineTransform.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {

class Canvas;

// Draws texts by the client's one text metric: every character sits in the cell TextMetrics gives
// it (a glyph narrower than its cell is centred in it, a wider one is narrowed to fit), so a drawn
// text is exactly as wide as the node tree says. Lines are rasterised at the size they are shown
// and kept as textures, the most recently used ones first.
class TextPainter {
  public:
    explicit TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // `tint` multiplies the text's colours and alpha (the node's colour and opacity).
    void draw(Canvas& canvas, const TextBlock& text, const AffineTransform& toWorld, const Color4B& tint);

  private:
    // Font path, pixel size, outline pixels, line height pixels, fill, outline colour, text.
    using LineKey = std::tuple<std::string, int, int, int, uint32_t, uint32_t, std::string>;
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::list<LineKey>::iterator use;
    };
    const Line& line(const LineKey& key);
    SDL_Texture* rasterise(const LineKey& key, int& width, int& height);

    SDL_Renderer* renderer_;
    GlyphCache glyphs_;
    std::map<LineKey, Line> lines_;
    std::list<LineKey> uses_;  // most recent first
};

}  // namespace host
