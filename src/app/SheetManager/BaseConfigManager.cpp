/*
 * Picks which copy of a table file to read, loads its text, drops a byte-order mark and asserts
 * that something is left. Reads that fill tables go through TableText, which lends one buffer to
 * the outermost read and gives a nested read its own. The loan is tracked in plain globals without
 * a lock, so table reads must not run on several threads at once.
 */
#include "app/SheetManager/BaseConfigManager.h"

#include "app/AssertionFailure.h"
#include "app/GlobalFunction.h"
#include "host/FileUtils.h"
#include "host/Log.h"

namespace harbor {

namespace {

// Without skipping it a file saved with a byte-order mark would spoil its first cell.
bool startsWithByteOrderMark(std::string_view text, const std::string& fileName) {
    // A text shorter than three bytes just compares unequal, since substr clips the length.
    if (text.substr(0, 3) != "\xEF\xBB\xBF") return false;
    host::log("sheet " + fileName + " starts with a byte-order mark, skipped");
    return true;
}

}  // namespace

const std::string BaseConfigManager::_folder = "config/";

std::unique_ptr<BaseConfigManager> BaseConfigManager::create() {
    // The constructor is protected, so std::make_unique could not reach it.
    return std::unique_ptr<BaseConfigManager>(new BaseConfigManager("BaseConfigManager"));
}

std::string BaseConfigManager::getDataSourcePath(const std::string& fileName) {
    auto& files = host::FileUtils::getInstance();
    // For "C_skill.t1" this is the writable path followed by "harbor_t1/config/C_skill.t1".
    const std::string downloaded = files.getWritablePath() + "harbor_t1/" + _folder + fileName;
    // No fall-back: a downloaded copy that reads empty is not replaced by the packaged one.
    if (!isLocalSheetMode() && files.isFileExist(downloaded)) return downloaded;
    return files.fullPathForFilename(fileName);
}

std::string BaseConfigManager::getDataSourceString(const std::string& fileName) {
    std::string text;
    readDataSource(fileName, text);
    return text;
}

host::FileBytes BaseConfigManager::getDataSourceBytes(const std::string& fileName) {
    const std::string source = getDataSourcePath(fileName);
    host::FileBytes bytes = host::FileUtils::getInstance().getFileBytes(source);
    // Skipped before the check, so a file that holds nothing but the mark counts as empty.
    if (startsWithByteOrderMark(bytes.view(), fileName)) bytes.skip(3);
    checkDataSource(fileName, source, bytes.empty());
    return bytes;
}

void BaseConfigManager::readDataSource(const std::string& fileName, std::string& text) {
    auto& files = host::FileUtils::getInstance();
    const std::string source = getDataSourcePath(fileName);
    files.readStringFromFile(source, text);
    if (startsWithByteOrderMark(text, fileName)) text.erase(0, 3);
    checkDataSource(fileName, source, text.empty());
}

void BaseConfigManager::checkDataSource(const std::string& fileName, const std::string& source, bool empty) {
    const bool localSheet = isLocalSheetMode();
    if (!empty)
        host::log("getDataSourceString " + fileName +
                  " is loaded, isLocalSheet = " + (localSheet ? "true" : "false"));
    else
        host::log("sheet data source is empty, fileName = " + fileName);
    // Named, so that a start with a broken table folder says which file to mend.
    HARBOR_ASSERT(!empty, source.empty() ? "table file " + fileName + " is missing from the table folders"
                                         : "table file " + source + " is empty or cannot be read");
}

namespace {
// Keeps its capacity from one read to the next until releaseReadBuffer.
std::string sharedText;
bool sharedTextInUse = false;
}  // namespace

BaseConfigManager::TableText::TableText(const std::string& fileName) {
    // The outermost read finds the flag false and borrows the buffer. A read inside it finds the
    // flag true, uses own_ and leaves the flag as it is.
    shared_ = !sharedTextInUse;
    text_ = shared_ ? &sharedText : &own_;
    sharedTextInUse = sharedTextInUse || shared_;
    try {
        readDataSource(fileName, *text_);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the loan ends here; otherwise
        // later reads would never get the shared buffer back.
        if (shared_) sharedTextInUse = false;
        throw;
    }
}

BaseConfigManager::TableText::~TableText() {
    // Only the borrower clears the flag. If a nested read did, the next one could overwrite text
    // that the outer read still has views into.
    if (shared_) sharedTextInUse = false;
}

void BaseConfigManager::releaseReadBuffer() {
    // Swapping with an empty string gives up the capacity, which clear() may keep. During a read
    // this does nothing, because the rows point into the buffer.
    if (!sharedTextInUse) std::string().swap(sharedText);
}

std::vector<std::string_view> BaseConfigManager::split2(std::string_view text) {
    std::vector<std::string_view> tokens;
    // With a width of 1 every token is a row of its own, so token 0 of each row yields them all.
    SheetReader::forEachRow("", text, 1, SheetCheck::None,
                            [&](SheetRow& row) { tokens.push_back(row.token(0)); });
    return tokens;
}

std::vector<std::string> BaseConfigManager::split3(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at `start` again and again without advancing, so the text
    // comes back as one piece.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator is added even when empty: "a,,b" cut at "," gives "a", "",
    // "b", and "a," gives "a", "". An empty text gives one empty piece.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

void BaseConfigManager::logCutShortRow(const SheetRow& row) {
    host::log(std::string(row.fileName()) + ": last row " + std::to_string(row.line()) + " holds " +
              std::to_string(row.size()) + " of " + std::to_string(row.width()) +
              " cells, kept without the rest");
}

void BaseConfigManager::testBase() const {
    host::log(std::string("testBase ") + name_);
}

// Only logs; records held by a derived manager stay unless it overrides this.
void BaseConfigManager::reset() {
    host::log(std::string(name_) + " reset");
}

}  // namespace harbor
