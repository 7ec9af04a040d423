/*
 * Drives a horizontal card table with simulated touches and records what it tells the layer that
 * receives dragged cards. A touch that goes down on a card is reported at once. Moves inside the
 * view scroll the table, and the move that crosses the top edge either starts a drag on the
 * receiving layer or shows a toast when that layer refuses the card.
 */
#include <gtest/gtest.h>

#include "app/UI/BaseComponent/FreeDragTableView.h"
#include "host/UIManager.h"
#include "host/touch/TouchDispatcher.h"
#include "support/AssertionMessage.h"
#include "support/TestWorld.h"

namespace {

using harbor::FreeDragTableView;

// Five card cells side by side.
class Cards : public host::TableViewDataSource {
  public:
    ptrdiff_t numberOfCellsInTableView(host::TableView*) override { return 5; }
    host::Size cellSizeForTable(host::TableView*) override {
        return {harbor::K_READY_BATTLE_CELL_WIDTH, harbor::K_READY_BATTLE_CELL_HEIGHT};
    }
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override {
        // Used cells are taken back first; a new one is made when the table has none to hand out.
        auto cell = table->dequeueCell();
        return cell ? cell : host::TableViewCell::create();
    }
};

// The receiving side: writes down what the table tells it.
class Formation : public harbor::DragNotifyLayer {
  public:
    void touchCell(host::Node* cell) override {
        touched = cell;
        calls.push_back("touchCell");
    }
    // Returns the cell that touchCell stored, so the table can ask later in the drag which card
    // was picked up.
    host::Node* getTouchCell() override { return touched; }
    bool isAllowedToDragCard(host::Node*) override { return allowed; }
    bool isCardAllCountEnough() override { return full; }
    void onDragCardBegan(const host::Touch&) override { calls.push_back("began"); }
    void onDragCardMove(const host::Touch&) override { calls.push_back("move"); }
    void onDragCardEnd(const host::Touch&) override { calls.push_back("end"); }

    host::Node* touched = nullptr;
    // The defaults let a drag go through; tests flip them to make the layer refuse.
    bool allowed = true, full = false;
    std::vector<std::string> calls;
};

class FreeDragTable : public testing::Test {
  protected:
    // The view spans x 75..675 and y 300..500 of the screen.
    FreeDragTable() {
        auto scene = world.runEmptyScene();
        auto made = FreeDragTableView::create({600, 200});
        table = made.get();
        table->setDirection(host::ScrollView::Direction::Horizontal);
        table->setDataSource(&cards);
        table->setPosition(75, 300);
        table->init();
        table->setDragNotifyLayer(&formation);
        scene->addChild(made);
        // The data source has to be set by now, since reloading asks it for the cells that the
        // touches will hit.
        table->reloadData();
    }

    // Down on the first card, up over the table, on above it by `steps` moves, and up.
    void dragFirstCardOut(int steps) {
        // x 100 is 25 points into the view, on the first card. The move to y 480 stays inside, and
        // the first step, to y 530, is already past the top edge at 500.
        touches->touchBegan(0, {100, 400});
        touches->touchMoved(0, {100, 480});
        for (int i = 1; i <= steps; ++i) touches->touchMoved(0, {100.0 + 20 * i, 500.0 + 30 * i});
        touches->touchEnded(0, {100.0 + 20 * steps, 500.0 + 30 * steps});
    }

    testing_world::TestWorld world;
    Cards cards;
    Formation formation;
    FreeDragTableView* table = nullptr;
    host::TouchDispatcher* touches = host::TouchDispatcher::getInstance();
};

TEST_F(FreeDragTable, ACardDraggedOverTheTopEdgeGoesToTheReceivingLayerAndTheTableLetsGo) {
    touches->touchBegan(0, {100, 400});
    ASSERT_NE(formation.touched, nullptr);
    EXPECT_EQ(formation.touched, table->cellAtIndex(0));
    EXPECT_TRUE(table->_isTouched);

    // Inside the view the table scrolls with the finger and nothing goes out.
    touches->touchMoved(0, {80, 450});
    // The finger went 20 left and 50 up, and a horizontal table follows the sideways part alone.
    EXPECT_EQ(table->getContentOffset().x, -20);
    EXPECT_EQ(formation.calls, std::vector<std::string>{"touchCell"});

    // Crossing y 500 sends "began" and no "move"; the two moves after it send one "move" each.
    touches->touchMoved(0, {80, 520});
    EXPECT_TRUE(table->_isMoveOutside);
    touches->touchMoved(0, {40, 600});
    touches->touchMoved(0, {10, 700});
    // Still scrolling, the table would have followed the finger from x 80 to 10 and stood at -90.
    EXPECT_EQ(table->getContentOffset().x, -20);  // let go: no more scrolling
    touches->touchEnded(0, {10, 700});
    EXPECT_EQ(formation.calls, (std::vector<std::string>{"touchCell", "began", "move", "move", "end"}));
    EXPECT_FALSE(table->_isTouched);
    EXPECT_FALSE(table->_isMoveOutside);
    EXPECT_FALSE(table->_currentTouch5.has_value());
    EXPECT_TRUE(world.toasts().empty());
}

TEST_F(FreeDragTable, ARefusedCardShowsItsToastOncePerDrag) {
    struct Case {
        bool allowed, full;
        const char* toast;
    };
    // The second case is both refused and full, and shows the refusal, so that check comes before
    // the limit.
    for (const Case& c : {Case{false, false, "已经上场了"}, Case{false, true, "已经上场了"},
                          Case{true, true, "数量已达到上限"}}) {
        host::UIManager::getInstance()->clearToasts();
        formation.allowed = c.allowed;
        formation.full = c.full;
        formation.calls.clear();
        // Six moves outside give one toast and three moves give one more, so two are expected. The
        // layer hears of the touch but gets no began, move or end.
        dragFirstCardOut(6);
        dragFirstCardOut(3);
        EXPECT_EQ(world.toasts(), (std::vector<std::string>{c.toast, c.toast}));
        EXPECT_EQ(formation.calls, (std::vector<std::string>{"touchCell", "touchCell"}));
    }
}

TEST_F(FreeDragTable, ATouchOffEveryCardPicksNothingUp) {
    touches->touchBegan(0, {700, 400});  // right of the view
    touches->touchMoved(0, {700, 600});
    touches->touchEnded(0, {700, 600});
    EXPECT_TRUE(formation.calls.empty());
    EXPECT_FALSE(table->_isTouched);

    // This table was never given a receiving layer, and asking for it asserts instead of returning
    // null.
    auto bare = FreeDragTableView::create({600, 200});
    EXPECT_EQ(testing_world::assertionMessageOf([&] { bare->getDragNotifyLayer(); }),
              "assert:FreeDragTableView:getDragNotifyLayer() - drag notify layer is nil");
}

}  // namespace
