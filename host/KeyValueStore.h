#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace host {

// The persistent store of integers by text key. A missing key reads 0. `flush` writes the whole
// store to one file in the writable folder through a temporary file and a rename, so a crash in
// the middle of a flush leaves the previous file intact.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "harbor_store.json";

    static KeyValueStore& getInstance();

    int64_t getIntegerForKey(const std::string& key) const;
    void setIntegerForKey(const std::string& key, int64_t value);
    void flush();

    // Drops what is in memory and reads the file of the current writable folder again.
    void reload();
    std::string filePath() const;

private:
    KeyValueStore() = default;
    void ensureLoaded() const;
    mutable bool loaded_ = false;
    mutable std::map<std::string, int64_t> values_;
};

}  // namespace host
