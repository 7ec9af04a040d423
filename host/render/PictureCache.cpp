/*
 * Turns picture names into SDL textures and keeps them for later calls. The two public lookups
 * build a cache key and candidate paths, then meet in texture(), which fills an entry on first use
 * and returns the colour or the grey version. Loading goes from file to 32-bit surface to texture,
 * with greying done on the surface in between. The cache owns the textures, but they belong to the
 * renderer passed in, so that renderer must outlive the cache. Placeholder colours are computed
 * from the name alone and touch no cache state.
 */
#include "host/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "host/FileUtils.h"
#include "host/Log.h"

namespace host {

namespace {
// Gives the full path, or an empty string when no regular file is there. The error_code overload
// turns a failed file check into "no picture" instead of an exception.
std::string existingPicture(const std::string& name) {
    if (name.empty()) return {};
    std::error_code ec;
    std::string full = FileUtils::getInstance().getResourceRoot() + name;
    return std::filesystem::is_regular_file(full, ec) ? full : std::string{};
}

// "ui/main.plist" gives "main/": directory and extension are dropped. An empty atlas gives an
// empty prefix rather than "/", so the frame is then looked up by its bare name.
std::string atlasFolder(const std::string& atlas) {
    std::string stem = std::filesystem::path(atlas).stem().string();
    return stem.empty() ? std::string{} : stem + "/";
}

// Needs a surface of 32 bits per pixel, since rows are read as uint32_t; load() converts before
// calling. The weights add up to 1, so white stays 255, while pure red becomes 76. Alpha is kept.
void makeGray(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            auto l = static_cast<uint8_t>(std::lround(0.299 * r + 0.587 * g + 0.114 * b));
            row[x] = SDL_MapRGBA(s->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

PictureCache::~PictureCache() {
    for (auto& [key, e] : entries_) {
        if (e.normal) SDL_DestroyTexture(e.normal);
        if (e.gray) SDL_DestroyTexture(e.gray);
    }
}

// The key holds the atlas, so equal frame names in two atlases get separate entries, and the
// prefix keeps frames apart from files.
SDL_Texture* PictureCache::frameTexture(const std::string& frameName, const std::string& atlas, bool gray) {
    return texture("frame:" + atlas + ":" + frameName, atlasFolder(atlas) + frameName, frameName, gray);
}

SDL_Texture* PictureCache::fileTexture(const std::string& file, bool gray) {
    return texture("file:" + file, file, {}, gray);
}

SDL_Texture* PictureCache::texture(const std::string& key, const std::string& primary,
                                   const std::string& secondary, bool gray) {
    // A miss is stored as well, with an empty path, so a picture file added later is not noticed
    // by this cache.
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    if (fresh) {
        e.path = existingPicture(primary);
        if (e.path.empty()) e.path = existingPicture(secondary);
        if (!e.path.empty()) e.normal = load(e.path, false);
    }
    if (!gray || !e.normal) return e.normal;
    // Marked before loading, so a failed grey version is not read again on later calls; the
    // coloured picture stands in for it.
    if (!e.grayTried) {
        e.grayTried = true;
        e.gray = load(e.path, true);
    }
    return e.gray ? e.gray : e.normal;
}

SDL_Texture* PictureCache::load(const std::string& path, bool gray) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("Renderer: cannot read the picture \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    if (gray) makeGray(argb);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, argb);
    SDL_FreeSurface(argb);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

Color3B PictureCache::placeholderColour(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Mid saturation and a light value keep the dark name legible on every box.
    double hue = (h % 360) / 60.0;
    // Saturation runs from 0.35 to 0.55 and value from 0.72 to 0.88, taken from other bits of the
    // hash than its lowest ones.
    double s = 0.35 + ((h >> 9) % 21) / 100.0;
    double v = 0.72 + ((h >> 17) % 17) / 100.0;
    // HSV to RGB: c is the strongest channel, x the second, and m lifts the three to the wanted
    // value. Hue 1.5 gives x = c / 2 and lands in case 1, a yellowish green. Hue stays below 6, so
    // the default case is sector 5.
    double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    auto byte = [m](double u) { return static_cast<uint8_t>(std::lround((u + m) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace host
