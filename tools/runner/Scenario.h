#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One step of a scenario file: the object of one line.
struct Step {
    int line = 0;
    std::string kind;  // "entry", "recv", "frames", "advance", "wall", "random", "tap", ...
    nlohmann::ordered_json body;
};

// A scenario file that cannot be run: where and why.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Reads a scenario (JSON lines; blank lines and lines starting with '#' are skipped) and checks
// every step before anything runs. Throws ScenarioError naming the first bad line.
std::vector<Step> parseScenario(std::string_view text);

}  // namespace runner
