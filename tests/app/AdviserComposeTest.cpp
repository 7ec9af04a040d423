/*
 * Drives the fragment compose screen and the adviser portrait with taps, typed keys and delivered
 * server replies, then checks texts, sent messages, toasts and the layer stack. The compose tests
 * start from a login snapshot with a chosen number of fragments, and the picker's limit follows
 * from that number and the compose table. The portrait tests reach the picture through the adviser
 * page and its detail. The parser of typed counts is tested without a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonEnum.h"
#include "app/GlobalFunction.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/Adviser/AdviserComposeLayer.h"
#include "app/UI/Adviser/AdviserDetailLayer.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Adviser/AdviserPhotoLayer.h"
#include "app/UI/BaseComponent/CountPicker.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// Fragment 7001 makes adviser 1001 from 3 pieces here.
class AdviserCompose : public testing_world::MainSceneFixture {
  protected:
    // Set in the constructor, so the table is in place before open() starts the game.
    AdviserCompose() { files.packaged("C_manager_compose.t1", "7001 3 1 1001\n7009 50 2 0\n"); }

    AdviserComposeLayer& open(double fragments) {
        start(LoginSnapshotBuilder::sample().item(7, 7001, fragments));
        auto layer = AdviserComposeLayer::create();
        host::UIManager::getInstance()->presentLayer(layer, true);
        layer->setItemId(7001);
        // Drops the messages sent while starting and opening, so a test sees just what its own
        // taps send.
        world.clearSent();
        return *layer;
    }
    // Null once the layer is closed, so count() and type() may be called only while it is
    // presented.
    static AdviserComposeLayer* shown() {
        for (host::Node* layer : host::UIManager::getInstance()->getPresentedLayers())
            if (auto* compose = dynamic_cast<AdviserComposeLayer*>(layer)) return compose;
        return nullptr;
    }
    static std::string count() { return shown()->_picker._chooseCountText->getString(); }
    // The player's entry in the count box, confirmed; the keyboard types digits only.
    void type(const std::string& keys) {
        host::EditBox& box = *shown()->_picker._editBox;
        tapNode(box);
        box.typeText(keys);
        box.endEditing();
    }
    void reply(int ret) {
        world.deliver(Json{{"ActionId", K_SOCKET_COMPOSE_ADVISER}, {"ret", ret}}.dump(),
                      K_SOCKET_COMPOSE_ADVISER);
    }
};

TEST_F(AdviserCompose, SevenFragmentsOfThreeMakeTwoAndThePickerStaysInRange) {
    // 7 / 3 gives 2 whole advisers with one fragment left over, so the buttons move the count
    // between 1 and 2.
    AdviserComposeLayer& layer = open(7);
    EXPECT_EQ(layer._myCountText->getString(), "7");
    EXPECT_EQ(layer._nameText->getString(), TLocalizedString("item_name_7001"));
    EXPECT_EQ(layer._idText->getString(), "id = 7001");
    EXPECT_EQ(layer._picker.getMaxCount(), 2);
    EXPECT_EQ(count(), "1");

    const size_t clicks = world.clickSounds();
    tapNode(*layer._picker._addBtn);
    tapNode(*layer._picker._addBtn);
    EXPECT_EQ(count(), "2");
    tapNode(*layer._picker._addBtn);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(world.clickSounds(), clicks + 3) << "every press sounds, a change or not";
    tapNode(*layer._picker._minusBtn);
    tapNode(*layer._picker._minusBtn);
    EXPECT_EQ(count(), "1");
    tapNode(*layer._picker._maxBtn);
    EXPECT_EQ(count(), "2");
    tapNode(*layer._picker._minBtn);
    EXPECT_EQ(count(), "1");
}

TEST_F(AdviserCompose, TheCountBoxTakesWholeNumbersUpToTheLimit) {
    AdviserComposeLayer& layer = open(7);
    host::EditBox& box = *layer._picker._editBox;
    EXPECT_EQ(box.getParent(), layer._picker._editPosNode);
    EXPECT_EQ(box.getContentSize().width, 70);
    EXPECT_EQ(box.getContentSize().height, 40);
    EXPECT_EQ(box.getText(), " ");
    EXPECT_EQ(box.getMaxLength(), 5);

    tapNode(box);
    EXPECT_EQ(count(), "") << "the box shows the count while it is edited";
    EXPECT_EQ(box.getText(), "1");
    // The entry lies above the limit of 2, so it is cut to 2 when editing ends.
    box.typeText("9");
    box.endEditing();
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(box.getText(), " ");

    type("abc");  // the keyboard has no such keys: the count shown stays
    EXPECT_EQ(count(), "2");
    // An entry the keyboard should not allow, pasted: a sign, a fraction, nothing at all.
    for (const char* entry : {"-1", "1.5", ""}) {
        // setText puts the entry in directly, past the key filter of typeText, so the check at the
        // end of editing has to reject it and keep the 2.
        tapNode(box);
        box.setText(entry);
        box.endEditing();
        EXPECT_EQ(count(), "2") << entry;
    }

    // A typed 0 is accepted, although the minus button stops at 1 when counting down. Composing
    // then sends nothing, minus does not go below 0 and add leads back to 1.
    type("0");
    EXPECT_EQ(count(), "0");
    tapNode(*layer._composeBtn);
    EXPECT_TRUE(world.sent().empty());
    tapNode(*layer._picker._minusBtn);
    EXPECT_EQ(count(), "0");
    tapNode(*layer._picker._addBtn);
    EXPECT_EQ(count(), "1");
}

// Leading zeros are dropped, a number too big for int becomes INT_MAX, and an entry with a sign, a
// space or another non-digit gives nullopt, which is distinct from a real count of 0.
TEST(CountPickerEntry, IsItsDigitsOrNothing) {
    EXPECT_EQ(typedCount("12"), 12);
    EXPECT_EQ(typedCount("007"), 7);
    EXPECT_EQ(typedCount("0"), 0);
    EXPECT_EQ(typedCount("99999999999999"), INT_MAX);
    for (const char* entry : {"", " ", "-1", "+1", "1.5", "1e3", "12a", " 3"})
        EXPECT_EQ(typedCount(entry), std::nullopt) << '"' << entry << '"';
}

// 2 / 3 gives 0, so the upper limit is 0 and overrides the usual lower limit of 1: even the min
// button shows 0.
TEST_F(AdviserCompose, TooFewFragmentsOfferNothingToCompose) {
    AdviserComposeLayer& layer = open(2);
    EXPECT_EQ(count(), "0");
    tapNode(*layer._composeBtn);
    EXPECT_TRUE(world.sent().empty());
    tapNode(*layer._picker._maxBtn);
    EXPECT_EQ(count(), "0");
    tapNode(*layer._picker._minBtn);
    EXPECT_EQ(count(), "0");
    tapNode(*layer._picker._addBtn);
    EXPECT_EQ(count(), "0");
}

TEST_F(AdviserCompose, ASuccessClosesTheScreenAndARefusalKeepsItsCount) {
    AdviserComposeLayer& layer = open(7);
    tapNode(*layer._picker._maxBtn);
    tapNode(*layer._composeBtn);
    // No reply has come yet, and the button is not locked while one is awaited, so this sends a
    // second request.
    tapNode(*layer._composeBtn);
    ASSERT_EQ(world.sent().size(), 2u) << "each press sends";
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"GI=7001", "NUM=2", "ActionId=1011"}));

    reply(3);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{returnTypeToastText(3)});
    ASSERT_EQ(shown(), &layer);
    EXPECT_EQ(count(), "2");

    // Success closes the layer, so the layer reference must not be used from here on.
    reply(1);
    EXPECT_EQ(world.toasts().back(), "合成成功");
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(AdviserCompose, TheCloseButtonClosesIt) {
    AdviserComposeLayer& layer = open(7);
    tapNode(*layer._closeButton);
    EXPECT_EQ(shown(), nullptr);
    reply(1);
    EXPECT_TRUE(world.toasts().empty()) << "a closed screen hears nothing";
}

class AdviserPortrait : public testing_world::MainSceneFixture {
  protected:
    // The detail of the one owned adviser, 1003.
    AdviserDetailLayer& openDetail() {
        auto snapshot = LoginSnapshotBuilder::sample();
        // Replaces the sample's advisers, which makes 1003 the first card of the first row; the
        // lookup by row 0 and tag 1 below depends on that.
        snapshot.userdata()["MMM"]["MM"] = Json::array({{{"UNIID", 3001},
                                                         {"MID", 1003},
                                                         {"LV", 1},
                                                         {"TL", 1},
                                                         {"SL", 1},
                                                         {"EQ", Json::object()},
                                                         {"IBP", 0}}});
        snapshot.userdata()["BDM"]["MB"]["1"]["MG"] = Json::array();
        start(snapshot);
        tapTab(BottomMenuIdx::ADVISER);
        host::TableViewCell* row = AdviserLayer::getInstance()->_tableView->getCellsInUse().at(0);
        tapNode(*dynamic_cast<AdviserCell*>(row->getChildByName("adviser_row")->getChildByTag(1))->_infoBtn);
        // Throws because gtest's ASSERT macros work only in functions that return void, and this
        // one returns a reference.
        if (!AdviserDetailLayer::getInstance()) throw std::logic_error("no adviser detail");
        return *AdviserDetailLayer::getInstance();
    }
};

TEST_F(AdviserPortrait, ThePhotoButtonShowsTheFullPictureUntilATap) {
    tapNode(*openDetail()._photoButton);
    AdviserPhotoLayer* portrait = AdviserPhotoLayer::getInstance();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(world.topLayer(), portrait);
    EXPECT_EQ(portrait->_photoSprite->getTextureFile(), "pic_1003.png");
    EXPECT_DOUBLE_EQ(portrait->_photoSprite->getScale(), 0.8);
    EXPECT_DOUBLE_EQ(portrait->_ACT_CenterNode->getScale(), 0.95) << "it pops in";

    world.advance(0.5);
    // Lands near the edge of the screen, to show that a tap need not hit the picture to close it.
    world.tapAt(40, 1300);
    EXPECT_EQ(AdviserPhotoLayer::getInstance(), nullptr);
    EXPECT_NE(world.topLayer(), portrait);
    EXPECT_NE(AdviserDetailLayer::getInstance(), nullptr);
}

TEST_F(AdviserPortrait, ATapClosesItWhereverItLiesOnTheStack) {
    tapNode(*openDetail()._photoButton);
    host::Node* portrait = AdviserPhotoLayer::getInstance();
    // A screen above that lets touches through.
    auto above = testing_world::StandInScreen<1>::create();
    // With touch off, the tap passes through this layer to the portrait below it.
    above->setEnableTouch(false);
    host::UIManager::getInstance()->presentLayer(above, true);
    world.tapAt(375, 667);
    EXPECT_EQ(AdviserPhotoLayer::getInstance(), nullptr);
    // The portrait has to take itself out of the stack; dismissing the top layer would remove the
    // wrong one.
    const std::vector<host::Node*> stack = world.presentedLayers();
    EXPECT_EQ(std::count(stack.begin(), stack.end(), portrait), 0);
    EXPECT_EQ(world.topLayer(), above.get());
}

}  // namespace
