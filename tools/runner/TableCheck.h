#pragma once
#include <string>
#include <vector>

namespace runner {

// Reads a folder of table files (a designer's edited set) the way the client does at start and
// lists everything that would stop it, each with its file, row and column: files missing or
// empty, a last row cut short, cells that do not read as their column's kind, and, once every
// file reads, a record naming what another table lacks (TableReferences). Every problem is
// listed, not only the first: the check works on a copy of the folder in which each problem found
// is stood in for, and reads again. The folder itself is not changed.
class TableCheck {
  public:
    explicit TableCheck(const std::string& folder);

    size_t files() const;
    const std::vector<std::string>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }
    // False when a file could not be read whole, so the references were not checked.
    bool referencesChecked() const { return referencesChecked_; }

  private:
    void checkLayout(const std::string& copy);
    void checkCells(const std::string& copy);

    std::vector<std::string> problems_;
    bool referencesChecked_ = false;
    std::vector<std::string> unreadable_;  // missing or empty: their readers are not run
};

}  // namespace runner
