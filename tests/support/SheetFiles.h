#pragma once
#include <string>

#include "support/TestWorld.h"

namespace testing_world {

// Table files for one test: a fresh packaged folder put first on the search paths of the world,
// and the downloaded folder under its writable folder.
class SheetFiles {
  public:
    explicit SheetFiles(TestWorld& world);

    void packaged(const std::string& fileName, const std::string& text) const;
    void downloaded(const std::string& fileName, const std::string& text) const;
    void removeDownloaded() const;

  private:
    std::string packagedDir_;
    std::string downloadedDir_;
};

}  // namespace testing_world
