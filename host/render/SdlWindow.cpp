/*
 * Opens a desktop window, shows finished canvas pictures in it and reports the left mouse button
 * as touches. The constructor builds a chain of video subsystem, window, renderer and streaming
 * texture, and release() takes it down in reverse, for the destructor and for a failed constructor
 * alike. show() copies a canvas into the texture and presents it, while pollEvents() empties the
 * event queue. The renderer's logical size keeps both drawing and mouse positions in design units
 * at whatever size the window has.
 */
#include "host/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "host/render/Canvas.h"

namespace host {

SdlWindow::SdlWindow(const std::string& title, int designWidth, int designHeight)
    : width_(designWidth), height_(designHeight) {
    // Nothing has been acquired if this fails, so it throws without calling release().
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    // A phone-shaped window that fits the screen.
    double scale = 1;
    SDL_Rect usable;
    // With 1020 usable rows and a design height of 1920 the scale is 960 / 1920 = 0.5. If the
    // bounds cannot be read, the window opens at full design size.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        scale = std::clamp((usable.h - 60.0) / designHeight, 0.25, 1.0);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(designWidth * scale), static_cast<int>(designHeight * scale),
                               SDL_WINDOW_RESIZABLE);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_) {
        // Mouse events arrive in design pixels, the picture letterboxed into the window.
        SDL_RenderSetLogicalSize(renderer_, designWidth, designHeight);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   designWidth, designHeight);
    }
    // One test covers the three steps, since each is tried only when the one before it worked.
    if (!frame_) {
        // The message is copied first because the SDL calls in release() may replace it. The
        // explicit release is needed because a destructor does not run for an object whose
        // constructor throws.
        std::string why = SDL_GetError();
        release();
        throw std::runtime_error("cannot open a window: " + why);
    }
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
}

SdlWindow::~SdlWindow() {
    release();
}

void SdlWindow::release() {
    if (frame_) SDL_DestroyTexture(frame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    frame_ = nullptr, renderer_ = nullptr, window_ = nullptr;
    // Gives back the one SDL_InitSubSystem call of the constructor, so release() must run just
    // once per successful initialisation.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::show(Canvas& canvas) {
    // The surface must have the texture's ARGB8888 layout and at least the design size, because
    // the upload covers the whole texture.
    SDL_Surface* picture = canvas.finishedSurface();
    SDL_UpdateTexture(frame_, nullptr, picture->pixels, picture->pitch);
    // The clear also paints the bars beside the letterboxed picture.
    SDL_SetRenderDrawColor(renderer_, 20, 20, 20, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::pollEvents(const TouchHandler& onTouch) {
    SDL_Event e;
    bool open = true;
    // SDL counts y from the top, design points from the bottom: at height 1920, mouse y 0 becomes
    // 1920.
    auto design = [this](int x, int y) { return Vec2(x, height_ - y); };
    // Runs until the queue is empty, so events after a quit request are still delivered before
    // false is returned.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // pressed_ lasts between calls and pairs the phases: no second Began before an
                // Ended, and no Moved or Ended without a Began.
                if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                    pressed_ = true;
                    onTouch(TouchPhase::Began, design(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed_) onTouch(TouchPhase::Moved, design(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                    pressed_ = false;
                    onTouch(TouchPhase::Ended, design(e.button.x, e.button.y));
                }
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace host
