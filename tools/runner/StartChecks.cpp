/*
 * Tests the folders and table files a run depends on and describes the first problem found as one
 * line, an empty string standing for none. The folder checks look at the path they are given,
 * while the table check builds a short-lived HostWorld from the run's settings, so that the
 * client's own path look-up decides which copy of a table is tested.
 */
#include "runner/StartChecks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/AssertionFailure.h"
#include "app/SheetManager/BaseConfigManager.h"
#include "host/Log.h"
#include "runner/HostWorld.h"
#include "runner/TableFiles.h"

namespace fs = std::filesystem;

namespace runner {

std::string checkWritableFolder(const std::string& dir) {
    if (dir.empty()) return "";
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "--writable: " + dir + " is not a folder";
    fs::create_directories(dir, ec);
    if (ec) return "--writable: cannot create " + dir + ": " + ec.message();
    // mkstemp replaces the six X characters in the buffer, so probe afterwards holds the real name
    // that unlink needs.
    std::string probe = (fs::path(dir) / ".harbor-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "--writable: cannot write in " + dir + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

std::string checkTablesFolder(const std::string& dir, const std::string& option) {
    if (dir.empty()) return "";
    std::error_code ec;
    if (!fs::exists(dir, ec)) return option + ": the folder " + dir + " does not exist";
    if (!fs::is_directory(dir, ec)) return option + ": " + dir + " is not a folder";
    return "";
}

// Finds each table where the client will look for it, without reading it: the run reads them.
std::string checkTableFiles(const HostSettings& settings) {
    host::CapturingLog quiet;  // the look-ups' own lines belong to the run, not to this check
    HostWorld world(settings);
    for (const auto& [file, width] : kTableRowWidths) {
        const std::string source = harbor::BaseConfigManager::getDataSourcePath(file);
        if (source.empty()) return "table file " + file + " is missing from the table folders";
        std::error_code ec;
        const auto size = fs::file_size(source, ec);
        // ec has to be tested as well as the size: on failure file_size returns the largest
        // possible value, not 0.
        if (ec || size == 0 || ::access(source.c_str(), R_OK) != 0)
            return "table file " + source + " is empty or cannot be read";
    }
    return "";
}

}  // namespace runner
