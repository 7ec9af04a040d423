#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/MessageBuilders.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace testing_world {

// An item table of known kinds in place of the packaged one: the currencies, a common item, a
// gift, the four city resources, and an item of kind 0, which the bag cannot keep.
inline const std::string kTestItemTable =
    "1 diamond d icon_diamond.png 1 5 1 0 0 1\n"
    "2 coin d icon_coin.png 2 3 1 0 0 1\n"
    "5 crate d icon_crate.png 4 2 1 2 10 1\n"
    "7 gift d icon_gift.png 5 4 1 0 0 1\n"
    "9 banknote d icon_note.png 0 1 1 0 0 1\n"
    "100 population d icon_people.png 3 1 1 0 0 1\n"
    "101 food d icon_food.png 3 1 1 0 0 1\n"
    "201 wood d icon_wood.png 3 1 1 0 0 1\n"
    "301 stone d icon_stone.png 3 1 1 0 0 1\n";

// A started client: the packaged tables with the item table above, the root and every manager.
class ClientFixture : public ::testing::Test {
  protected:
    ClientFixture() {
        files.packaged("C_item.t1", kTestItemTable);
        world.startClient();
        world.log().clear();
    }

    void push(const BagChangeBuilder& change) { world.deliver(change.text(), 3333); }

    TestWorld world;
    SheetFiles files{world};
};

}  // namespace testing_world
