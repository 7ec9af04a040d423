#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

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

// The text of a packaged table file of res/config, as shipped; empty when there is none.
std::string packagedTableText(const std::string& fileName);

// One row of `width` cells, "0" except the given (1-based column, text) cells.
std::string sheetRow(int width, std::initializer_list<std::pair<int, std::string>> cells);
// One row of `width` cells, each holding its own column number except the given (column, text)
// cells: a field read from the wrong column shows.
std::string numberedRow(int width, std::initializer_list<std::pair<int, std::string>> texts = {});

// A table manager created for one test and destroyed after it.
template <class Manager>
class ManagerScope {
  public:
    ManagerScope() : manager_(Manager::create()) {}
    ~ManagerScope() {
        if (Manager::getInstance()) Manager::destroyInstance();
    }
    ManagerScope(const ManagerScope&) = delete;
    ManagerScope& operator=(const ManagerScope&) = delete;
    Manager* operator->() const { return manager_; }
    Manager* get() const { return manager_; }

  private:
    Manager* manager_;
};

// A test of one table manager: a world, its table files and the manager.
template <class Manager>
class SheetManagerFixture : public ::testing::Test {
  protected:
    TestWorld world_;
    SheetFiles files_{world_};
    ManagerScope<Manager> manager_;
};

}  // namespace testing_world
