#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "host/render/Canvas.h"

struct SDL_Texture;

namespace host {

// Layers for stencils with a shape. While a layer is open, drawing goes into it instead of the
// canvas; closing it draws the stencil into a mask and lays onto what lies below only the layer's
// pixels where the mask lets them through. Layers nest.
class StencilLayers {
  public:
    explicit StencilLayers(Canvas& canvas) : canvas_(canvas) {}
    ~StencilLayers();
    StencilLayers(const StencilLayers&) = delete;
    StencilLayers& operator=(const StencilLayers&) = delete;

    // Later drawing goes into a fresh layer; only `bounds` of it can be kept.
    void open(const PixelRect& bounds);
    // Closes the top layer. `drawMask` draws the stencil; a pixel is kept where the mask's alpha
    // is above `threshold` (0 to 255), or, `inverted`, where it is not.
    void close(const std::function<void()>& drawMask, int threshold, bool inverted);
    size_t depth() const { return open_.size(); }

  private:
    SDL_Texture* target(std::vector<SDL_Texture*>& pool, size_t index);
    void clearTarget(SDL_Texture* texture, const PixelRect& bounds);
    void read(SDL_Texture* texture, const PixelRect& bounds, std::vector<uint32_t>& pixels);

    Canvas& canvas_;
    std::vector<SDL_Texture*> layers_, masks_;  // by depth, kept for the next frames
    SDL_Texture* upload_ = nullptr;
    std::vector<PixelRect> open_;
    std::vector<uint32_t> layerPixels_, maskPixels_;
};

}  // namespace host
