// Checks the packaged tables under res/config: every file reads, and the invariants of
// docs/data.md and every reference between the tables hold (the checks `harbor --check-tables`
// runs over any table folder), one test for each group of them.
#include <gtest/gtest.h>

#include <string>

#include "runner/TableReferences.h"
#include "support/PackagedTables.h"

namespace {

using testing_world::PackagedTables;

class PackagedTableReferences : public PackagedTables, public ::testing::WithParamInterface<std::string> {};

TEST_P(PackagedTableReferences, Hold) {
    for (const std::string& problem : runner::TableReferences::check(GetParam())) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Group, PackagedTableReferences, ::testing::ValuesIn(runner::TableReferences::groups()),
                         [](const auto& info) { return info.param; });

// A manager not loaded is named, and nothing is read through it.
TEST(TableReferences, NameTheTablesNotLoaded) {
    testing_world::TestWorld world;
    const auto problems = runner::TableReferences::check();
    EXPECT_NE(std::find(problems.begin(), problems.end(), "C_build.t1: not loaded"), problems.end());
    EXPECT_NE(std::find(problems.begin(), problems.end(), "C_language.t1: not read"), problems.end());
}

}  // namespace
