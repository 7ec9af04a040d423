/*
 * Finds what would stop the client from reading a folder of tables by letting the client's own
 * readers fail repeatedly on a scratch copy. checkLayout goes first: it reports missing, empty and
 * cut-short files and pads the cut ones, so that checkCells works on whole rows. checkCells then
 * loads step by step, takes the failing cell from the captured log, overwrites it with 0 in the
 * copy and tries again. If the steps have all loaded, the references between tables are checked on
 * the managers still in memory. Both passes append to problems_, which the constructor finally
 * sorts by file.
 */
#include "runner/TableCheck.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "app/AssertionFailure.h"
#include "app/SheetManager/ConfigSheetLoader.h"
#include "host/Log.h"
#include "runner/HostWorld.h"
#include "runner/TableFiles.h"
#include "runner/TableReferences.h"

namespace fs = std::filesystem;

namespace runner {

namespace {

// However broken a table, the check ends.
constexpr int kMaxProblemsPerStep = 1000;

// Offsets are half-open, so end - begin is the cell's length; line counts from 1.
struct Token {
    size_t begin;
    size_t end;
    int line;
};

bool isSeparator(char c) {
    // Without the cast, bytes of 0x80 and above would be negative where char is signed and count
    // as separators, splitting UTF-8 text.
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b == 0x7F;
}

// The cells of a table text with where they stand, cut as the client cuts them (a byte-order
// mark at the start is skipped as the client skips it).
std::vector<Token> tokensOf(const std::string& text) {
    std::vector<Token> tokens;
    // Scanning starts after the mark, but offsets still count from the start of the text, so they
    // can be used to replace a cell in it.
    size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int line = 1;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            if (text[i++] == '\n') ++line;
            continue;
        }
        const size_t begin = i;
        while (i < text.size() && !isSeparator(text[i])) ++i;
        tokens.push_back({begin, i, line});
    }
    return tokens;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string where(const std::string& file, int row, int line, int column) {
    return file + " row " + std::to_string(row) + " (line " + std::to_string(line) + "), column " +
           std::to_string(column);
}

// A copy of the table files of a folder, removed with it.
class FolderCopy {
  public:
    explicit FolderCopy(const std::string& from) {
        // mkdtemp writes the real name into pattern. When it fails path_ stays empty, which skips
        // the copying here and is the failure TableCheck's constructor looks for.
        std::string pattern = (fs::temp_directory_path() / "harbor-tables-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern + "/";
        std::error_code ec;
        for (const auto& [file, width] : kTableRowWidths)
            if (!path_.empty() && fs::is_regular_file(fs::path(from) / file, ec))
                fs::copy_file(fs::path(from) / file, path_ + file, ec);
    }
    ~FolderCopy() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct BadCell {
    std::string file;
    int row;
    int column;
    std::string token;
    std::string expected;
};

// The reader's own account of the cell it stopped at.
std::optional<BadCell> badCellIn(const host::CapturingLog& log) {
    // The pattern has to follow the wording of the client's log line. The group between the quotes
    // is greedy, so a cell that itself contains quotes is captured whole.
    static const std::regex kLine(R"re(^malformed table (\S+): row (\d+) column (\d+) holds "(.*)", not (.+)$)re");
    for (const std::string& line : log.lines()) {
        std::smatch m;
        if (std::regex_match(line, m, kLine))
            return BadCell{m[1], std::stoi(m[2]), std::stoi(m[3]), m[4], m[5]};
    }
    return std::nullopt;
}

}  // namespace

TableCheck::TableCheck(const std::string& folder) {
    FolderCopy copy(folder);
    if (copy.path().empty()) {
        problems_.push_back("cannot make a working copy of " + folder);
        return;
    }
    checkLayout(copy.path());
    checkCells(copy.path());
    // By file, each file's problems in the order found.
    auto fileOf = [](const std::string& problem) { return problem.substr(0, problem.find_first_of(" :")); };
    std::stable_sort(problems_.begin(), problems_.end(),
                     [&](const std::string& a, const std::string& b) { return fileOf(a) < fileOf(b); });
}

size_t TableCheck::files() const {
    return kTableRowWidths.size();
}

// Missing and empty files, and rows cut short; a cut row is filled up in the copy.
void TableCheck::checkLayout(const std::string& copy) {
    for (const auto& [file, width] : kTableRowWidths) {
        const std::string path = copy + file;
        if (!fs::exists(path)) {
            problems_.push_back(file + ": missing");
            unreadable_.push_back(file);
            continue;
        }
        std::string text = readText(path);
        const std::vector<Token> tokens = tokensOf(text);
        if (tokens.empty()) {
            problems_.push_back(file + ": empty");
            unreadable_.push_back(file);
            continue;
        }
        const size_t cut = tokens.size() % static_cast<size_t>(width);
        if (cut == 0) continue;
        // With 13 cells and a width of 5, cut is 3: the row is 13 / 5 + 1 = 3, the first absent
        // column is 4, and the loop below adds two cells of 0.
        const int row = static_cast<int>(tokens.size() / static_cast<size_t>(width)) + 1;
        problems_.push_back(where(file, row, tokens.back().line, static_cast<int>(cut) + 1) +
                            ": the row ends here, the table has " + std::to_string(width) + " columns");
        for (size_t i = cut; i < static_cast<size_t>(width); ++i) text += " 0";
        writeText(path, text);
    }
}

// Runs the client's readers over the copy; each cell one stops at is reported, stood in for by
// a 0, and the reader runs again.
void TableCheck::checkCells(const std::string& copy) {
    HostSettings settings;
    settings.tablesDir = copy;
    settings.localSheet = true;
    host::CapturingLog log;
    HostWorld world(settings);
    const size_t steps = harbor::configSheetStepCount();
    size_t loaded = 0;
    for (size_t step = 0; step < steps; ++step) {
        // Cells already replaced in this step; meeting one again means that 0 was refused too, and
        // going on would repeat the same failure.
        std::set<std::tuple<std::string, int, int>> seen;
        for (int attempt = 0; attempt < kMaxProblemsPerStep; ++attempt) {
            // Cleared so that badCellIn finds the line of this attempt and not one about an
            // earlier cell.
            log.clear();
            try {
                harbor::loadConfigSheetStep(step);
                ++loaded;
                break;
            } catch (const harbor::AssertionFailure& failure) {
                harbor::destroyConfigSheetStep(step);
                const std::optional<BadCell> bad = badCellIn(log);
                if (!bad) {
                    const std::string what = failure.what();
                    // A file that checkLayout found missing or empty also stops its reader; it has
                    // been reported already, so a failure whose text names such a file is dropped.
                    const bool known = std::any_of(unreadable_.begin(), unreadable_.end(), [&](const std::string& f) {
                        return what.find(f) != std::string::npos;
                    });
                    if (!known) problems_.push_back("the load stops: " + what);
                    break;
                }
                auto width = kTableRowWidths.find(bad->file);
                if (width == kTableRowWidths.end() || !seen.insert({bad->file, bad->row, bad->column}).second) {
                    problems_.push_back(bad->file + " row " + std::to_string(bad->row) + ", column " +
                                        std::to_string(bad->column) + ": \"" + bad->token + "\" is not " +
                                        bad->expected);
                    break;
                }
                std::string text = readText(copy + bad->file);
                const std::vector<Token> tokens = tokensOf(text);
                // Rows and columns count from 1: row 3, column 2 of a table 5 wide is cell 2 * 5 +
                // 1 = 11, counted from 0.
                const size_t index = static_cast<size_t>(bad->row - 1) * static_cast<size_t>(width->second) +
                                     static_cast<size_t>(bad->column - 1);
                if (index >= tokens.size()) break;
                problems_.push_back(where(bad->file, bad->row, tokens[index].line, bad->column) + ": \"" +
                                    bad->token + "\" is not " + bad->expected);
                // The tokens were cut from this same text, so their offsets fit it; for the next
                // bad cell the file is read and cut anew.
                text.replace(tokens[index].begin, tokens[index].end - tokens[index].begin, "0");
                writeText(copy + bad->file, text);
            }
        }
    }
    // The references between the tables, once every table has been read (with its bad cells
    // stood in for, which may show as references of their own).
    referencesChecked_ = loaded == steps;
    if (referencesChecked_)
        for (std::string& problem : TableReferences::check()) problems_.push_back(std::move(problem));
    // The test comes before the decrement, so the unsigned index runs from the last step down to 0
    // without wrapping. The managers go after the reference check that reads them.
    for (size_t step = steps; step-- > 0;) harbor::destroyConfigSheetStep(step);
}

}  // namespace runner
