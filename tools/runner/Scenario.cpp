/*
 * Turns scenario text, one JSON object a line, into checked steps ready to run. parseScenario
 * finds the one key that names a step's kind, then runs that kind's entry in the checks table on
 * the whole object. The first bad line throws ScenarioError with its number, so a caller gets
 * either every step or none. Keys that no check looks at are ignored and stay in the step's body.
 */
#include "runner/Scenario.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace runner {

namespace {

using json = nlohmann::ordered_json;
using Check = std::function<std::string(const json&)>;  // empty when the step is sound

// 2147483647 passes and 2147483648 does not. A number written with a fraction, such as 5.0, is
// parsed as floating point and refused.
bool isInt32(const json& v) {
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
    }
    return v.is_number_unsigned() &&
           v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
}

// The type test must come first, because get<double> throws on a string or an array.
bool isFinite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// Returns the problem, or an empty string when the key is there and holds a string. contains
// guards the lookup, since operator[] on a const object needs an existing key.
std::string needString(const json& s, const char* key) {
    return s.contains(key) && s[key].is_string() ? "" : std::string("\"") + key + "\" needs a string";
}

// Built once, on the first call. Each check may index its own key without testing for it, because
// parseScenario picks a check only after finding that key; other keys need a contains test first.
// A new kind also belongs in the list that the unknown-step message gives.
const std::map<std::string, Check>& checks() {
    static const std::map<std::string, Check> table = {
        {"entry",
         [](const json& s) -> std::string {
             if (!s["entry"].is_string()) return "\"entry\" needs a string";
             const auto& e = s["entry"].get_ref<const std::string&>();
             if (e != "main" && e != "LoadSheetScript" && e != "PushMainScene")
                 return "unknown entry \"" + e + "\" (main, LoadSheetScript or PushMainScene)";
             return "";
         }},
        {"recv",
         [](const json& s) -> std::string {
             if (!isInt32(s["recv"])) return "\"recv\" needs an action id (a whole number)";
             bool hasMsg = s.contains("msg"), hasText = s.contains("text");
             // Equal flags mean both or neither, so one comparison refuses both cases.
             if (hasMsg == hasText) return "\"recv\" needs exactly one of \"msg\" or \"text\"";
             if (hasMsg && !s["msg"].is_object()) return "\"msg\" needs an object";
             if (hasText && !s["text"].is_string()) return "\"text\" needs a string";
             return "";
         }},
        {"frames",
         [](const json& s) -> std::string {
             // The type is tested before the value is read, so 2.5 or "10" gets the message and
             // not an exception. The bounds also keep the count within a 32-bit int.
             if (!s["frames"].is_number_integer() || s["frames"].get<int64_t>() < 0 ||
                 s["frames"].get<int64_t>() > 100'000'000)
                 return "\"frames\" needs a count from 0 to 100000000";
             // dt may be left out, and zero is allowed.
             if (s.contains("dt") && (!isFinite(s["dt"]) || s["dt"].get<double>() < 0))
                 return "\"dt\" needs a number of seconds >= 0";
             return "";
         }},
        {"advance",
         [](const json& s) -> std::string {
             // At the 60 frames a second of HostWorld::advance, the upper bound comes to 600
             // million frames.
             if (!isFinite(s["advance"]) || s["advance"].get<double>() < 0 ||
                 s["advance"].get<double>() > 1e7)
                 return "\"advance\" needs seconds from 0 to 10000000";
             return "";
         }},
        {"wall",
         [](const json& s) -> std::string {
             return s["wall"].is_number_integer() ? "" : "\"wall\" needs whole seconds";
         }},
        {"random",
         [](const json& s) -> std::string {
             if (!s["random"].is_array()) return "\"random\" needs an array of whole numbers";
             // An empty array passes, since there is no element to refuse.
             for (const auto& v : s["random"])
                 if (!isInt32(v)) return "\"random\" needs an array of whole numbers";
             return "";
         }},
        {"tap",
         [](const json& s) -> std::string {
             const json& at = s["tap"];
             // A string is taken as a node name without looking for the node; an array must hold
             // exactly two numbers.
             if (at.is_string() || (at.is_array() && at.size() == 2 && isFinite(at[0]) && isFinite(at[1])))
                 return "";
             return "\"tap\" needs a node name or a point [x, y]";
         }},
        {"drag",
         [](const json& s) -> std::string {
             if (auto e = needString(s, "drag"); !e.empty()) return e;
             // A missing "by" becomes a null value, which the array test below refuses with the
             // same message as a malformed one.
             const auto& by = s.contains("by") ? s["by"] : json();
             if (!by.is_array() || by.size() != 2 || !isFinite(by[0]) || !isFinite(by[1]))
                 return "\"by\" needs [dx, dy]";
             return "";
         }},
        {"type",
         [](const json& s) -> std::string {
             if (auto e = needString(s, "type"); !e.empty()) return e;
             return needString(s, "text");
         }},
        {"screenshot",
         [](const json& s) -> std::string {
             if (auto e = needString(s, "screenshot"); !e.empty()) return e;
             const auto& path = s["screenshot"].get_ref<const std::string&>();
             // Five characters is the shortest name with something before the ending: "a.png"
             // passes, ".png" does not. The length test also keeps size() - 4 from wrapping
             // around. Case counts, so "a.PNG" is refused.
             if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0)
                 return "\"screenshot\" needs a file name ending in .png";
             return "";
         }},
        {"dump",
         [](const json& s) -> std::string {
             // No type test is needed: a value that is not a string compares unequal to both
             // names.
             return s["dump"] == "tree" || s["dump"] == "state" ? ""
                                                                : "\"dump\" knows \"tree\" and \"state\"";
         }},
    };
    return table;
}

}  // namespace

std::vector<Step> parseScenario(std::string_view text) {
    std::vector<Step> steps;
    int lineNo = 0;
    size_t pos = 0;
    // pos may equal the size: empty text, or text ending in a newline, gives one last empty line,
    // which is skipped.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in an
        // editor.
        ++lineNo;
        // Drops the carriage return of Windows line ends, so that a line holding nothing else
        // counts as blank.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        size_t first = raw.find_first_not_of(" \t");
        // A comment needs # as its first character after spaces and tabs; after a step on the same
        // line it makes the JSON invalid.
        if (first == std::string_view::npos || raw[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        // With exceptions off, bad JSON gives a discarded value, which lets the error carry the
        // scenario's own line number.
        json body = json::parse(raw, nullptr, false);
        if (body.is_discarded()) throw ScenarioError(lineNo, "not a JSON object");
        if (!body.is_object()) throw ScenarioError(lineNo, "a step must be a JSON object");
        std::string kind;
        // The whole table is walked even after a match, to catch a second kind. The map is sorted
        // by name, so a step with "tap" and "drag" is reported as naming "drag" and then "tap".
        for (const auto& [name, check] : checks()) {
            if (!body.contains(name)) continue;
            if (!kind.empty())
                throw ScenarioError(lineNo, "a step names both \"" + kind + "\" and \"" + name + "\"");
            kind = name;
        }
        if (kind.empty())
            throw ScenarioError(lineNo,
                                "unknown step (expected one of entry, recv, frames, advance, wall, random, "
                                "tap, drag, type, dump, screenshot)");
        if (std::string problem = checks().at(kind)(body); !problem.empty())
            throw ScenarioError(lineNo, problem);
        // The body is moved only after its check has passed; the line number stays with the step.
        steps.push_back({lineNo, kind, std::move(body)});
        if (end == text.size()) break;
    }
    return steps;
}

}  // namespace runner
