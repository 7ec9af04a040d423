/*
 * Turns characters into alpha masks with SDL_ttf and remembers fonts, resolved names and masks in
 * maps. A font name goes through resolve once, and the path it returns keys the later calls for
 * measures and glyphs. Fonts are shared between sizes, so sized sets the wanted size and outline
 * before each measure or rendering. Failures are remembered as well, as null fonts or empty masks,
 * and are not tried again on each draw.
 */
#include "host/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "host/FileUtils.h"
#include "host/Log.h"

namespace host {

namespace {
// Fonts with the Chinese characters the screens show, in order of preference.
const char* const kChineseFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

// Masks kept before the cache starts again.
constexpr size_t kMaxGlyphs = 20000;

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}
}  // namespace

GlyphCache::GlyphCache() {
    if (TTF_Init() != 0) {
        log(std::string("Renderer: cannot start the font library: ") + TTF_GetError());
        return;
    }
    // Stops at the first font that opens. fallbackPath_ is set before the attempt, so it may name
    // a font that failed.
    for (const char* path : kChineseFonts) {
        if (!isFile(path)) continue;
        fallbackPath_ = path;
        fallback_ = open(path);
        if (fallback_) break;
    }
    if (!fallback_)
        log("Renderer: no font with Chinese characters (fonts-wqy-microhei); texts are not drawn");
}

GlyphCache::~GlyphCache() {
    // The fallback was opened through open() and sits in this map too, so it is closed here once
    // with the others, before the library shuts down.
    for (auto& [path, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* GlyphCache::open(const std::string& path) {
    auto [it, fresh] = fonts_.try_emplace(path, nullptr);
    // The 16 is only a starting size; sized() sets the real one before use, as its record for a
    // new font begins at 0.
    if (fresh) it->second = TTF_OpenFont(path.c_str(), 16);
    return it->second;
}

const std::string& GlyphCache::resolve(const std::string& fontFile) {
    auto [it, fresh] = resolved_.try_emplace(fontFile);
    if (!fresh) return it->second;
    // "res/Font/x.ttf" is tried as it stands, then below the root, then as the root plus
    // "Font/x.ttf".
    const std::string& root = FileUtils::getInstance().getResourceRoot();
    // Screens name fonts from the project folder ("res/Font/x.ttf") or from the resource root.
    std::string candidates[] = {fontFile, root + fontFile,
                                fontFile.rfind("res/", 0) == 0 ? root + fontFile.substr(4) : std::string{}};
    // Stands unless a candidate opens, so a name that is not found is remembered with the
    // fallback's path.
    it->second = fallbackPath_;
    for (const std::string& c : candidates) {
        if (!fontFile.empty() && isFile(c) && open(c)) {
            it->second = c;
            break;
        }
    }
    return it->second;
}

TTF_Font* GlyphCache::sized(TTF_Font* font, int px, int outline) {
    auto& [size, stroke] = sizes_[font];
    // Changing size or outline makes SDL_ttf drop its own cached glyphs, so only real changes are
    // passed on.
    if (size != px) TTF_SetFontSize(font, px), size = px;
    if (stroke != outline) TTF_SetFontOutline(font, outline), stroke = outline;
    return font;
}

void GlyphCache::trim() {
    // Clears everything at once, which ends every reference glyph() has handed out; call it only
    // when none is in use.
    if (glyphs_.size() > kMaxGlyphs) glyphs_.clear();
}

std::pair<int, int> GlyphCache::heightAndAscent(const std::string& fontPath, int px) {
    TTF_Font* font = open(fontPath);
    if (!font) font = fallback_;
    if (!font) return {px, px};
    sized(font, px, 0);
    return {TTF_FontHeight(font), TTF_FontAscent(font)};
}

const GlyphCache::Glyph& GlyphCache::glyph(const std::string& fontPath, int px, int outline,
                                           char32_t codePoint) {
    // The entry goes in before rendering, so each early return below leaves an empty mask that
    // later calls reuse. Map entries stay put while others are added, so returned references
    // survive further lookups.
    auto [it, fresh] = glyphs_.try_emplace({fontPath, px, outline, codePoint});
    Glyph& g = it->second;
    if (!fresh) return g;
    TTF_Font* font = open(fontPath);
    if (!font || !TTF_GlyphIsProvided32(font, codePoint)) font = fallback_;
    if (!font) return g;
    // An outlined mask is 2 x outline larger with the glyph moved in by the outline, whatever
    // ascent the outlined font reports.
    int ascent = TTF_FontAscent(sized(font, px, 0)) + outline;
    // The outline is set only after the ascent was measured without one: an ascent of 20 with
    // outline 2 gives 22.
    sized(font, px, outline);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return g;
    g.width = argb->w;
    g.height = argb->h;
    g.ascent = ascent;
    g.alpha.resize(static_cast<size_t>(g.width) * g.height);
    for (int y = 0; y < g.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<size_t>(y) * argb->pitch);
        // The glyph is rendered in white, so its shape lies in the alpha alone, the top byte of an
        // ARGB8888 pixel.
        for (int x = 0; x < g.width; ++x)
            g.alpha[static_cast<size_t>(y) * g.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(argb);
    return g;
}

}  // namespace host
