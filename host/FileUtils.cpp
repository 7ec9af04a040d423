#include "host/FileUtils.h"

#include <filesystem>
#include <fstream>

#include "host/Log.h"

namespace fs = std::filesystem;

namespace host {

namespace {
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

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    if (fs::path(path).is_absolute()) return fs::is_regular_file(path, ec);
    return !fullPathForFilename(path).empty();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code ec;
    if (fs::path(name).is_absolute()) return fs::is_regular_file(name, ec) ? name : std::string{};
    for (const auto& dir : searchPaths_) {
        std::string base = fs::path(dir).is_absolute() ? dir : resourceRoot_ + dir;
        std::string candidate = base + name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    std::string candidate = resourceRoot_ + name;
    if (fs::is_regular_file(candidate, ec)) return candidate;
    if (popupNotify_) log("FileUtils: file not found: " + name);
    return {};
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string text;
    readStringFromFile(path, text);
    return text;
}

void FileUtils::readStringFromFile(const std::string& path, std::string& text) const {
    text.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) return;
    // One read into a string of the file's size: the tables are megabytes, and a string stream
    // would copy them twice.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return;
    const std::streamoff size = in.tellg();
    if (size <= 0) return;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    return static_cast<bool>(out);
}

}  // namespace host
