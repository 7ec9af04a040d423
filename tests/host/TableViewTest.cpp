#include <gtest/gtest.h>

#include "host/scene/Director.h"
#include "host/touch/TouchDispatcher.h"
#include "host/ui/Button.h"
#include "host/ui/TScene.h"
#include "host/ui/TableView.h"
#include "support/TestWorld.h"

namespace {

using host::Size;
using host::TableView;
using host::TableViewCell;
using host::Vec2;

// A row widget that counts its enter and exit hooks and shows the index it was filled with.
class Row : public host::Node {
  public:
    int shown = -1;
    int enters = 0;
    int exits = 0;

  protected:
    void onNodeEnter() override { ++enters; }
    void onNodeExit() override { ++exits; }
};

// A list of `rows` rows of 600 x 90, in a view of 600 x 480, made the way the screens make theirs.
struct TableViewTest : ::testing::Test, host::TableViewDataSource, host::TableViewDelegate {
    testing_world::TestWorld world;
    std::shared_ptr<host::TScene> scene = host::TScene::create();
    std::shared_ptr<TableView> table = TableView::create(this, {600, 480});
    ptrdiff_t rows = 1000;
    int made = 0;
    std::vector<ptrdiff_t> touched;
    int scrolls = 0;

    void SetUp() override {
        host::Director::getInstance()->replaceScene(scene);
        table->setDelegate(this);
        table->setPosition(0, 100);
        scene->addChild(table);
    }

    ptrdiff_t numberOfCellsInTableView(TableView*) override { return rows; }
    Size cellSizeForTable(TableView*) override { return {600, 90}; }
    std::shared_ptr<TableViewCell> tableCellAtIndex(TableView* t, ptrdiff_t idx) override {
        auto cell = t->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(std::make_shared<Row>());
            ++made;
        }
        rowOf(cell.get())->shown = static_cast<int>(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(TableView*) override { ++scrolls; }

    static Row* rowOf(host::Node* cell) { return static_cast<Row*>(cell->getChildren().front().get()); }

    std::vector<int> shownRows() const {
        std::vector<int> out;
        for (TableViewCell* cell : table->getCellsInUse()) out.push_back(rowOf(cell)->shown);
        return out;
    }
};

TEST_F(TableViewTest, AThousandRowsMakeOnlyTheVisibleCellsAndReuseThemOnScroll) {
    table->reloadData();
    // 480 / 90: rows 0 to 5 show (row 5 in part), index 0 at the top.
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(made, 6);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(600, 90000));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 480 - 90000));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 90000 - 90));

    // Scrolling down by two rows: rows 0 and 1 leave, their cells come back as rows 6 and 7.
    Row* first = rowOf(table->cellAtIndex(0));
    table->setContentOffset(table->getContentOffset() + Vec2(0, 180));
    EXPECT_EQ(shownRows(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(made, 6);
    EXPECT_EQ(first->exits, 1);
    EXPECT_EQ(first->enters, 2);
    EXPECT_GE(first->shown, 6);

    // A drag scrolls the same way: up by 900 points shows ten rows further.
    auto& touches = *host::TouchDispatcher::getInstance();
    touches.touchBegan(1, {300, 120});
    for (int y = 220; y <= 1020; y += 100) touches.touchMoved(1, {300, static_cast<double>(y)});
    touches.touchEnded(1, {300, 1020});
    EXPECT_EQ(shownRows(), (std::vector<int>{12, 13, 14, 15, 16, 17}));
    // On the way a window of 480 points touched seven rows at once, which needed one cell more.
    EXPECT_EQ(made, 7);
    EXPECT_EQ(table->getFreeCellCount(), 1u);
    EXPECT_TRUE(touched.empty());  // a drag taps no row
    EXPECT_GT(scrolls, 10);
}

TEST_F(TableViewTest, TheOffsetSurvivesAReloadWhenSetBackAndIsHeldInsideAShorterTable) {
    table->reloadData();
    table->setContentOffset({0, -45000});
    Vec2 kept = table->getContentOffset();
    table->reloadData();  // shows the top
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 480 - 90000));
    table->setContentOffset(kept);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -45000));
    EXPECT_EQ(shownRows().front(), 494);

    rows = 10;
    table->reloadData();
    table->setContentOffset(kept);  // beyond 900 points of rows: held at the top
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 480 - 900));
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    table->setContentOffset({0, 10});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));  // and at the bottom
    EXPECT_EQ(shownRows(), (std::vector<int>{4, 5, 6, 7, 8, 9}));

    // A list that fits stands from the top of the view.
    rows = 3;
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 480 - 270));
    table->setContentOffset({0, 0});
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 480 - 270));
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
    // Cells left over from the longer list wait in the free list.
    EXPECT_EQ(table->getFreeCellCount(), static_cast<size_t>(made - 3));
}

TEST_F(TableViewTest, ATapOnARowReachesTheDelegateAndNonSwallowingRowButtonsLetItThrough) {
    rows = 3;
    table->reloadData();
    // Rows stand from the top of the view: row 0 spans y 490 to 580 on screen.
    auto& touches = *host::TouchDispatcher::getInstance();
    touches.touchBegan(1, {300, 540});
    touches.touchMoved(1, {305, 540});  // a small wobble is still a tap
    touches.touchEnded(1, {305, 540});
    touches.touchBegan(1, {300, 440});
    touches.touchEnded(1, {300, 440});
    EXPECT_EQ(touched, (std::vector<ptrdiff_t>{0, 1}));

    // A swallowing button in a row keeps the tap from the table.
    auto button = host::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize({600, 90});
    button->setAnchorPoint({0, 0});
    table->cellAtIndex(2)->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&clicks](host::Widget*) { ++clicks; });
    touches.touchBegan(1, {300, 350});
    touches.touchEnded(1, {300, 350});
    button->setSwallowTouches(false);
    touches.touchBegan(1, {300, 350});
    touches.touchEnded(1, {300, 350});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(touched, (std::vector<ptrdiff_t>{0, 1, 2}));
}

}  // namespace
