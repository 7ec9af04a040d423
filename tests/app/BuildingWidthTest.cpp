/*
 * Checks that a ground's building is as wide as its picture in the resource manifest, and that a
 * ground without building data trips an assertion.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "app/ItemHelper.h"
#include "host/scene/ResourceManifest.h"
#include "support/AssertionMessage.h"

namespace {

class BuildingWidth : public testing_world::CityFixture {};

TEST_F(BuildingWidth, IsThePictureWidthOfTheGroundsBuilding) {
    // Width and height differ, 240 against 180, so mixing them up would fail.
    host::ResourceManifest::getInstance()->loadFromText(R"({"textures": {"building/b.png": [240, 180]}})",
                                                        "test");
    setBuilding(3, 2, harbor::BuildingStatus::FINISH);
    EXPECT_DOUBLE_EQ(harbor::getBuildingWidth(3), 240);
    EXPECT_EQ(testing_world::assertionMessageOf([] { harbor::getBuildingWidth(99); }),
              "assert:getBuildingWidth: no building data on ground 99");
}

}  // namespace
