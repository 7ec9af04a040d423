#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace host {

// The persistent store of integers by text key. A missing key reads 0. `flush` writes the whole
// store to one file in the writable folder through a temporary file, a sync and a rename, so a
// crash in the middle of a flush leaves the previous file intact. A file that cannot be read
// whole is never overwritten: it is moved aside, and the keys read before the damage are kept.
// Clients sharing the folder take turns through a lock on the folder.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "harbor_store.json";

    static KeyValueStore& getInstance();

    int64_t getIntegerForKey(const std::string& key) const;
    void setIntegerForKey(const std::string& key, int64_t value);
    // False when the store could not be written; the first failure of a run of them is logged.
    bool flush();

    // Drops what is in memory and reads the file of the current writable folder again.
    void reload();
    std::string filePath() const;

private:
    KeyValueStore() = default;
    void ensureLoaded() const;
    void load() const;
    bool writeFile(std::string& failure) const;
    mutable bool loaded_ = false;
    // A damaged file that could not be moved aside: flushing would destroy it.
    mutable bool damagedInPlace_ = false;
    mutable std::map<std::string, int64_t> values_;
    bool failing_ = false;
};

}  // namespace host
