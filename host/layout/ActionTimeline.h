#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "host/actions/Action.h"

namespace host {

class Node;
class Timeline;

// Plays a layout file's animation on the tree loaded from that file: run it on the tree's root
// with Node::runAction, then gotoFrameAndPlay. Each named track drives the node of that name (the
// root itself or its first descendant of that name, found when the action starts).
//
// Time: the current frame advances by dt x frame rate x speed per step. On reaching the last frame
// (the duration), a looped play wraps back to its start frame; a play-once stops there and keeps
// showing the last frame. Either way the last-frame callback runs, at most once per step, after the
// frame is shown; it may remove the node. The action never finishes on its own: it stays on its
// node, readable by tag, until the node is cleaned up or the action is stopped.
class ActionTimeline : public Action {
  public:
    static std::shared_ptr<ActionTimeline> create(std::shared_ptr<const Timeline> timeline);

    int getDuration() const;
    double getFrameRate() const;
    const Timeline& timeline() const { return *timeline_; }

    // Plays from `startFrame` (clamped to the timeline), once or looping.
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Shows `frame` and stops there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    // The frame shown, with its fraction.
    double getCurrentFrame() const { return frame_; }
    // Times the last frame has been reached since the last gotoFrame call.
    int getLastFrameCount() const { return lastFrameCount_; }

    // A factor on the authored speed: 0.5 takes twice as long. Negative values count as 0.
    void setTimeSpeed(double speed) { speed_ = speed > 0 ? speed : 0; }
    double getTimeSpeed() const { return speed_; }

    void setLastFrameCallFunc(std::function<void()> callback) { onLastFrame_ = std::move(callback); }
    void clearLastFrameCallFunc() { onLastFrame_ = nullptr; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }

  private:
    explicit ActionTimeline(std::shared_ptr<const Timeline> timeline) : timeline_(std::move(timeline)) {}
    void show();
    void reachedLastFrame();

    std::shared_ptr<const Timeline> timeline_;
    std::vector<std::weak_ptr<Node>> trackNodes_;  // parallel to the timeline's tracks
    double frame_ = 0;
    int startFrame_ = 0;
    double speed_ = 1;
    bool playing_ = false;
    bool loop_ = false;
    int lastFrameCount_ = 0;
    std::function<void()> onLastFrame_;
};

}  // namespace host
