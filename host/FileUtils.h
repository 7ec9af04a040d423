#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace host {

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
