/*
 * Timer records sit in one vector in scheduling order, and a removal only marks its record dead.
 * compact() erases the dead ones once no update() is running, so the index loop in runPass() stays
 * valid while callbacks schedule and unschedule. The owners_ counts include dead records until
 * that sweep, and they let the owner calls return without a walk. frame_ advances only in
 * beginFrame(), which must come before update() or new and resumed timers never become ready.
 */
#include "host/scene/Scheduler.h"

#include <algorithm>

namespace host {

namespace {
// Summed frame times can fall just short of an interval: ten steps of 0.1 add up to
// 0.9999999999999999, which must still reach 1.
constexpr double kTimeEpsilon = 1e-9;
}

Scheduler* Scheduler::getInstance() {
    static Scheduler* instance = new Scheduler();
    return instance;
}

int Scheduler::schedule(Callback callback, const void* owner, double interval, bool paused) {
    auto timer = std::make_shared<Timer>();
    timer->id = nextId_++;
    timer->owner = owner;
    // A negative or NaN interval becomes 0 too, and runPass() tells the two kinds apart by an
    // exact compare with 0.
    timer->interval = interval > 0 ? interval : 0;
    timer->callback = std::move(callback);
    // A timer added in frame 7 is ready in frame 8, even if frame 7's update() has yet to run.
    timer->readyFrame = frame_ + 1;
    timer->paused = paused;
    timers_.push_back(timer);
    ++owners_[owner];
    return timer->id;
}

void Scheduler::unschedule(int id) {
    for (auto& t : timers_)
        if (t->alive && t->id == id) {
            t->alive = false;
            dirty_ = true;
            break;
        }
    compact();
}

void Scheduler::unscheduleAllForOwner(const void* owner) {
    if (!owns(owner)) return;
    for (auto& t : timers_)
        if (t->alive && t->owner == owner) {
            t->alive = false;
            dirty_ = true;
        }
    compact();
}

bool Scheduler::isScheduled(int id) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [id](const auto& t) { return t->alive && t->id == id; });
}

void Scheduler::pauseOwner(const void* owner) {
    if (!owns(owner)) return;
    for (auto& t : timers_)
        if (t->owner == owner) t->paused = true;
}

void Scheduler::resumeOwner(const void* owner) {
    if (!owns(owner)) return;
    // A timer that was not paused is left alone, or resuming its owner would make it miss the
    // current frame. elapsed is kept, so time counted before the pause still adds up.
    for (auto& t : timers_)
        if (t->owner == owner && t->paused) {
            t->paused = false;
            t->readyFrame = frame_ + 1;
        }
}

size_t Scheduler::timerCount() const {
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->alive; });
}

void Scheduler::runPass(bool perFrame, size_t count, double dt) {
    for (size_t i = 0; i < count && i < timers_.size(); ++i) {
        // A callback that schedules can reallocate timers_, so the loop holds its own pointer
        // rather than a reference into the vector.
        std::shared_ptr<Timer> t = timers_[i];
        if (!t->alive || t->paused || t->readyFrame > frame_ || (t->interval == 0) != perFrame) continue;
        if (perFrame) {
            t->callback(dt);
            continue;
        }
        t->elapsed += dt;
        if (t->elapsed + kTimeEpsilon < t->interval) continue;
        double elapsed = t->elapsed;
        // Cleared before the call, and the excess is dropped: with interval 1, 0.75 plus a dt of
        // 0.5 passes 1.25 and restarts from 0, not 0.25.
        t->elapsed = 0;
        t->callback(elapsed);
    }
}

void Scheduler::update(double dt) {
    // The destructor also runs when a callback throws, so updating_ cannot stay raised and block
    // compact(). It is a counter so that a nested update() leaves the sweep to the outermost one.
    struct Updating {
        Scheduler& s;
        explicit Updating(Scheduler& sc) : s(sc) { ++s.updating_; }
        ~Updating() {
            --s.updating_;
            s.compact();
        }
    } updating(*this);
    // Timers added by callbacks land past `count` and wait for the next frame anyway.
    const size_t count = timers_.size();
    runPass(true, count, dt);
    runPass(false, count, dt);
}

void Scheduler::compact() {
    if (updating_ || !dirty_) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [this](const auto& t) {
                                     if (t->alive) return false;
                                     // The count drops once per erased record, and the key goes at
                                     // zero because owns() only tests whether the key exists.
                                     if (auto it = owners_.find(t->owner); --it->second == 0) owners_.erase(it);
                                     return true;
                                 }),
                  timers_.end());
    dirty_ = false;
}

void Scheduler::reset() {
    for (auto& t : timers_) t->alive = false;
    dirty_ = true;
    compact();
}

}  // namespace host
