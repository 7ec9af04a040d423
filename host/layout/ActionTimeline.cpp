#include "host/layout/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "host/layout/Timeline.h"
#include "host/scene/Node.h"

namespace host {

namespace {
// Summed frame times carry rounding; a frame this close to the end counts as the end.
constexpr double kFrameEpsilon = 1e-6;
}  // namespace

std::shared_ptr<ActionTimeline> ActionTimeline::create(std::shared_ptr<const Timeline> timeline) {
    if (!timeline) return nullptr;
    return std::shared_ptr<ActionTimeline>(new ActionTimeline(std::move(timeline)));
}

int ActionTimeline::getDuration() const {
    return timeline_->getDuration();
}

double ActionTimeline::getFrameRate() const {
    return timeline_->getFrameRate();
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame_ = std::clamp(startFrame, 0, getDuration());
    frame_ = startFrame_;
    loop_ = loop;
    playing_ = true;
    lastFrameCount_ = 0;
    show();
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    frame_ = std::clamp(frame, 0, getDuration());
    playing_ = false;
    lastFrameCount_ = 0;
    show();
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    trackNodes_.clear();
    for (const auto& track : timeline_->tracks()) {
        Node* node = target->getName() == track.node ? target : target->findDescendantByName(track.node);
        trackNodes_.push_back(node ? node->weak_from_this() : std::weak_ptr<Node>());
    }
    show();
}

void ActionTimeline::stop() {
    trackNodes_.clear();
    Action::stop();
}

void ActionTimeline::show() {
    const auto& tracks = timeline_->tracks();
    for (size_t i = 0; i < trackNodes_.size(); ++i)
        if (auto node = trackNodes_[i].lock()) Timeline::applyTrack(tracks[i], frame_, *node);
}

void ActionTimeline::step(double dt) {
    if (!playing_ || !target_) return;
    const double end = getDuration();
    frame_ += std::max(0.0, dt) * getFrameRate() * speed_;
    if (frame_ < end - kFrameEpsilon) {
        show();
        return;
    }
    if (loop_ && end > startFrame_) {
        // A step longer than the whole loop still reports the end once, as the scheduler does.
        frame_ = startFrame_ + std::fmod(std::max(0.0, frame_ - end), end - startFrame_);
        if (frame_ >= end - kFrameEpsilon) frame_ = startFrame_;
    } else {
        frame_ = end;
        playing_ = false;
    }
    show();
    reachedLastFrame();
}

void ActionTimeline::reachedLastFrame() {
    ++lastFrameCount_;
    if (!onLastFrame_) return;
    // The callback may remove the node, stop this action or replace the callback.
    auto keep = shared_from_this();
    auto callback = onLastFrame_;
    callback();
}

}  // namespace host
