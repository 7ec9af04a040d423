#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace host {

// Rasterised glyphs as coverage masks, by font file, pixel size, outline and code point. Fonts are
// read from the resource root; a font that is missing, and any character a font lacks, comes from
// the system's Chinese font (fonts-wqy-microhei).
class GlyphCache {
  public:
    struct Glyph {
        int width = 0;
        int height = 0;
        int ascent = 0;  // pixels from the mask's top to the baseline
        std::vector<uint8_t> alpha;
    };

    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // False when not even the fallback font could be opened: no text can be drawn.
    bool hasFont() const { return fallback_ != nullptr; }
    // The font file a text names, resolved; the fallback's path when it is not found.
    const std::string& resolve(const std::string& fontFile);
    // Height and ascent of the resolved font at `px`, the measures lines are placed by.
    std::pair<int, int> heightAndAscent(const std::string& fontPath, int px);
    // With `outline` above 0 the mask is the glyph's outline of that many pixels, 2 x outline larger.
    // The reference holds until trim().
    const Glyph& glyph(const std::string& fontPath, int px, int outline, char32_t codePoint);
    // Forgets every mask once there are too many, so a long run cannot grow without bound.
    void trim();

  private:
    _TTF_Font* open(const std::string& path);
    _TTF_Font* sized(_TTF_Font* font, int px, int outline);

    std::string fallbackPath_;
    _TTF_Font* fallback_ = nullptr;
    std::map<std::string, _TTF_Font*> fonts_;      // by resolved path; nullptr: unreadable
    std::map<std::string, std::string> resolved_;  // font file as named -> path
    std::map<std::tuple<std::string, int, int, char32_t>, Glyph> glyphs_;
    std::map<const _TTF_Font*, std::pair<int, int>> sizes_;  // size and outline a font is set to
};

}  // namespace host
