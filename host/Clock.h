#pragma once
#include <cstdint>

namespace host {

// The two clocks of the host: a monotonic one in seconds (differences are elapsed time) and the
// wall clock in whole seconds (comparable across runs).
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual int64_t wallSeconds() const = 0;
};

// The process's clock: steady time since start, and the system's wall clock.
class SystemClock : public Clock {
public:
    SystemClock();
    double now() const override;
    int64_t wallSeconds() const override;

private:
    int64_t originNanos_;
};

// A clock that moves only when told: tests and scenarios step it.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0.0, int64_t wall = 1'700'000'000) : now_(start), wall_(wall), wallBase_(start) {}
    double now() const override { return now_; }
    // The wall clock follows the monotonic one from the last setWall.
    int64_t wallSeconds() const override;
    void advance(double seconds) { now_ += seconds; }
    void setWall(int64_t seconds) { wall_ = seconds; wallBase_ = now_; }

private:
    double now_;
    int64_t wall_;
    double wallBase_;
};

// The clock every host service reads. Defaults to a SystemClock.
Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock. Returns the previous one.
Clock* setClock(Clock* c);

}  // namespace host
