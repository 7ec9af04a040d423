#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host {

// A whole file's bytes for reading only: mapped from the file where FileUtils could, else read
// into memory. Moves, never copies.
class FileBytes {
  public:
    FileBytes() = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view view() const {
        const std::string_view all = map_ ? std::string_view(map_, mapSize_) : std::string_view(text_);
        return all.substr(skip_);
    }
    bool empty() const { return view().empty(); }
    bool isMapped() const { return map_ != nullptr; }
    // Leaves out the first `count` bytes (a byte-order mark) without moving the rest.
    void skip(size_t count) { skip_ += count; }
    // Tells the system that the mapped pages are not needed soon: they leave the process's
    // resident memory and are read back from the file on the next look. Nothing for read bytes.
    void releasePages() const;

  private:
    friend class FileUtils;
    void unmap();

    std::string text_;
    const char* map_ = nullptr;
    size_t mapSize_ = 0;
    size_t skip_ = 0;
};

// The host's file utilities: search paths for packaged files, the writable folder, and whole-file
// reads. Relative search paths are resolved against the resource root.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Folder that relative search paths and relative names are resolved against (ends in '/').
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The writable folder; always ends in a separator.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    bool isFileExist(const std::string& path) const;
    // Full path of a packaged file by bare or relative name, through the search paths in order,
    // then the resource root; an absolute existing path is returned as is. Empty when not found.
    std::string fullPathForFilename(const std::string& name) const;
    // The same for packaged files, which do not change while the game runs: each folder is
    // listed once and later names are looked up in the listing, so asking for many names, most
    // of them missing, costs no file-system look-up each. Absolute names are checked as above.
    std::string fullPathForPackagedFilename(const std::string& name) const;
    // Forgets the listings (a host that downloads new files, tests that write some).
    void forgetPackagedListings() { listings_.clear(); }
    // The whole file as text; empty when it cannot be read. Names are resolved as above.
    std::string getStringFromFile(const std::string& path) const;
    // The same into `text`, whose storage is reused when it is large enough; empty on failure.
    void readStringFromFile(const std::string& path, std::string& text) const;
    // The whole file for reading only, without a copy where it is safe: a file outside the
    // writable folder (a packaged file, which nothing rewrites while the game runs) is mapped.
    // A file under the writable folder is read as above, since a download may rewrite it in place
    // and a mapped file cut short would fault on the next look; so is one that cannot be mapped.
    // Empty when it cannot be read.
    FileBytes getFileBytes(const std::string& path) const;
    bool writeStringToFile(const std::string& text, const std::string& path) const;

    // The notice logged when a file is missing.
    void setPopupNotify(bool on) { popupNotify_ = on; }
    bool isPopupNotify() const { return popupNotify_; }

    // Back to the state of a fresh process (tests).
    void reset();

  private:
    FileUtils();
    // The full path by the order above; `exists(base, name)` tells whether base + name is a file.
    template <typename Exists>
    std::string resolve(const std::string& name, Exists exists) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool popupNotify_ = true;
    // Packaged folder (ending in '/') -> the names of its files.
    mutable std::unordered_map<std::string, std::unordered_set<std::string>> listings_;
};

}  // namespace host
