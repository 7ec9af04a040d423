#pragma once
#include <cstdint>
#include <memory>

#include "host/scene/AffineTransform.h"
#include "host/scene/Geometry.h"

namespace host {

class Node;
class Renderer;
class Scheduler;
class ActionManager;

// The running scene and the frame.
//
// A frame (host::runOneFrame) is: beginFrame(), the server link's poll, then runFrame(dt), which
// runs the scheduler's callbacks, then the actions, then the drawing when a renderer is attached.
class Director {
  public:
    static Director* getInstance();

    // Makes `scene` the running scene: the old one (if any) exits and is cleaned up, then the new
    // one enters, before this returns. Passing the running scene again changes nothing.
    void replaceScene(std::shared_ptr<Node> scene);
    void runWithScene(std::shared_ptr<Node> scene) { replaceScene(std::move(scene)); }
    Node* getRunningScene() const { return scene_.get(); }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // Not owned; nullptr for none (the default).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // The design area the screens are laid out on.
    Size getWinSize() const { return {750, 1334}; }

    void beginFrame();
    void runFrame(double dt);
    // Walks the running scene into `renderer` as a frame's drawing does, without running a frame
    // (screenshots between frames).
    void drawScene(Renderer& renderer) const;
    uint64_t getTotalFrames() const { return frames_; }

    // Ends the running scene and every timer and action, and detaches the renderer (tests).
    void reset();

  private:
    Director() = default;
    static void visit(Renderer& renderer, const Node& node, const AffineTransform& parent,
                      double parentOpacity, bool cascade);

    std::shared_ptr<Node> scene_;
    Renderer* renderer_ = nullptr;
    uint64_t frames_ = 0;
    bool frameBegun_ = false;
};

}  // namespace host
