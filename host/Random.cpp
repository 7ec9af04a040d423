/*
 * A scripted answer, when one is queued, is consumed and clamped without touching the engine;
 * otherwise the engine draws from 1 to n.
 */
#include "host/Random.h"

#include <algorithm>

namespace host {

Random& Random::getInstance() {
    static Random instance;
    return instance;
}

int Random::next(int n) {
    if (n < 1) n = 1;
    if (!scripted_.empty()) {
        int v = scripted_.front();
        scripted_.pop_front();
        return std::clamp(v, 1, n);
    }
    std::uniform_int_distribution<int> dist(1, n);
    return dist(engine_);
}

}  // namespace host
