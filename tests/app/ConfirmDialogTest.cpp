/*
 * Opens the confirm dialog over an empty scene and checks its texts, its reward row, and what
 * touches and buttons do. open() presents the dialog first, then fills it and waits for the enter
 * animation, so that positions and taps refer to a panel at rest. Taps go in by screen point or by
 * node name, and the results are read from the layer stack, the click sounds and the sent
 * messages. Tests that open several dialogs dismiss each before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/ResureLayer.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace harbor;

class ConfirmDialog : public ::testing::Test {
  protected:
    ConfirmDialog() {
        // Nothing but an empty scene runs, so the dialog is the only presented layer and an empty
        // presented() means that it has closed.
        world.startClient();
        world.runEmptyScene();
    }

    // As every opener does it.
    ResureLayer& open(const std::vector<ItemPair>* rewards = nullptr) {
        auto dialog = ResureLayer::create();
        host::UIManager::getInstance()->presentLayer(dialog, true);
        dialog->setTitleAndContent("解雇", "确定要解雇这位顾问吗？");
        // Without rewards the setter is not called at all, which leaves the content at its layout
        // place.
        if (rewards) dialog->setRewardTab(*rewards);
        world.advance(0.5);  // past the enter animation
        // The layer stack keeps the dialog alive after the local handle is gone. The reference
        // holds until the dialog is dismissed.
        return *dialog;
    }
    // The centre of the i-th cell's art on the screen.
    static host::Vec2 cellCentre(const ResureLayer& dialog, size_t i) {
        // The point is given in the cell's own space and converted to the screen. An index past
        // the row throws.
        return dialog._itemPosNode->getChildren().at(i)->convertToWorldSpace({82.5, 82.5});
    }

    testing_world::TestWorld world;
};

TEST_F(ConfirmDialog, WithoutARewardRowTheContentStaysAtItsLayoutPlace) {
    ResureLayer& dialog = open();
    EXPECT_EQ(dialog._titleText->getString(), "解雇");
    EXPECT_EQ(dialog._contentText->getString(), "确定要解雇这位顾问吗？");
    EXPECT_EQ(dialog._contentText->getPosition(), host::Vec2(0, 50));
    EXPECT_EQ(dialog._itemPosNode->getChildrenCount(), 0u);
}

TEST_F(ConfirmDialog, TheRewardRowIsCentredUnderTheRaisedContent) {
    struct Case {
        std::vector<ItemPair> items;
        std::vector<double> offsets;  // of each cell from the screen's centre line
    };
    // Cells stand 130 apart around the centre line, so n cells start at -65 * (n - 1): two at -65
    // and 65, three at -130, 0 and 130.
    for (const Case& c : {Case{{{2, 500}}, {0}}, Case{{{1, 5}, {2, 300}}, {-65, 65}},
                          Case{{{1, 5}, {2, 300}, {401, 2}}, {-130, 0, 130}}}) {
        SCOPED_TRACE(c.items.size());
        ResureLayer& dialog = open(&c.items);
        // The content moves up from 50 to 120 to make room for the row.
        EXPECT_EQ(dialog._contentText->getPosition(), host::Vec2(0, 120));
        ASSERT_EQ(dialog._itemPosNode->getChildrenCount(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            auto* cell = dynamic_cast<ItemCell*>(dialog._itemPosNode->getChildren()[i].get());
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->_itemId, c.items[i]._itemId);
            EXPECT_DOUBLE_EQ(cell->_scaleNode->getScale(), 0.7);
            // 375 is half of the 750-point screen width.
            EXPECT_DOUBLE_EQ(cellCentre(dialog, i).x, 375 + c.offsets[i]);
        }
        // A tap on a cell only clicks.
        size_t clicks = world.clickSounds();
        world.tapAt(cellCentre(dialog, 0).x, cellCentre(dialog, 0).y);
        EXPECT_EQ(world.clickSounds(), clicks + 1);
        EXPECT_EQ(world.topLayer(), &dialog);
        host::UIManager::getInstance()->dismissLayer();
    }
}

// The panel is placed by its top-left corner at (75, 867) on the screen, 600 x 420, with the
// title band up to 957.
TEST_F(ConfirmDialog, ATouchEndingOutsideThePanelAndItsTitleBandCloses) {
    struct Case {
        double x, y;
        bool closes;
    };
    // The panel covers x 75 to 675 and y 447 to 867. The cases lie a point or two on either side
    // of these edges: (674, 956) is above the panel but inside the title band and stays open,
    // (375, 958) is above the band and closes.
    for (Case c : {Case{375, 700, false}, Case{76, 448, false}, Case{674, 956, false}, Case{74, 700, true},
                   Case{676, 700, true}, Case{375, 446, true}, Case{375, 958, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        ResureLayer& dialog = open();
        size_t clicks = world.clickSounds();
        world.tapAt(c.x, c.y);
        // The dialog may be gone by now, so only its address is compared.
        EXPECT_EQ(world.topLayer() != &dialog, c.closes);
        // Closing by a touch outside is silent, unlike the close button.
        EXPECT_EQ(world.clickSounds(), clicks);
        if (!c.closes) host::UIManager::getInstance()->dismissLayer();
        EXPECT_TRUE(world.presented().empty());
    }
}

TEST_F(ConfirmDialog, OnlyTheOpenersHandlerMakesTheConfirmButtonDoAnything) {
    ResureLayer& dialog = open();
    // Before a handler is added, the button neither closes the dialog nor sends anything.
    world.tap("_sureBtn");
    EXPECT_EQ(world.topLayer(), &dialog);
    EXPECT_TRUE(world.sent().empty());

    int confirmed = 0;
    dialog._sureBtn->addClickEventListener([&confirmed](host::Widget*) {
        ++confirmed;
        // The button does not close the dialog by itself, so the handler has to.
        host::UIManager::getInstance()->dismissLayer();
    });
    world.tap("_sureBtn");
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(world.presented().empty());
}

TEST_F(ConfirmDialog, TheCloseButtonClicksAndClosesTheTopLayer) {
    open();
    size_t clicks = world.clickSounds();
    world.tap("_closeButton");
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.presented().empty());
}

}  // namespace
