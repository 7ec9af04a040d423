/*
 * Writes what the host reports as a transcript of one JSON object per line, each under a key that
 * tells the kind of event. Most handlers build an ordered object and pass it through dump, so keys
 * keep the order given here.
 */
#include "runner/Transcript.h"

#include <nlohmann/json.hpp>

namespace runner {

namespace {
using json = nlohmann::ordered_json;
// Invalid UTF-8 is replaced instead of throwing, and other text stays unescaped.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
}  // namespace

void Transcript::write(std::string_view line) { out_ << dump(json{{"log", std::string(line)}}) << '\n'; }

void Transcript::onToast(const std::string& text) { out_ << dump(json{{"toast", text}}) << '\n'; }

void Transcript::onMusic(const std::string& path, bool loop, double volume) {
    out_ << dump(json{{"music", {{"path", path}, {"loop", loop}, {"volume", volume}}}}) << '\n';
}

void Transcript::onSound(const std::string& path, bool loop, double volume, int id) {
    out_ << dump(json{{"sound", {{"path", path}, {"loop", loop}, {"volume", volume}, {"id", id}}}}) << '\n';
}

void Transcript::onStopSound(int id) { out_ << dump(json{{"sound", {{"stop", id}}}}) << '\n'; }

void Transcript::onPresent(const std::string& className) { out_ << dump(json{{"present", className}}) << '\n'; }

void Transcript::onDismiss(const std::string& className) { out_ << dump(json{{"dismiss", className}}) << '\n'; }

// The request's own JSON goes in unparsed, so it must be valid and on one line.
void Transcript::onSend(const host::Request& request) { out_ << "{\"send\":" << request.toJson() << "}\n"; }

void Transcript::line(const std::string& key, const std::string& jsonValue) {
    out_ << dump(json{{key, json::parse(jsonValue, nullptr, false)}}) << '\n';
}

}  // namespace runner
