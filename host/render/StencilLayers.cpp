/*
 * Collects drawing in off-screen textures and passes on just the pixels that a mask lets through.
 * Opening pushes a rectangle and points the renderer at a cleared layer; closing pops it, has the
 * caller draw the mask, reads both back into memory, filters them on the CPU and copies the result
 * onto the layer below, or onto the canvas when none is left. Depths have their own layer and mask
 * textures but share the upload texture and both pixel buffers. Layers close in the reverse order
 * of opening.
 */
#include "host/render/StencilLayers.h"

#include <SDL.h>

#include <algorithm>

namespace host {

StencilLayers::~StencilLayers() {
    for (auto* pool : {&layers_, &masks_})
        for (SDL_Texture* t : *pool) SDL_DestroyTexture(t);
    if (upload_) SDL_DestroyTexture(upload_);
}

SDL_Texture* StencilLayers::target(std::vector<SDL_Texture*>& pool, size_t index) {
    // Grows the pool up to this depth. The textures take the canvas's full size, so one made for a
    // small area also serves a larger one later.
    while (pool.size() <= index)
        pool.push_back(SDL_CreateTexture(canvas_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         canvas_.width(), canvas_.height()));
    return pool[index];
}

void StencilLayers::clearTarget(SDL_Texture* texture, const PixelRect& bounds) {
    SDL_SetRenderTarget(canvas_.sdl(), texture);
    canvas_.setClip(bounds);
    // With blending on, a fill of alpha 0 would change nothing and the earlier contents would
    // stay.
    SDL_SetRenderDrawBlendMode(canvas_.sdl(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(canvas_.sdl(), 0, 0, 0, 0);
    SDL_Rect r{bounds.x, bounds.y, bounds.w, bounds.h};
    SDL_RenderFillRect(canvas_.sdl(), &r);
}

void StencilLayers::read(SDL_Texture* texture, const PixelRect& bounds, std::vector<uint32_t>& pixels) {
    SDL_SetRenderTarget(canvas_.sdl(), texture);
    pixels.assign(static_cast<size_t>(bounds.w) * bounds.h, 0);
    SDL_Rect r{bounds.x, bounds.y, bounds.w, bounds.h};
    SDL_RenderReadPixels(canvas_.sdl(), &r, SDL_PIXELFORMAT_ARGB8888, pixels.data(), bounds.w * 4);
}

void StencilLayers::open(const PixelRect& bounds) {
    PixelRect b = bounds.intersect({0, 0, canvas_.width(), canvas_.height()});
    SDL_Texture* layer = target(layers_, open_.size());
    // The clipped rectangle is kept because closing reads, filters and copies exactly this area.
    open_.push_back(b);
    clearTarget(layer, b);
}

void StencilLayers::close(const std::function<void()>& drawMask, int threshold, bool inverted) {
    if (open_.empty()) return;
    const PixelRect b = open_.back();
    const size_t depth = open_.size() - 1;
    SDL_Texture* layer = layers_[depth];
    SDL_Texture* below = depth > 0 ? layers_[depth - 1] : nullptr;
    open_.pop_back();
    // Nothing can be kept of an empty area, so the mask is skipped, but later drawing must still
    // go to the target below.
    if (b.empty()) {
        SDL_SetRenderTarget(canvas_.sdl(), below);
        return;
    }
    SDL_Texture* mask = target(masks_, depth);
    clearTarget(mask, b);
    drawMask();
    read(mask, b, maskPixels_);
    read(layer, b, layerPixels_);
    // Blending onto a clear layer leaves colours multiplied by their alpha: undone here, as the
    // canvas blends them again.
    for (size_t i = 0; i < layerPixels_.size(); ++i) {
        uint32_t p = layerPixels_[i];
        uint32_t a = p >> 24;
        bool keep = static_cast<int>(maskPixels_[i] >> 24) > threshold;
        // With threshold 127, a mask alpha of 200 makes `keep` true: the pixel stays normally and
        // is cleared when inverted.
        if (keep == inverted || a == 0) {
            layerPixels_[i] = 0;
            continue;
        }
        if (a == 255) continue;
        // Adding half of `a` rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64) /
        // 128 = 128. The cap holds channels that rounding left slightly above their alpha.
        auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        layerPixels_[i] =
            a << 24 | straight(p >> 16 & 0xFF) << 16 | straight(p >> 8 & 0xFF) << 8 | straight(p & 0xFF);
    }
    if (!upload_) {
        upload_ = SDL_CreateTexture(canvas_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    canvas_.width(), canvas_.height());
        SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    }
    SDL_Rect r{b.x, b.y, b.w, b.h};
    SDL_UpdateTexture(upload_, &r, layerPixels_.data(), b.w * 4);
    SDL_SetRenderTarget(canvas_.sdl(), below);
    canvas_.setClip(std::nullopt);
    SDL_RenderCopy(canvas_.sdl(), upload_, &r, &r);
}

}  // namespace host
