#pragma once
#include <string>
#include <vector>

namespace runner {

// Loads every file under a layout folder (sub-folders included) as a layout file and lists what
// is wrong: files that do not load (with the loader's "file:line: problem") and pictures that the
// resource manifest or the file's atlases lack. Each file is checked with only its own atlases
// loaded, so a file that forgets to name its atlas is caught. Needs a host world (file utilities
// on the packaged resources).
class LayoutCheck {
  public:
    explicit LayoutCheck(const std::string& folder);

    const std::vector<std::string>& files() const { return files_; }
    const std::vector<std::string>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }

  private:
    void checkFile(const std::string& path);

    std::vector<std::string> files_;
    std::vector<std::string> problems_;
};

}  // namespace runner
