#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace host {

// Timers driven by the frame: per-frame callbacks get the frame time, interval callbacks get the
// time since their last call.
//
// Order inside a frame: every per-frame callback in the order they were scheduled, then every
// interval callback in that order. An interval callback fires once in the frame in which its
// accumulated time reaches the interval (within 1e-9 s) and then starts counting from 0: a long
// frame gives one call with the whole elapsed time, never a burst.
// A callback scheduled during a frame first counts in the next frame. Unscheduling takes effect at
// once, also for a callback later in the same frame and for the running callback itself.
class Scheduler {
  public:
    using Callback = std::function<void(double dt)>;

    static Scheduler* getInstance();

    // Calls `callback` every `interval` seconds of frame time (0: every frame) until unscheduled.
    // `owner` groups timers for pause, resume and unscheduleAllForOwner; any address serves.
    // Returns the timer's id, above 0.
    int schedule(Callback callback, const void* owner, double interval, bool paused = false);
    void unschedule(int id);
    void unscheduleAllForOwner(const void* owner);
    bool isScheduled(int id) const;
    // A paused timer neither fires nor counts time. Resuming counts again from the next frame.
    void pauseOwner(const void* owner);
    void resumeOwner(const void* owner);
    size_t timerCount() const;

    // The frame: beginFrame() marks its start (timers added afterwards wait for the next one),
    // update(dt) runs the callbacks.
    void beginFrame() { ++frame_; }
    void update(double dt);

    // Drops every timer (tests).
    void reset();

  private:
    struct Timer {
        int id;
        const void* owner;
        double interval;
        Callback callback;
        double elapsed = 0;
        uint64_t readyFrame = 0;
        bool paused = false;
        bool alive = true;
    };
    Scheduler() = default;
    void runPass(bool perFrame, size_t count, double dt);
    void compact();

    std::vector<std::shared_ptr<Timer>> timers_;
    // Timers in timers_ by owner: most nodes own none, and their enter and exit must not walk
    // every timer.
    std::unordered_map<const void*, size_t> owners_;
    bool owns(const void* owner) const { return owners_.count(owner) != 0; }
    uint64_t frame_ = 0;
    int nextId_ = 1;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace host
