#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace soak {

// The largest value of a field over the first and over the second half of a run's samples.
template <class Sample, class Field>
std::pair<size_t, size_t> halves(const std::vector<Sample>& samples, Field field) {
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    auto largest = [&](auto from, auto to) {
        size_t most = 0;
        for (auto it = from; it != to; ++it) most = std::max(most, (*it).*field);
        return most;
    };
    return {largest(samples.begin(), middle), largest(middle, samples.end())};
}

}  // namespace soak
