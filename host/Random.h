#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace host {

// The pseudo-random source: a whole number from 1 to n. Seedable; tests script answers.
class Random {
public:
    static Random& getInstance();

    // Uniform in [1, n]; n below 1 answers 1. A scripted answer is used first (clamped to [1, n]).
    int next(int n);
    void seed(uint64_t s) { engine_.seed(s); }
    void script(std::deque<int> answers) { scripted_ = std::move(answers); }
    void pushScripted(int answer) { scripted_.push_back(answer); }
    size_t scriptedLeft() const { return scripted_.size(); }

private:
    Random() : engine_(5489u) {}
    std::mt19937_64 engine_;
    std::deque<int> scripted_;
};

}  // namespace host
