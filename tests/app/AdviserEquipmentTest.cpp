/*
 * Tests the equipment slot cell in its different uses, the adviser detail's equipment tab with its
 * batch buttons, notice dot and dismissal, and the picker that lists the pieces for one slot type.
 * A test first sets up advisers and bag through startWith(), then fills a lone cell on the main
 * scene, opens the detail from the adviser page or presents the picker itself. Taps and drags lead
 * to requests, which are read from the sent messages. Replies and bag changes are delivered by
 * hand, and the detail's slots change on a successful reply, not on the tap.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonDef.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/Adviser/AdviserDetailLayer.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Layers/CellEquipment.h"
#include "app/UI/Layers/GiftDetailUI.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/PopChooseEquipmentLayer.h"
#include "app/UI/Layers/ResureLayer.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// The packaged equipment: slot type 1 holds 6101 (quality 2) and 6102 (4), type 2 6201 (2) and
// 6202 (4), type 3 6301 (3) and 6302 (5), type 4 6401 (3) and 6402 (5). Adviser 1001 has one
// star, whose dismissal gives 1000 coins; ground 1 holds the city hall.
struct Owned {
    // Sent as UNIID, which tells owned advisers apart; two of them may share the id 1001, sent as
    // MID.
    int guid;
    int id = 1001;
    // Sent as IBP: 0 leaves the adviser idle, 1 stations it on ground 1.
    int ground = 0;
    // Slot type to item id; a type left out is an empty slot.
    std::map<int, int> worn = {};
};

// The equipment detail as the equipment bag will build it: what the slot cell fills it with.
class DetailStandIn : public baseLayer, public GiftDetailUI {
  public:
    static std::shared_ptr<DetailStandIn> create() { return createView<DetailStandIn>(); }
    void setItemData(int itemId, int adviserGuid) override { filled = {itemId, adviserGuid}; }
    void setJustShowInfo() override { justInfo = true; }
    std::vector<int> filled;
    bool justInfo = false;
};

class AdviserEquipment : public testing_world::MainSceneFixture {
  protected:
    ~AdviserEquipment() override {
        ScreenRegistry::remove("GiftDetailLayer");
        for (auto& cell : cells_) cell->removeFromParent();
    }

    // The advisers owned, and the bag's equipment (kind 6) in place of the sample's.
    void startWith(const std::vector<Owned>& advisers, const std::map<int, double>& equipment = {}) {
        Json list = Json::array();
        for (const Owned& a : advisers) {
            // Starts as an object because a default Json is null; an adviser without pieces is
            // then written as {} and not as null.
            Json worn = Json::object();
            for (const auto& [slot, item] : a.worn) worn[std::to_string(slot)] = item;
            list.push_back({{"UNIID", a.guid},
                            {"MID", a.id},
                            {"LV", 5},
                            {"TL", 1},
                            {"SL", 1},
                            {"EQ", worn},
                            {"IBP", a.ground}});
        }
        snapshot.userdata()["MMM"]["MM"] = list;
        snapshot.userdata()["BDM"]["MB"]["1"]["MG"] = Json::array();
        // Cleared first, so that the bag holds just the given pieces; the picker's lists and the
        // notice dot depend on it.
        snapshot.userdata()["GIM"]["GI"]["6"] = Json::object();
        for (const auto& [item, count] : equipment) snapshot.item(6, item, count);
        start(snapshot);
    }

    // The detail of an adviser opened from the adviser page, on its equipment tab.
    AdviserDetailLayer& openDetail(int guid = 3001) {
        tapTab(BottomMenuIdx::ADVISER);
        // Searches just the rows the table has in use; a guid on none of them ends in the throw
        // below.
        for (host::TableViewCell* row : AdviserLayer::getInstance()->_tableView->getCellsInUse())
            for (int i = 1; i <= AdviserLayer::kCardsPerRow; ++i) {
                auto* card = dynamic_cast<AdviserCell*>(row->getChildByName("adviser_row")->getChildByTag(i));
                if (card->_adviserGuid == guid) tapNode(*card->_infoBtn);
            }
        AdviserDetailLayer* shown = AdviserDetailLayer::getInstance();
        if (!shown) throw std::logic_error("no adviser detail");
        tapNode(*nodeAt(shown->_menuBtn, AdviserDetailLayer::kEquipTab));
        return *shown;
    }
    static CellEquipment& slot(const AdviserDetailLayer& detail, int type) {
        return *nodeAt(detail._equipObjTab, type);
    }

    // A cell of its own on the main scene, where a finger can reach it.
    CellEquipment& cell() {
        // Cells are laid out three a row, 200 points apart: the first is at (0, 400) and the
        // fourth, made when size() is 3, at (0, 600).
        auto made = CellEquipment::create();
        made->setPosition(200 * static_cast<double>(cells_.size() % 3),
                          400 + 200 * static_cast<double>(cells_.size() / 3));
        scene().addChild(made);
        cells_.push_back(made);
        return *made;
    }
    // The equipment detail's stand-in under its name, for this test.
    void detailStandIn() {
        // The layer is made later, when a tap asks the registry for it. The outer pointer is a
        // shared box: the factory puts each new layer in it, and openedDetail() reads it from
        // there. The box also keeps the latest layer alive after it is dismissed, so its recorded
        // values can still be checked.
        auto standIn = std::make_shared<std::shared_ptr<DetailStandIn>>();
        ScreenRegistry::add("GiftDetailLayer", [standIn] {
            *standIn = DetailStandIn::create();
            return *standIn;
        });
        lastDetail_ = standIn;
    }
    // Null before detailStandIn() is called, and after that until a tap has made the first layer.
    DetailStandIn* openedDetail() const { return lastDetail_ ? lastDetail_->get() : nullptr; }

    // The first picker found in the presented stack, or null, which the tests read as closed.
    static PopChooseEquipmentLayer* picker() {
        for (host::Node* layer : host::UIManager::getInstance()->getPresentedLayers())
            if (auto* shown = dynamic_cast<PopChooseEquipmentLayer*>(layer)) return shown;
        return nullptr;
    }
    static ResureLayer* dialog() {
        for (host::Node* layer : host::UIManager::getInstance()->getPresentedLayers())
            if (auto* shown = dynamic_cast<ResureLayer*>(layer)) return shown;
        return nullptr;
    }
    // The picker's entries row by row, four a row, the hidden ones included.
    static std::vector<CellEquipment*> entries(const PopChooseEquipmentLayer& shown) {
        // Row children carry the tags 1 to 4, so the entry with tag i in row r, counted from 0,
        // ends up at index 4 * r + i - 1. Five pieces take two rows and give 8 entries, the last
        // three of them hidden.
        std::vector<CellEquipment*> out;
        for (host::TableViewCell* row : shown._tableView->view().getCellsInUse())
            for (int i = 1; i <= PopChooseEquipmentLayer::Max_Count_In_line; ++i)
                out.push_back(
                    dynamic_cast<CellEquipment*>(row->getChildByName(GridTable<CellEquipment>::kRowName)->getChildByTag(i)));
        return out;
    }
    static std::vector<int> listedItems(const PopChooseEquipmentLayer& shown) {
        std::vector<int> out;
        for (CellEquipment* entry : entries(shown))
            if (entry->isVisible()) out.push_back(entry->_itemId);
        return out;
    }
    // The item ids of the dismissal preview, with their counts.
    static std::vector<std::pair<int, double>> previewed(const ResureLayer& shown) {
        std::vector<std::pair<int, double>> out;
        // Children of other types are passed over. The first character of the count text is cut
        // off before the number is read; stod then stops at the first character it cannot use, so
        // a shortened 12K would come back as 12.
        for (const auto& child : shown._itemPosNode->getChildren()) {
            auto* item = dynamic_cast<ItemCell*>(child.get());
            if (item) out.emplace_back(item->_itemId, std::stod(item->_countText->getString().substr(1)));
        }
        return out;
    }

    void reply(Json message, int actionId) {
        message["ActionId"] = actionId;
        world.deliver(message.dump(), actionId);
    }
    static std::vector<bool> addSigns(const AdviserDetailLayer& detail) {
        std::vector<bool> out;
        // Index 0 stands for type 1; true means that the slot shows no piece.
        for (int type = 1; type <= 4; ++type) out.push_back(slot(detail, type)._addSpr->isVisible());
        return out;
    }

    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();

  private:
    std::vector<std::shared_ptr<CellEquipment>> cells_;
    std::shared_ptr<std::shared_ptr<DetailStandIn>> lastDetail_;
};

int starsOf(const CellEquipment& cell) {
    return static_cast<int>(cell._starPosNode->getChildrenCount());
}

TEST_F(AdviserEquipment, ASlotShowsItsPieceByHowItWasFilled) {
    startWith({{3001}});
    CellEquipment& worn = cell();
    // The four values are item id, count, adviser guid and slot type. With an adviser given, the
    // count text stays hidden; the cell filled without one below shows it.
    worn.setItemData({6301, 0, 3001, 3});
    EXPECT_EQ(starsOf(worn), 3);
    EXPECT_FALSE(worn._countText->isVisible());
    EXPECT_FALSE(worn._addSpr->isVisible());
    EXPECT_EQ(worn._iconSpr->getSpriteFrameName(), "item_6301.png");
    // The frame number is the quality minus one: 6301 has quality 3 and gets frame 2.
    EXPECT_EQ(worn._infoBtn->getNormalImage(), "daojudi_0_2.png");
    // The star row is centred on its layout place.
    EXPECT_DOUBLE_EQ(worn._starPosNode->getPositionX(), -25);

    CellEquipment& plain = cell();
    plain.setItemData({6301, 12000});
    EXPECT_TRUE(plain._countText->isVisible());
    EXPECT_EQ(plain._countText->getString(), "x12K");
    EXPECT_EQ(starsOf(plain), 3);

    // Refilled for a piece of another quality, and then for an empty slot.
    worn.setItemData({6402, 0, 3001, 4});
    // Five and not eight: the three stars of the earlier piece have to go when the cell is
    // refilled.
    EXPECT_EQ(starsOf(worn), 5);
    worn.setItemData({0, 0, 3001, 4});
    EXPECT_EQ(starsOf(worn), 0);
    EXPECT_TRUE(worn._addSpr->isVisible());
    EXPECT_FALSE(worn._iconSpr->isVisible());
    EXPECT_EQ(worn._infoBtn->getNormalImage(), "daojudi_0_0.png");

    plain.setItemData({6301, 0});
    EXPECT_FALSE(plain._countText->isVisible());
    // An item this client's tables lack shows as an empty place.
    plain.setItemData({9999, 1});
    // Besides showing the add sign, the cell logs the unknown id, which tells bad data from a
    // plain empty slot.
    EXPECT_TRUE(plain._addSpr->isVisible());
    EXPECT_EQ(starsOf(plain), 0);
    EXPECT_TRUE(world.log().contains("CellEquipment: no item 9999 in the item table"));
}

TEST_F(AdviserEquipment, AnEmptyComposePlaceKeepsTheFrameOfThePieceComposedAndToastsOnATap) {
    startWith({{3001}});
    CellEquipment& place = cell();
    // The base item is the piece being composed. It has quality 5, which gives frame 4 even though
    // the place itself holds item 0.
    place.setBaseItemId(6302);
    place.setItemData({0, 2, 0});
    EXPECT_TRUE(place._addSpr->isVisible());
    EXPECT_EQ(place._infoBtn->getNormalImage(), "daojudi_0_4.png");
    world.clearSent();
    // An empty place without an adviser has no slot to fill, so the tap toasts and neither sends a
    // request nor opens the picker.
    tapNode(*place._infoBtn);
    EXPECT_EQ(world.toasts().back(), "装备不足，去获取");
    EXPECT_TRUE(world.sent().empty());
    EXPECT_TRUE(world.presented().empty());
}

TEST_F(AdviserEquipment, AFilledSlotPresentsTheEquipmentDetailThroughTheRegistry) {
    startWith({{3001}});
    CellEquipment& worn = cell();
    worn.setItemData({6101, 0, 3001, 1});
    tapNode(*worn._infoBtn);
    EXPECT_NE(dynamic_cast<GiftDetailUI*>(world.topLayer()), nullptr);
    host::UIManager::getInstance()->dismissLayer();

    detailStandIn();
    tapNode(*worn._infoBtn);
    ASSERT_NE(openedDetail(), nullptr);
    EXPECT_EQ(world.topLayer(), openedDetail());
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(openedDetail()));
    EXPECT_EQ(openedDetail()->filled, (std::vector<int>{6101, 3001}));
    EXPECT_FALSE(openedDetail()->justInfo);
    host::UIManager::getInstance()->dismissLayer();

    CellEquipment& composed = cell();
    composed.setBaseItemId(6101);
    composed.setItemData({6101, 3, 0});
    // A composed piece has a base item and no adviser, so its detail gets guid 0 and is asked to
    // show information only.
    tapNode(*composed._infoBtn);
    EXPECT_EQ(openedDetail()->filled, (std::vector<int>{6101, 0}));
    EXPECT_TRUE(openedDetail()->justInfo);
}

TEST_F(AdviserEquipment, AFingerMovingTenPointsStillTapsAndElevenOnlyClicks) {
    startWith({{3001}}, {{6101, 1}, {6201, 1}});
    CellEquipment& empty = cell();
    empty.setItemData({0, 0, 3001, 2});
    const host::Vec2 middle = empty._infoBtn->convertToWorldSpace({75, 75});
    const size_t sounds = world.clickSounds();
    world.dragFrom(middle.x, middle.y, 11, 0);
    world.dragFrom(middle.x, middle.y, 0, -11);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(world.clickSounds(), sounds + 2);

    // The limit of 10 applies to each axis alone: this drag is about 14 points long in a straight
    // line and still counts as a tap.
    world.dragFrom(middle.x, middle.y, 10, -10);
    ASSERT_NE(picker(), nullptr);
    EXPECT_FALSE(host::UIManager::getInstance()->getPresentedFlag(picker())) << "presented without the flag";
    EXPECT_EQ(picker()->_adviserId, 3001);
    // The bag also holds 6101, but that is of type 1 and the slot is of type 2.
    EXPECT_EQ(picker()->_allItemTab, (std::vector<int>{6201})) << "the pieces of the slot's type";
}

TEST_F(AdviserEquipment, ACellWithTapsDisabledOnlyClicks) {
    startWith({{3001}});
    CellEquipment& plain = cell();
    plain.setBaseItemId(6101);
    plain.setItemData({0, 5});
    // An empty place like this one would toast on a tap; with taps disabled just the click sound
    // is left.
    plain.setCellBtnEnable(false);
    const size_t sounds = world.clickSounds();
    tapNode(*plain._infoBtn);
    EXPECT_EQ(world.clickSounds(), sounds + 1);
    EXPECT_TRUE(world.toasts().empty());
}

TEST_F(AdviserEquipment, AHeadSlotShowsTheAdvisersHeadOrTheAddSignAndKeepsFrameAndStars) {
    startWith({{3001}});
    CellEquipment& head = cell();
    // Filled as a piece first: its frame and three stars must outlast the adviser data, while its
    // count of 7 is hidden.
    head.setItemData({6301, 7});
    head.setAdviserData(1);
    EXPECT_TRUE(head._addSpr->isVisible());
    EXPECT_FALSE(head._iconSpr->isVisible());
    EXPECT_FALSE(head._countText->isVisible());
    EXPECT_EQ(head._infoBtn->getNormalImage(), "daojudi_0_2.png");
    EXPECT_EQ(starsOf(head), 3);
    EXPECT_EQ(head._groundIdx, 1);

    head.setAdviserData(1, 3001);
    EXPECT_FALSE(head._addSpr->isVisible());
    EXPECT_TRUE(head._iconSpr->isVisible());
    // The head picture follows the adviser's table id, here 1001, and not the guid 3001.
    EXPECT_EQ(head._iconSpr->getSpriteFrameName(), "head_1001.png");

    // A guid that is not owned falls back to the add sign, which also has to replace the head
    // shown before.
    head.setAdviserData(1, 77);
    EXPECT_TRUE(head._addSpr->isVisible());
    EXPECT_TRUE(world.log().contains(
        "CellEquipment: adviser 77 is not one the player owns; its place shows the add sign"));
}

TEST_F(AdviserEquipment, TheDetailFillsItsFourSlotsFromTheWornPieces) {
    startWith({{3001, 1001, 0, {{2, 6201}, {4, 6402}}}});
    AdviserDetailLayer& shown = openDetail();
    ASSERT_EQ(shown._equipObjTab.size(), 4u);
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        CellEquipment& cell = slot(shown, type);
        EXPECT_EQ(cell.getParent(), nodeAt(shown._equipPosNode, type));
        EXPECT_EQ(cell._equipmentType, type);
        EXPECT_EQ(cell._adviserGuid, 3001);
        EXPECT_FALSE(cell._countText->isVisible());
    }
    EXPECT_EQ(slot(shown, 2)._itemId, 6201);
    EXPECT_EQ(slot(shown, 4)._itemId, 6402);
    EXPECT_EQ(addSigns(shown), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(slot(shown, 1)._infoBtn->getNormalImage(), "daojudi_0_0.png");
}

TEST_F(AdviserEquipment, APickerEntryPutsThePieceOnAndThePickerIsGoneAtOnce) {
    startWith({{3001}}, {{6301, 1}, {6302, 2}});
    AdviserDetailLayer& shown = openDetail();
    tapNode(*slot(shown, 3)._infoBtn);
    ASSERT_NE(picker(), nullptr);
    world.advance(0.5);
    EXPECT_EQ(listedItems(*picker()), (std::vector<int>{6301, 6302}));
    CellEquipment& entry = *entries(*picker())[1];
    EXPECT_FALSE(entry._countText->isVisible()) << "an entry carries its adviser: no count";
    EXPECT_EQ(starsOf(entry), 5);

    world.clearSent();
    // The entry belongs to the picker, which closes on this tap, so entry must not be used
    // afterwards.
    tapNode(*entry._infoBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNIID=3001", "EQPID=6302", "ActionId=1016"}));
    // The picker closes on sending, without waiting for the server; the slot stays empty until a
    // success arrives.
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(AdviserDetailLayer::getInstance(), &shown);

    reply({{"ret", 3}, {"UNIID", 3001}, {"EQPID", 6302}}, K_SOCKET_PUT_ON_EQUIPMENT);
    EXPECT_EQ(world.toasts().back(), "材料不足(错误码3)");
    EXPECT_TRUE(slot(shown, 3)._addSpr->isVisible());

    // Success fills the slot from the reply's EQPID, after the refusal above left it empty.
    reply({{"ret", 1}, {"UNIID", 3001}, {"EQPID", 6302}}, K_SOCKET_PUT_ON_EQUIPMENT);
    EXPECT_EQ(slot(shown, 3)._itemId, 6302);
    EXPECT_FALSE(slot(shown, 3)._addSpr->isVisible());
    EXPECT_EQ(slot(shown, 3)._infoBtn->getNormalImage(), "daojudi_0_4.png");
}

TEST_F(AdviserEquipment, PutOnAllAndTakeOffAllSendForAnyAdviserAndRedrawOnTheirReplies) {
    startWith({{3001, 1001, 0, {{1, 6101}, {3, 6301}}}});
    AdviserDetailLayer& shown = openDetail();
    world.clearSent();
    // Both buttons send even though the bag holds no equipment and the adviser is idle; neither is
    // checked before sending.
    tapNode(*shown._equipAllBtn);
    tapNode(*shown._takeOffAllBtn);
    ASSERT_EQ(world.sent().size(), 2u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNIID=3001", "ActionId=1019"}));
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[1]),
              (std::vector<std::string>{"UNIID=3001", "ActionId=1018"}));

    // EQ names just types 2 and 3: slot 2 is filled, slot 3 goes from 6301 to 6302, and slots 1
    // and 4 are left as they were.
    reply({{"ret", 1}, {"UNIID", 3001}, {"EQ", {{"2", 6202}, {"3", 6302}}}}, K_SOCKET_PUT_ON_ALL_EQUIPMENT);
    EXPECT_EQ(slot(shown, 1)._itemId, 6101) << "a type the reply does not name keeps its piece";
    EXPECT_EQ(slot(shown, 2)._itemId, 6202);
    EXPECT_EQ(slot(shown, 3)._itemId, 6302);
    EXPECT_EQ(slot(shown, 4)._itemId, 0);

    reply({{"ret", 0}, {"UNIID", 3001}}, K_SOCKET_TAKE_OFF_ALL_EQUIPMENT);
    EXPECT_EQ(world.toasts().back(), "请求失败，稍后再试(错误码0)");
    EXPECT_EQ(addSigns(shown), (std::vector<bool>{false, false, false, true}));
    reply({{"ret", 1}, {"UNIID", 3001}}, K_SOCKET_TAKE_OFF_ALL_EQUIPMENT);
    EXPECT_EQ(addSigns(shown), (std::vector<bool>{true, true, true, true}));

    // These replies name the piece but no slot; the slot follows from the piece's type, 3 for
    // 6301, so taking it off empties the slot just filled.
    reply({{"ret", 1}, {"UNIID", 3001}, {"EQPID", 6301}}, K_SOCKET_PUT_ON_EQUIPMENT);
    reply({{"ret", 1}, {"UNIID", 3001}, {"EQPID", 6301}}, K_SOCKET_TAKE_OFF_EQUIPMENT);
    EXPECT_EQ(addSigns(shown), (std::vector<bool>{true, true, true, true}));
}

TEST_F(AdviserEquipment, TheNoticeDotShowsForAStationedAdviserWhoCouldWearABetterPiece) {
    startWith({{3001, 1001, 1, {{1, 6101}}}}, {{6201, 1}});
    AdviserDetailLayer& shown = openDetail();
    EXPECT_TRUE(shown._equNoticeSpr->isVisible()) << "slot 2 is empty and the bag holds 6201";

    // The piece is used up: a count of 0 counts as absent.
    push(testing_world::BagChangeBuilder(K_SOCKET_PUT_ON_EQUIPMENT).finalCount(6, 6201, 0));
    // The reply names the piece already worn, so the slots stay the same and it is the bag's new
    // count that clears the dot.
    reply({{"ret", 1}, {"UNIID", 3001}, {"EQPID", 6101}}, K_SOCKET_PUT_ON_EQUIPMENT);
    EXPECT_FALSE(shown._equNoticeSpr->isVisible());
}

TEST_F(AdviserEquipment, AnIdleAdviserNeverShowsTheNoticeDot) {
    // Slots 2 and 4 are empty and the bag has a piece for both, so the idle state alone keeps the
    // dot off.
    startWith({{3001}}, {{6201, 1}, {6402, 3}});
    EXPECT_FALSE(openDetail()._equNoticeSpr->isVisible());
}

TEST_F(AdviserEquipment, TheDismissalPreviewsTheDecomposePairThenEachWornPieceOnce) {
    // The pieces are given with type 4 first, but std::map sorts them by type; the preview lists
    // 6201 before 6402, after the coins.
    startWith({{3001, 1001, 0, {{4, 6402}, {2, 6201}}}, {3002, 1001}});
    AdviserDetailLayer& shown = openDetail();
    world.clearSent();
    tapNode(*shown._decomposeBtn);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(dialog()));
    EXPECT_EQ(dialog()->_titleText->getString(), "辞退确认");
    EXPECT_EQ(dialog()->_contentText->getString(), "辞退顾问会获得以下奖励");
    // Item 2 is the coins of the decompose pair; each worn piece adds one entry with a count of 1.
    EXPECT_EQ(previewed(*dialog()), (std::vector<std::pair<int, double>>{{2, 1000}, {6201, 1}, {6402, 1}}));
    EXPECT_TRUE(world.sent().empty());

    // Closing it sends nothing and leaves the detail as it was.
    world.advance(0.5);
    tapNode(*dialog()->_closeButton);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(AdviserDetailLayer::getInstance(), &shown);

    // Moves on to the other adviser, who wears nothing; the second preview must not carry over the
    // pieces of the first.
    tapNode(*shown._leftBtn);
    ASSERT_EQ(shown._adviserGuid, 3002);
    tapNode(*shown._decomposeBtn);
    EXPECT_EQ(previewed(*dialog()), (std::vector<std::pair<int, double>>{{2, 1000}}));
}

TEST_F(AdviserEquipment, AStationedAdviserIsNotDismissed) {
    startWith({{3001, 1001, 1}});
    AdviserDetailLayer& shown = openDetail();
    world.clearSent();
    tapNode(*shown._decomposeBtn);
    EXPECT_EQ(world.toasts().back(), "入驻建筑，不可辞退");
    EXPECT_TRUE(world.presented().empty());
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(AdviserEquipment, AConfirmedDismissalSendsTheGuidListAndItsSuccessClosesTheDetailForThePopup) {
    startWith({{3001}, {3002, 1003}});
    openDetail(3002);
    world.clearSent();
    tapNode(*AdviserDetailLayer::getInstance()->_decomposeBtn);
    world.advance(0.5);
    tapNode(*dialog()->_sureBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    // The guid goes out as a list in quotes, even for a single adviser.
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNIID=\"[3002]\"", "ActionId=1024"}));
    // The dialog closes on confirming, while the detail stays open for the reply.
    EXPECT_EQ(dialog(), nullptr);

    reply({{"ret", 2}, {"UNIID", Json::array({3002})}}, K_SOCKET_DECOMPOSE_ADVISER);
    EXPECT_EQ(world.toasts().back(), "货币不足(错误码2)");
    ASSERT_NE(AdviserDetailLayer::getInstance(), nullptr) << "a refusal keeps the detail open";
    EXPECT_TRUE(world.presented().empty());

    // The bag change comes before the success reply, because the reward popup opens on that reply
    // and shows what the bag gained.
    push(testing_world::BagChangeBuilder(K_SOCKET_DECOMPOSE_ADVISER).gain(2, 5000));
    reply({{"ret", 1}, {"UNIID", Json::array({3002})}}, K_SOCKET_DECOMPOSE_ADVISER);
    EXPECT_EQ(AdviserDetailLayer::getInstance(), nullptr);
    ASSERT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
    EXPECT_NE(AdviserLayer::getInstance(), nullptr);
}

TEST_F(AdviserEquipment, ADismissalSuccessWithoutABagChangeShowsAnEmptyPopup) {
    startWith({{3001}});
    openDetail();
    // No request was sent and no bag change pushed: the reply alone closes the detail and opens
    // the same two layers.
    reply({{"ret", 1}, {"UNIID", Json::array({3001})}}, K_SOCKET_DECOMPOSE_ADVISER);
    EXPECT_EQ(AdviserDetailLayer::getInstance(), nullptr);
    EXPECT_EQ(world.presented(), (std::vector<std::string>{"CommonRewardLayer", "RewardActionLayer"}));
}

// The picker alone, over the slot type's pieces of the bag.
class EquipmentPicker : public AdviserEquipment {
  protected:
    // Three more car pieces, so that five fit slot type 1.
    EquipmentPicker() {
        // The new rows are appended to the packaged tables, so 6101 and 6102 stay and slot type 1
        // has five pieces in all.
        std::string items = testing_world::packagedTableText("C_item.t1");
        std::string equipment = testing_world::packagedTableText("C_equip.t1");
        for (int id : {6103, 6104, 6105}) {
            const std::string n = std::to_string(id);
            items += n + " item_name_" + n + " item_desc_" + n + " item_6101.png 6 3 0 2 1000 2\n";
            equipment += n + " 1 0 0 0 0 15 900 equip_6102.png\n";
        }
        // Replaced in the constructor, before startWith() starts the game with these tables.
        files.packaged("C_item.t1", items);
        files.packaged("C_equip.t1", equipment);
    }
    PopChooseEquipmentLayer& present(int type) {
        auto made = PopChooseEquipmentLayer::create();
        // Filled before it is presented. After the return the UI manager's stack holds the layer,
        // so the reference is good only until it is dismissed.
        made->setEquipmentData(type, 3001);
        host::UIManager::getInstance()->presentLayer(made);
        world.advance(0.5);
        return *made;
    }
};

TEST_F(EquipmentPicker, ListsTheFittingPiecesHeldFourARowInAscendingId) {
    startWith({{3001}}, {{6105, 1}, {6102, 2}, {6101, 1}, {6104, 1}, {6103, 6}, {6201, 4}});
    PopChooseEquipmentLayer& shown = present(1);
    // Five pieces at four a row need two rows. 6201 is left out for its type, and the six of 6103
    // share one entry.
    EXPECT_EQ(shown._tableView->view().getNumberOfCells(), 2);
    EXPECT_EQ(shown._allItemTab, (std::vector<int>{6101, 6102, 6103, 6104, 6105}));
    const std::vector<CellEquipment*> cells = entries(shown);
    ASSERT_EQ(cells.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(cells[i]->getPositionX(), 165.0 * i);
    EXPECT_TRUE(cells[4]->isVisible());
    for (int i = 5; i < 8; ++i) EXPECT_FALSE(cells[i]->isVisible());
    EXPECT_TRUE(cells[0]->_bInEquipmentBag);
    EXPECT_EQ(cells[4]->_adviserGuid, 3001);
}

TEST_F(EquipmentPicker, PiecesOfOtherTypesOrUsedUpNeverShow) {
    // 6301 is in the bag with a count of 0, which must count as not held.
    startWith({{3001}}, {{6201, 3}, {6301, 0}});
    EXPECT_EQ(present(1)._tableView->view().getNumberOfCells(), 0) << "the bag holds only another type";
    host::UIManager::getInstance()->dismissLayer();
    EXPECT_EQ(present(3)._tableView->view().getNumberOfCells(), 0) << "its one piece is used up";
    host::UIManager::getInstance()->dismissLayer();
    EXPECT_EQ(listedItems(present(2)), (std::vector<int>{6201}));
}

TEST_F(EquipmentPicker, WithoutAnyEquipmentOnlyTheCloseButtonActs) {
    startWith({{3001}});
    PopChooseEquipmentLayer& shown = present(1);
    EXPECT_EQ(shown._tableView->view().getNumberOfCells(), 0);
    world.clearSent();
    world.tapAt(375, 30);  // beside the panel: the picker stays
    EXPECT_EQ(picker(), &shown);
    const size_t sounds = world.clickSounds();
    tapNode(*shown._closeButton);
    EXPECT_EQ(world.clickSounds(), sounds + 1);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(EquipmentPicker, AFingerMovingElevenPointsOverAnEntrySendsNothingAndKeepsThePicker) {
    startWith({{3001}}, {{6101, 1}});
    PopChooseEquipmentLayer& shown = present(1);
    const host::Vec2 middle = entries(shown)[0]->_infoBtn->convertToWorldSpace({75, 75});
    world.clearSent();
    const size_t sounds = world.clickSounds();
    // One point over the limit of 10: the press clicks, but no put-on request goes out and the
    // picker stays open, unlike after a tap.
    world.dragFrom(middle.x, middle.y, 0, 11);
    EXPECT_EQ(world.clickSounds(), sounds + 1);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(picker(), &shown);
}

}  // namespace
