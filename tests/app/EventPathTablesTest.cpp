/*
 * Loads small tables through the event and path managers and checks the lookups they offer. The
 * tests package sheet text under a file name, call the matching reload and only then query, so
 * that order has to be kept. A row's columns are separated by spaces, and its leading ids decide
 * where it is found later. Lookups of absent ids are expected to give a null pointer or zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "support/SheetFiles.h"

namespace {

using harbor::EventConfigManager;
using harbor::PathConfigManager;
using testing_world::numberedRow;

using EventTables = testing_world::SheetManagerFixture<EventConfigManager>;

// Apart from the overridden columns, the expectations take a column's own number as its value:
// column 3 gives period 3, column 4 gives event id 4. Two fields swapped while reading would
// therefore show up as wrong numbers.
TEST_F(EventTables, EveryColumnLandsInItsField) {
    files_.packaged("C_npc.t1", numberedRow(8, {{2, "car_"}, {6, "2.5"}, {8, "-1"}}));
    files_.packaged("C_event.t1", numberedRow(7, {{2, "ev.png"}, {3, "ev_text"}, {5, "ev_opt"}, {7, "0.5"}}));
    manager_->reloadIncidentSheet();
    manager_->reloadEventDialogSheet();

    const auto* happen = manager_->getEventHappenSheetById(1);
    ASSERT_NE(happen, nullptr);
    EXPECT_EQ(happen->_eventHappenIcon, "car_");
    EXPECT_EQ(happen->_eventHappenPeriod, 3);
    EXPECT_EQ(happen->_eventHappenEventId, 4);
    EXPECT_EQ(happen->_eventHappenRatio, 5);
    EXPECT_EQ(happen->_eventHappenCD, 2.5);
    EXPECT_EQ(happen->_eventHappenPathId, 7);
    EXPECT_EQ(happen->_eventSoundName, "-1");

    // The option is found by two columns of its row: event id 1 from the first and option id 4
    // from the fourth.
    const auto* option = manager_->getOptionSheetByEventOptionId(1, 4);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->_icon, "ev.png");
    EXPECT_EQ(option->_dialogString, "ev_text");
    EXPECT_EQ(option->_optionString, "ev_opt");
    EXPECT_EQ(option->_rewardId, 6);
    EXPECT_EQ(option->_rewardCount, 0.5);
}

TEST_F(EventTables, OptionsOfAnEvent) {
    // Id 9 is written before id 3, so the walk below proves an order by id and not by position in
    // the file.
    files_.packaged("C_npc.t1", "9 car_ 1 7 10000 60 1 -1\n3 bus_ 2 8 0 30 2 horn.mp3\n");
    files_.packaged("C_event.t1",
                    "7 a.png first 1 opt_a 2 100\n"
                    "7 b.png other 2 opt_b 1 5\n"
                    "7 c.png replaced 1 opt_c 2 200\n"
                    "8 d.png gap 1 opt_d 2 1\n"
                    "8 e.png gap 3 opt_e 2 1\n");
    manager_->reloadIncidentSheet();
    manager_->reloadEventDialogSheet();

    // Happenings are walked in ascending id.
    std::vector<int> walked;
    for (const auto& [id, sheet] : manager_->_eventHappenSheetMap) walked.push_back(id);
    EXPECT_EQ(walked, (std::vector<int>{3, 9}));

    // Numeric text finds the event; a repeated option keeps its last row.
    const auto* options = manager_->getEventDialogSheetById("7");
    ASSERT_NE(options, nullptr);
    // Comparing the pointers shows that text and number reach the same stored options.
    EXPECT_EQ(options, manager_->getEventDialogSheetById(7));
    EXPECT_EQ(options->size(), 2u);
    EXPECT_EQ(options->at(1)->_dialogString, "replaced");
    EXPECT_EQ(manager_->getEventOptionCount(7), 2);
    EXPECT_EQ(manager_->getEventOptionCount(8), 1) << "options 1 and 3: the count stops at the gap";
    EXPECT_EQ(manager_->getEventOptionCount(99), 0);
    EXPECT_EQ(manager_->getEventDialogSheetById("seven"), nullptr);

    // A missing event or option answers none.
    EXPECT_EQ(manager_->getOptionSheetByEventOptionId(7, 3), nullptr);
    EXPECT_EQ(manager_->getOptionSheetByEventOptionId(99, 1), nullptr);
    // 7 is the event that happening 9 points to, not the id of a happening, so nothing may be
    // found.
    EXPECT_EQ(manager_->getEventHappenSheetById(7), nullptr);
}

using PathTables = testing_world::SheetManagerFixture<PathConfigManager>;

TEST_F(PathTables, PointsInDrivingOrderWrapToTheFirst) {
    // Path 3 written out of order; path 4 has a gap after point 2.
    files_.packaged("C_path.t1",
                    "3 4 40 400\n3 1 10 100\n3 2 20.5 200\n3 3 30 300\n3 6 60 600\n3 5 50 500\n"
                    "4 1 0 0\n4 2 1 1\n4 4 3 3\n");
    manager_->reloadPathSheet();

    const auto* points = manager_->getPathSheetById("3");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points, manager_->getPathSheetById(3));
    EXPECT_EQ(manager_->getPathPointCount(3), 6);
    const auto* point = manager_->getPointSheetByPathPointId(3, 2);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->_x, 20.5);
    EXPECT_EQ(point->_y, 200);

    struct Case {
        int path, point, next;
    };
    // The next point is the following number if it exists, otherwise 1: on path 3, 5 goes to 6 and
    // 6 back to 1. On path 4, point 2 goes back to 1 because 3 is missing, although 4 exists. An
    // unknown path gives 0.
    const Case cases[] = {{3, 1, 2}, {3, 5, 6}, {3, 6, 1}, {4, 1, 2}, {4, 2, 1}, {99, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(manager_->getNextPointId(c.path, c.point), c.next) << c.path << " " << c.point;

    // A missing path or point answers none.
    EXPECT_EQ(manager_->getPointSheetByPathPointId(3, 7), nullptr);
    EXPECT_EQ(manager_->getPointSheetByPathPointId(99, 1), nullptr);
    EXPECT_EQ(manager_->getPathSheetById(99), nullptr);
}

}  // namespace
