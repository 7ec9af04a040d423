#pragma once
#include <functional>
#include <string>

#include "host/scene/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

class Canvas;

// A desktop window showing the design area, scaled to fit the screen with its proportions kept.
// The left mouse button acts as a finger: press, drag and release become a touch's began, moved
// and ended, at design points.
class SdlWindow {
  public:
    enum class TouchPhase { Began, Moved, Ended };
    using TouchHandler = std::function<void(TouchPhase phase, const Vec2& designPoint)>;

    // Throws std::runtime_error when no window can be opened (no display).
    SdlWindow(const std::string& title, int designWidth, int designHeight);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void show(Canvas& canvas);
    // Handles what happened since the last call; false once the window is closed or the process
    // is asked to stop (SIGINT, SIGTERM).
    bool pollEvents(const TouchHandler& onTouch);

  private:
    void release();

    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    bool pressed_ = false;
};

}  // namespace host
