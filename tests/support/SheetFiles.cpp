/*
 * Puts table files where a test's managers look for them and builds rows of text to fill those
 * files. The constructor makes the packaged folder and registers it as a search path, so it has to
 * run before a manager loads its tables; the fixture in the header ensures this by declaring its
 * files ahead of its manager.
 */
#include "support/SheetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "host/FileUtils.h"

namespace testing_world {

namespace {
void write(const std::string& path, const std::string& text) {
    // A failed write throws, so a test stops here instead of running on missing data.
    if (!host::FileUtils::getInstance().writeStringToFile(text, path))
        throw std::runtime_error("cannot write " + path);
}
}  // namespace

SheetFiles::SheetFiles(TestWorld& world)
    : packagedDir_(world.writableDir() + "/packaged/"),
      downloadedDir_(world.writableDir() + "/harbor_t1/config/") {
    std::filesystem::create_directories(packagedDir_);
    host::FileUtils::getInstance().addSearchPath(packagedDir_, true);
}

void SheetFiles::packaged(const std::string& fileName, const std::string& text) const {
    write(packagedDir_ + fileName, text);
}

void SheetFiles::downloaded(const std::string& fileName, const std::string& text) const {
    write(downloadedDir_ + fileName, text);
}

std::string sheetRow(int width, std::initializer_list<std::pair<int, std::string>> cells) {
    std::vector<std::string> row(width, "0");
    // Columns count from 1, and `at` throws for 0 or anything past the width: width 3 with {2,
    // "x"} gives "0 x 0".
    for (const auto& [column, text] : cells) row.at(column - 1) = text;
    std::string line;
    for (const auto& cell : row) line += (line.empty() ? "" : " ") + cell;
    return line + "\n";
}

std::string numberedRow(int width, std::initializer_list<std::pair<int, std::string>> texts) {
    std::string line;
    for (int c = 1; c <= width; ++c) {
        std::string cell = std::to_string(c);
        // There is no early exit, so the last entry for a column wins, and columns outside
        // 1..width are ignored without an error. Width 3 with {2, "x"} gives "1 x 3 ", trailing
        // space included.
        for (const auto& [column, text] : texts)
            if (column == c) cell = text;
        line += cell + " ";
    }
    return line + "\n";
}

void SheetFiles::removeDownloaded() const {
    std::filesystem::remove_all(downloadedDir_);
}

std::string packagedTableText(const std::string& fileName) {
    std::ifstream in(std::string(HARBOR_RES_DIR) + "/config/" + fileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testing_world
