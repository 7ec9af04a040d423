#include "host/KeyValueStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/FileUtils.h"
#include "host/Log.h"

namespace host {

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

std::string KeyValueStore::filePath() const { return FileUtils::getInstance().getWritablePath() + kFileName; }

void KeyValueStore::reload() {
    loaded_ = false;
    values_.clear();
    ensureLoaded();
}

void KeyValueStore::ensureLoaded() const {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    std::ifstream in(filePath(), std::ios::binary);
    if (!in) return;
    std::ostringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log("KeyValueStore: " + filePath() + " is corrupt, starting empty");
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (value.is_number_integer())
            values_[key] = value.get<int64_t>();
        else
            log("KeyValueStore: skipping key " + key + " with a value that is not an integer");
    }
}

int64_t KeyValueStore::getIntegerForKey(const std::string& key) const {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int64_t value) {
    ensureLoaded();
    values_[key] = value;
}

void KeyValueStore::flush() {
    ensureLoaded();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string target = filePath();
    const std::string temp = target + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        out.flush();
        if (!out) {
            log("KeyValueStore: cannot write " + temp);
            return;
        }
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) log("KeyValueStore: cannot replace " + target + ": " + ec.message());
}

}  // namespace host
