/*
 * Names become full paths through one search, resolve(), and the two lookups differ only in how
 * they test for a file: one asks the file system each time, the other uses cached folder listings.
 * Reads go through the first lookup and come back empty on failure, as a string or as FileBytes,
 * which owns either a mapping or a text buffer. Writes use their path as given, without the
 * search.
 */
#include "host/FileUtils.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "host/Log.h"

namespace fs = std::filesystem;

namespace host {

namespace {
// The host runs on POSIX file systems: a path is absolute when it starts at the root.
bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// An empty folder stays empty, since a lone slash would turn a relative path into one from the
// root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}
}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() {
    reset();
}

void FileUtils::reset() {
    resourceRoot_.clear();
    searchPaths_.clear();
    writablePath_ = withSlash(fs::temp_directory_path().string()) + "harbor/";
    popupNotify_ = true;
    listings_.clear();
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = withSlash(dir);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = withSlash(path);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withSlash(dir);
}

// A relative name that is missing also logs the notice of the lookup while popupNotify_ is on.
bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::path(path).is_absolute()) return fs::is_regular_file(path, ec);
    return !fullPathForFilename(path).empty();
}

template <typename Exists>
std::string FileUtils::resolve(const std::string& name, Exists exists) const {
    if (name.empty()) return {};
    std::error_code ec;
    if (isAbsolute(name)) return fs::is_regular_file(name, ec) ? name : std::string{};
    for (const auto& dir : searchPaths_) {
        // Joining is plain concatenation, which works because stored folders are empty or end in a
        // slash: root "/r/", search path "img/" and name "a.png" give "/r/img/a.png".
        const std::string& base = isAbsolute(dir) ? dir : resourceRoot_ + dir;
        if (exists(base, name)) return base + name;
    }
    if (exists(resourceRoot_, name)) return resourceRoot_ + name;
    if (popupNotify_) log("FileUtils: file not found: " + name);
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    return resolve(name, [](const std::string& base, const std::string& file) {
        std::error_code ec;
        return fs::is_regular_file(base + file, ec);
    });
}

std::string FileUtils::fullPathForPackagedFilename(const std::string& name) const {
    return resolve(name, [this](const std::string& base, const std::string& file) {
        // A name with folders in it is looked up in the listing of its own folder.
        size_t slash = file.rfind('/');
        // With base "/r/" and file "ui/a.png", the folder is "/r/ui/" and the name looked up in
        // its listing is "a.png".
        const std::string folder = slash == std::string::npos ? base : base + file.substr(0, slash + 1);
        // A folder that cannot be opened is remembered as an empty set. Files that appear after
        // the first look are therefore not found until the listings are cleared.
        auto listed = listings_.find(folder);
        if (listed == listings_.end()) {
            std::unordered_set<std::string> files;
            std::error_code ec;
            for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
                 it.increment(ec))
                if (it->is_regular_file(ec)) files.insert(it->path().filename().string());
            listed = listings_.emplace(folder, std::move(files)).first;
        }
        return listed->second.count(file.substr(slash + 1)) > 0;  // npos + 1 is the whole name
    });
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string text;
    readStringFromFile(path, text);
    return text;
}

void FileUtils::readStringFromFile(const std::string& path, std::string& text) const {
    // Cleared first, so that each early return below leaves the text empty.
    text.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) return;
    // One read into a string of the file's size: the tables are megabytes, and a string stream
    // would copy them twice.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return;
    const std::streamoff size = in.tellg();
    // tellg() gives -1 on failure, which leaves here together with empty files.
    if (size <= 0) return;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    // If the file shrank after its size was taken, fewer bytes arrive, and this cuts off the zeros
    // that the first resize put in.
    text.resize(static_cast<size_t>(in.gcount()));
}

// The source must forget its mapping, or both destructors would unmap the same pages.
FileBytes::FileBytes(FileBytes&& other) noexcept
    : text_(std::move(other.text_)),
      map_(std::exchange(other.map_, nullptr)),
      mapSize_(std::exchange(other.mapSize_, 0)),
      skip_(std::exchange(other.skip_, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        // The mapping held so far is released before its pointer is overwritten. Without the
        // self-check, moving an object onto itself would unmap the pages it still needs.
        unmap();
        text_ = std::move(other.text_);
        map_ = std::exchange(other.map_, nullptr);
        mapSize_ = std::exchange(other.mapSize_, 0);
        skip_ = std::exchange(other.skip_, 0);
    }
    return *this;
}

FileBytes::~FileBytes() {
    unmap();
}

// Views taken from a mapped file dangle after this. Calling it again does nothing, as the null
// pointer marks that no mapping is held.
void FileBytes::unmap() {
    if (map_) ::munmap(const_cast<char*>(map_), mapSize_);
    map_ = nullptr;
    mapSize_ = 0;
}

// The mapping is read-only, so no changes can be lost with the pages, and views of it stay valid.
void FileBytes::releasePages() const {
    if (map_) ::madvise(const_cast<char*>(map_), mapSize_, MADV_DONTNEED);
}

FileBytes FileUtils::getFileBytes(const std::string& path) const {
    FileBytes bytes;
    const std::string full = fullPathForFilename(path);
    if (full.empty()) return bytes;
    // The test compares text, and the slash at the end of writablePath_ matters: with
    // "/w/harbor/", a file in "/w/harbor2/" does not count as inside.
    if (full.compare(0, writablePath_.size(), writablePath_) != 0) {
        const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            struct stat info {};
            // mmap refuses a length of zero, so an empty file falls through to the plain read
            // below.
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
                const auto size = static_cast<size_t>(info.st_size);
                void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
                if (map != MAP_FAILED) {
                    bytes.map_ = static_cast<const char*>(map);
                    bytes.mapSize_ = size;
                }
            }
            ::close(fd);
            // A mapping stays valid after its descriptor is closed.
            if (bytes.map_) return bytes;
        }
    }
    readStringFromFile(path, bytes.text_);
    return bytes;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    std::error_code ec;
    // The error is not checked here: a bare file name has no parent folder to make, and a folder
    // that could not be made shows up when the open fails.
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

}  // namespace host
