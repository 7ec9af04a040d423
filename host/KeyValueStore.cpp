/*
 * Reads and writes a map of 64-bit integers as one JSON file. The first get, set or flush loads
 * it: load takes the folder lock, removes leftover temporary files, and streams the file through
 * PairReader, which fills values_ directly so that pairs before a syntax error survive. Sets
 * change only memory until flush, where writeFile writes everything to a temporary file and
 * renames it over the store. Loading happens behind const getters, hence the mutable state.
 * damagedInPlace_ carries a failed rename from load to writeFile, which then refuses to write
 * until a reload clears it.
 */
#include "host/KeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "host/FileUtils.h"
#include "host/Log.h"

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr const char* kTempInfix = ".tmp.";

void storeLog(const std::string& line) {
    log("KeyValueStore: " + line);
}

std::string errnoText() {
    return std::strerror(errno);
}

// Held while the store file of a folder is read, replaced or moved aside, so that clients
// sharing the folder never see each other's half-done work (nor remove each other's temporary
// files).
class FolderLock {
  public:
    // Blocks until the lock is granted; a signal only restarts the wait. A folder that cannot be
    // opened leaves fd() negative and nothing locked, which load tolerates and writeFile treats as
    // a failure.
    explicit FolderLock(const std::string& folder) {
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// The top-level pairs of a store file, up to the first damage. Anything but an object of whole
// numbers in the signed 64-bit range is damage; a refused value is named in the log.
class PairReader : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit PairReader(std::map<std::string, int64_t>& values) : values_(values) {}

    bool null() override { return value(std::nullopt, "null"); }
    bool boolean(bool) override { return value(std::nullopt, "not a number"); }
    bool number_integer(number_integer_t v) override { return value(v, ""); }
    // The parser reports non-negative numbers here and negative ones through number_integer, so
    // 9223372036854775807 is stored and 9223372036854775808 is refused.
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return value(std::nullopt, std::to_string(v) + ", outside the signed 64-bit range");
        return value(static_cast<int64_t>(v), "");
    }
    // Integers beyond what 64 bits hold also arrive as floats. The token tells them apart:
    // 18446744073709551616 has no point or exponent and is called out of range, while 1.5 and 1e3
    // are called fractions.
    bool number_float(number_float_t, const string_t& token) override {
        const bool whole = token.find_first_of(".eE") == std::string::npos;
        return value(std::nullopt, token + (whole ? ", outside the signed 64-bit range" : ", a fraction"));
    }
    bool string(string_t&) override { return value(std::nullopt, "a text"); }
    bool binary(binary_t&) override { return value(std::nullopt, "not a number"); }
    bool start_object(std::size_t) override { return open("an object"); }
    bool start_array(std::size_t) override { return open("a list"); }
    bool end_object() override { return --depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool key(string_t& k) override {
        // Keys inside a refused nested value are ignored, so key_ still names the top-level pair.
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        return damage("cannot be read past byte " + std::to_string(position));
    }

    const std::optional<std::string>& damage() const { return damage_; }

  private:
    // Depth 1 holds the values of the top object; deeper events belong to a refused value.
    bool value(std::optional<int64_t> v, const std::string& refused) {
        if (depth_ == 0) return damage("the file is not an object");
        if (depth_ > 1) return true;
        // A repeated key takes its last good number; a refused repeat leaves the earlier one in
        // place.
        if (v)
            values_[key_] = *v;
        else
            refuse(refused);
        return true;
    }
    // The depth rises even for a refused container, so that its end event balances. In
    // {"a":1,"b":{"c":2},"d":3}, a and d are stored, b is refused at depth 1, and c is skipped at
    // depth 2.
    bool open(const char* what) {
        if (depth_ == 0 && std::string_view(what) != "an object") return damage("the file is not an object");
        if (depth_ == 1) refuse(what);
        ++depth_;
        return true;
    }
    // Parsing continues after a refused value, so later keys are still read, yet the file counts
    // as damaged. Only the first reason is kept; each refusal is logged.
    void refuse(const std::string& what) {
        storeLog("refusing key " + key_ + ": " + what + ", not a whole number");
        if (!damage_) damage_ = "key " + key_ + " holds " + what;
    }
    bool damage(const std::string& why) {
        if (!damage_) damage_ = why;
        return false;
    }

    std::map<std::string, int64_t>& values_;
    std::string key_;
    int depth_ = 0;
    std::optional<std::string> damage_;
};

// Whole file, or nullopt with errno set when it cannot be read (ENOENT, ENOTDIR: there is none).
std::optional<std::string> readWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // close may change errno, which the caller reads to tell a missing file from an
            // unreadable one.
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

// "harbor_store.json.corrupt", or the first free numbered name after it.
std::string sideName(const std::string& path) {
    std::string side = path + ".corrupt";
    std::error_code ec;
    // With .corrupt and .corrupt.1 present the result is .corrupt.2. An error from exists reads as
    // absent and ends the search.
    for (int n = 1; fs::exists(side, ec); ++n) side = path + ".corrupt." + std::to_string(n);
    return side;
}

// Temporary files of flushes that never finished (the client was killed); only called under
// the folder lock, so no flush of another client is under way.
void removeStaleTemporaries(const std::string& folder) {
    const std::string prefix = std::string(KeyValueStore::kFileName) + kTempInfix;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The prefix harbor_store.json.tmp. matches neither the store itself nor the .corrupt
        // copies.
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code removeError;
        fs::remove(it->path(), removeError);
        if (!removeError) storeLog("removed the unfinished " + name);
    }
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

KeyValueStore& KeyValueStore::getInstance() {
    static KeyValueStore instance;
    return instance;
}

std::string KeyValueStore::filePath() const { return FileUtils::getInstance().getWritablePath() + kFileName; }

void KeyValueStore::reload() {
    loaded_ = false;
    ensureLoaded();
}

void KeyValueStore::ensureLoaded() const {
    if (loaded_) return;
    // Set before loading, so a missing or damaged file is not read again on each access; only
    // reload tries again.
    loaded_ = true;
    load();
}

void KeyValueStore::load() const {
    values_.clear();
    damagedInPlace_ = false;
    const std::string path = filePath();
    const std::string folder = FileUtils::getInstance().getWritablePath();
    FolderLock lock(folder);
    // Without the lock another client's live temporary file could be deleted here.
    if (lock.fd() >= 0) removeStaleTemporaries(folder);

    std::optional<std::string> reason;
    std::optional<std::string> text = readWhole(path);
    if (!text) {
        // Must directly follow readWhole, whose errno it tests. A missing folder counts as an
        // empty store too.
        if (errno == ENOENT || errno == ENOTDIR) return;  // no store yet
        reason = "cannot be read: " + errnoText();
    } else {
        PairReader reader(values_);
        nlohmann::json::sax_parse(*text, &reader);
        reason = reader.damage();
    }
    if (!reason) return;

    // Never overwritten: the next flush writes a fresh file beside the damaged one.
    const std::string side = sideName(path);
    std::error_code ec;
    fs::rename(path, side, ec);
    if (ec) {
        damagedInPlace_ = true;
        storeLog(path + " is damaged (" + *reason + ") and cannot be moved aside (" + ec.message() +
                 "); it will not be overwritten");
        return;
    }
    storeLog(path + " is damaged (" + *reason + "); kept " + std::to_string(values_.size()) +
             " keys, the file moved to " + side);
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

bool KeyValueStore::flush() {
    ensureLoaded();
    std::string failure;
    const bool ok = writeFile(failure);
    // failing_ is still the outcome of the previous flush here, so a run of failures logs once and
    // a success rearms the message.
    if (!ok && !failing_) storeLog("cannot flush " + filePath() + ": " + failure);
    failing_ = !ok;
    return ok;
}

bool KeyValueStore::writeFile(std::string& failure) const {
    if (damagedInPlace_) {
        failure = "the damaged file could not be moved aside";
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) doc[key] = value;
    const std::string text = doc.dump();
    const std::string target = filePath();
    const std::string folder = FileUtils::getInstance().getWritablePath();

    std::error_code ec;
    fs::create_directories(folder, ec);
    FolderLock lock(folder);
    if (lock.fd() < 0) {
        failure = "cannot open the folder: " + errnoText();
        return false;
    }
    // Same folder as the target, because rename replaces atomically only within one file system.
    // mkostemp overwrites the X's in temp with the actual name, which is used from then on.
    std::string temp = target + kTempInfix + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = "cannot create a temporary file: " + errnoText();
        return false;
    }
    // Synced before the rename; otherwise a crash could leave the store's name on incomplete data.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // Taken before close and unlink can change errno.
    const std::string writeError = written ? "" : errnoText();
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        failure = "cannot write " + temp + ": " + writeError;
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        failure = "cannot replace the file: " + errnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    if (::fsync(lock.fd()) != 0) {
        // The new file is already in place here, but false tells the caller that it may not
        // survive a power loss.
        failure = "cannot sync the folder: " + errnoText();
        return false;
    }
    return true;
}

}  // namespace host
