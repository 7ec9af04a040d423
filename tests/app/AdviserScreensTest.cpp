/*
 * Plays the adviser page, its detail layer and the title promotion popup through taps and server
 * replies, then reads back the widgets, the messages sent and the log. A test states the owned
 * advisers with startWith, which writes them into the login snapshot and starts the client; it
 * then opens the page, a card's detail and, from there, the promotion, each step needing the one
 * before. The screens are reached through their getInstance pointers, so a null pointer is how a
 * test sees that one is closed. A reply is delivered as a server message, after which the same
 * widgets are read again, since an open screen is expected to redraw itself in place. The station
 * chooser test places cards straight into the scene, without the page.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/GlobalFunction.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/Adviser/AdviserDetailLayer.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Adviser/PopChooseAdviserUI.h"
#include "app/UI/Adviser/UpgradeAdviserTitleLayer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::LoginSnapshotBuilder;
using Json = nlohmann::ordered_json;

// Text colour of the adviser level a skill upgrade needs, once the adviser has reached it. kRed
// marks it as not reached, and serves as well for the outline of a stationed card's status and of
// a cost the player can't pay.
constexpr host::Color4B kWhite{255, 255, 255, 255};
constexpr host::Color4B kRed{255, 0, 0, 255};

// The packaged advisers: 1001 and 1002 of one star, 1003 and 1004 of two, 1005 and 1006 of three.
// Levels 1 to 10 need title 1, 11 to 20 title 2; skill 3 of adviser 1003 needs adviser level 5 at
// skill level 1. Ground 1 holds the city hall.
struct Adviser {
    int guid;
    int id;
    int level;
    // The defaults from here on describe a plain adviser: first title, first skill level and no
    // post, so a test spells out only what it is about.
    int title = 1;
    int skill = 1;
    // 0 means not stationed. Ground 9 is used for a ground that has no building record.
    int ground = 0;
};

// The helpers build on each other: startWith must run first, openPage needs the started scene and
// its tab bar, and openDetail needs the cards of an open page. page() and cards() dereference the
// page without a check, so they must not be called while it is closed.
class AdviserScreens : public testing_world::MainSceneFixture {
  protected:
    // Everything a test wants in the login data, such as the items openPromotion adds, has to be
    // in the snapshot before this call, because the client starts from it at the end. "EQ" is an
    // empty object, so these advisers wear nothing.
    void startWith(const std::vector<Adviser>& advisers) {
        Json list = Json::array();
        for (const Adviser& a : advisers)
            list.push_back({{"UNIID", a.guid},
                            {"MID", a.id},
                            {"LV", a.level},
                            {"TL", a.title},
                            {"SL", a.skill},
                            {"EQ", Json::object()},
                            {"IBP", a.ground}});
        snapshot.userdata()["MMM"]["MM"] = list;
        // Nobody stationed in the city hall unless a test says so.
        snapshot.userdata()["BDM"]["MB"]["1"]["MG"] = Json::array();
        start(snapshot);
    }
    // Throws instead of using a fatal assertion, because gtest's ASSERT macros return without a
    // value and so don't compile in a function that returns a reference. The exception still fails
    // the test, before anything dereferences null.
    AdviserLayer& openPage() {
        tapTab(BottomMenuIdx::ADVISER);
        AdviserLayer* page = AdviserLayer::getInstance();
        if (!page) throw std::logic_error("no adviser page");
        return *page;
    }
    static AdviserLayer& page() { return *AdviserLayer::getInstance(); }
    // Returns a pointer, unlike page(), because several tests expect null here, after a drag or a
    // closing tap for instance.
    static AdviserDetailLayer* detail() { return AdviserDetailLayer::getInstance(); }

    // The cards of the rows in use, row by row, three a row.
    static std::vector<AdviserCell*> cards() {
        std::vector<AdviserCell*> out;
        // The index in the result is row * 3 + tag - 1, so index 6 is the first card of the third
        // row. Hidden cards are included and the size is therefore a multiple of three, whatever
        // the number of advisers.
        for (host::TableViewCell* row : page()._tableView->getCellsInUse())
            for (int i = 1; i <= 3; ++i)
                out.push_back(
                    dynamic_cast<AdviserCell*>(row->getChildByName("adviser_row")->getChildByTag(i)));
        return out;
    }
    // Skips the hidden cards that pad a last row which isn't full. It is meant for the owned list;
    // a catalogue card is told apart by its _adviserId instead.
    static std::vector<int> shownGuids() {
        std::vector<int> out;
        for (AdviserCell* card : cards())
            if (card->isVisible()) out.push_back(card->_adviserGuid);
        return out;
    }
    // n counts from 0 in reading order and may also hit a hidden card, while at() throws for an
    // index past the last one.
    void tapCard(int n) { tapNode(*cards().at(n)->_infoBtn); }
    AdviserDetailLayer& openDetail(int n) {
        tapCard(n);
        if (!detail()) throw std::logic_error("no adviser detail");
        return *detail();
    }
    // The message comes in by value because the action id is written into it. The same id goes
    // into the body and beside it, so the two can't differ.
    void reply(Json message, int actionId) {
        message["ActionId"] = actionId;
        world.deliver(message.dump(), actionId);
    }

    // gtest builds a new fixture for each test, so changes made to this snapshot don't reach the
    // next one.
    LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample();
};

TEST_F(AdviserScreens, TheOwnedListSortsByRarityLevelAndGuidAndTheCatalogueByRarityAndId) {
    // Listed in an order that matches none of the sort keys. 40 comes first for its two stars
    // despite level 1, then 7 for level 3, and the equal pair 151 and 150 is settled by the higher
    // guid.
    startWith({{150, 1001, 2}, {7, 1002, 3}, {151, 1001, 2}, {40, 1003, 1}});
    AdviserLayer& shown = openPage();
    // The adviser state's own list is sorted in place.
    EXPECT_EQ(AdviserManager::getInstance()->getMyAdviserGuidTab(), (std::vector<int>{40, 7, 151, 150}));
    // Compares addresses, not contents: the page must hand out the manager's own vector, since a
    // copy would miss advisers added or removed later.
    EXPECT_EQ(&shown.getCurrentData(), &AdviserManager::getInstance()->getMyAdviserGuidTab());
    EXPECT_EQ(shownGuids(), (std::vector<int>{40, 7, 151, 150}));
    EXPECT_EQ(shown._countText->getString(), "4");
    EXPECT_FALSE(shown._allHookSprite->isVisible());

    tapNode(*shown._allButton);
    EXPECT_TRUE(shown._allHookSprite->isVisible());
    // Within the same number of stars the higher id comes first, so the whole catalogue runs
    // downwards.
    EXPECT_EQ(shown.getCurrentData(), (std::vector<int>{1006, 1005, 1004, 1003, 1002, 1001}));
    EXPECT_EQ(cards().front()->_adviserId, 1006);
    // The count is of owned advisers and stays at 4 although six entries are now listed.
    EXPECT_EQ(shown._countText->getString(), "4");

    tapNode(*shown._allButton);
    EXPECT_EQ(shownGuids(), (std::vector<int>{40, 7, 151, 150}))
        << "back to the owned list, not sorted again";
}

TEST_F(AdviserScreens, SevenAdvisersFillThreeRowsAndTheLastShowsOneCard) {
    startWith(
        {{1, 1001, 1}, {2, 1001, 1}, {3, 1001, 1}, {4, 1001, 1}, {5, 1001, 1}, {6, 1001, 1}, {7, 1001, 1}});
    openPage();
    // Seven cards at three a row round up to three rows: 3 + 3 + 1.
    EXPECT_EQ(page()._tableView->getNumberOfCells(), 3);
    const std::vector<AdviserCell*> shown = cards();
    // Fatal, because the lines below index up to 8.
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_TRUE(shown[6]->isVisible());
    EXPECT_FALSE(shown[7]->isVisible());
    EXPECT_FALSE(shown[8]->isVisible());
    // The cards of a row stand 245 apart, starting at the row's left edge.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->getPositionX(), (std::vector<double>{0, 245, 490})[i]);
}

TEST_F(AdviserScreens, NoAdvisersShowNoRowsButTheWholeCatalogue) {
    startWith({});
    AdviserLayer& shown = openPage();
    EXPECT_EQ(shown._tableView->getNumberOfCells(), 0);
    EXPECT_EQ(shown._countText->getString(), "0");
    tapNode(*shown._allButton);
    // The six packaged advisers fill exactly two rows; an owned list that is empty doesn't affect
    // them.
    EXPECT_EQ(shown._tableView->getNumberOfCells(), 2);
}

TEST_F(AdviserScreens, ACardShowsItsStatusLevelAndRarity) {
    // 3001 works on ground 1 and has the higher level, but 3002 still sorts before it because
    // rarity is compared first.
    startWith({{3001, 1001, 5, 1, 1, 1}, {3002, 1003, 2}});
    openPage();
    std::vector<AdviserCell*> shown = cards();
    AdviserCell& idle = *shown[0];  // two stars first
    AdviserCell& stationed = *shown[1];
    EXPECT_EQ(idle._statusText->getString(), "空闲");
    EXPECT_EQ(idle._statusText->getOutlineColor(), (host::Color4B{0, 90, 120, 255}));
    EXPECT_EQ(idle._statusBgSprite->getSpriteFrameName(), "guwen_anniu_0_0.png");
    EXPECT_EQ(idle._levelText->getString(), "Lv.2");
    // The first number of these frames is the stars less one: two stars give guwen_di_1, one star
    // gives guwen_di_0.
    EXPECT_EQ(idle._bgSprite4->getSpriteFrameName(), "guwen_di_1_0.png");
    EXPECT_EQ(idle._bottomBgSprite->getSpriteFrameName(), "guwen_di_1_1.png");
    EXPECT_EQ(idle._sideBgSprite->getSpriteFrameName(), "guwen_di_1_2.png");
    EXPECT_EQ(idle._girlSprite->getSpriteFrameName(), "half_1003.png");
    EXPECT_EQ(idle._nameText->getString(), TLocalizedString("adviser_name_1003"));
    // nodeAt counts from 1 here, so two stars means that the second is shown and the third is not.
    EXPECT_TRUE(nodeAt(idle._starSprite, 2)->isVisible());
    EXPECT_FALSE(nodeAt(idle._starSprite, 3)->isVisible());
    EXPECT_EQ(stationed._statusText->getString(), "经营中");
    EXPECT_EQ(stationed._statusText->getOutlineColor(), kRed);
    EXPECT_EQ(stationed._statusBgSprite->getSpriteFrameName(), "guwen_anniu_0_1.png");
    EXPECT_EQ(stationed._bgSprite4->getSpriteFrameName(), "guwen_di_0_0.png");

    tapNode(*page()._allButton);
    // The cards are collected again after the switch, as the table now fills its rows from another
    // list.
    AdviserCell& catalogue = *cards()[0];
    EXPECT_EQ(catalogue._statusText->getString(), "未聘用");
    // The status text is set even though its node is hidden, so checking the text alone would not
    // show that the player can't see it.
    EXPECT_FALSE(catalogue._statusNode->isVisible());
    EXPECT_EQ(catalogue._levelText->getString(), "");
    EXPECT_FALSE(catalogue._noticeSpr->isVisible());
}

TEST_F(AdviserScreens, TheCardsExtrasShowTheBonusTheWorkPlaceAndTheChoice) {
    // Skill 1 of adviser 1001 raises farming (12) by 200 at level 2.
    startWith({{3001, 1001, 5, 1, 2, 1}});
    // The card stands alone, outside page and scene. Its setters only name the adviser, so each is
    // followed by refreshAdviserUI before the extras are refreshed.
    auto card = AdviserCell::create();
    card->setAdviserCellGuid(3001);
    card->refreshAdviserUI();
    card->refreshAddistionUI(IndustryType::FARM);
    EXPECT_TRUE(card->_additionNode->isVisible());
    // Bonuses are stored in hundredths of a percent: 200 / 100 gives "2%".
    EXPECT_EQ(card->_additionValueText->getString(), "2%");
    card->refreshAddistionUI(IndustryType::COMMERCE);
    // An industry the skill doesn't raise shows zero, whereas INVALID, meaning no industry was
    // picked, hides the bonus altogether.
    EXPECT_EQ(card->_additionValueText->getString(), "0%");
    card->refreshAddistionUI(IndustryType::INVALID);
    EXPECT_FALSE(card->_additionNode->isVisible());
    card->refreshWorkPlace();
    EXPECT_TRUE(card->_workPlaceNode->isVisible());
    EXPECT_EQ(card->_worlPlaceValueText->getString(), TLocalizedString("build_name_1"));
    card->setBeChoosed(true);
    EXPECT_TRUE(card->_chooseSpr->isVisible());

    // Turns the same card from an owned adviser into a catalogue entry. Bonus and work place
    // belong to an owned adviser, so both must go even though the card showed them a moment ago.
    card->setAdviserCellSheetId(1001);
    card->refreshAdviserUI();
    card->refreshAddistionUI(IndustryType::FARM);
    card->refreshWorkPlace();
    EXPECT_FALSE(card->_additionNode->isVisible());
    EXPECT_FALSE(card->_workPlaceNode->isVisible());
    // With neither a guid nor an id left there is nothing to draw, and the card hides itself
    // whole.
    card->setAdviserCellSheetId(0);
    card->refreshAdviserUI();
    EXPECT_FALSE(card->isVisible());
}

TEST_F(AdviserScreens, AStationedAdviserOnAGroundWithoutARecordShowsNoWorkPlace) {
    // The adviser's own record says ground 9, but no building there can supply a name. The status
    // depends on the ground number alone and still reads as working; only the place name is
    // dropped, and the log says why.
    startWith({{3001, 1001, 5, 1, 1, 9}});
    auto card = AdviserCell::create();
    card->setAdviserCellGuid(3001);
    card->refreshAdviserUI();
    card->refreshWorkPlace();
    EXPECT_EQ(card->_statusText->getString(), "经营中");
    EXPECT_FALSE(card->_workPlaceNode->isVisible());
    EXPECT_TRUE(
        world.log().contains("AdviserCell: adviser 3001 works on ground 9, which has no building record"));

    openPage();
    // The detail has a work place line of its own and must cope with the absent building in the
    // same way.
    AdviserDetailLayer& shown = openDetail(0);
    EXPECT_FALSE(shown._workPlaceNode->isVisible());
}

TEST_F(AdviserScreens, AFingerMovingTenPointsStillTapsAndElevenDrags) {
    startWith({{3001, 1001, 5}});
    openPage();
    host::Node& button = *cards()[0]->_infoBtn;
    // A point inside the button, in its own coordinates, so the drags below start on the card
    // wherever the table has put it.
    const host::Vec2 middle = button.convertToWorldSpace({110, 170});

    const size_t sounds = world.clickSounds();
    world.dragFrom(middle.x, middle.y, 11, 0);
    EXPECT_EQ(detail(), nullptr);
    EXPECT_EQ(world.clickSounds(), sounds + 1) << "a drag still clicks";
    world.dragFrom(middle.x, middle.y, 0, -11);
    EXPECT_EQ(detail(), nullptr);

    // Ten points on both axes is about 14 in a straight line and still a tap, so the limit holds
    // for each axis by itself and includes 10.
    world.dragFrom(middle.x, middle.y, 10, 10);
    ASSERT_NE(detail(), nullptr);
    // As a child of the page at its origin, the detail covers it and goes away together with it.
    EXPECT_EQ(detail()->getParent(), &page());
    EXPECT_EQ(detail()->getPosition(), (host::Vec2{0, 0}));
    EXPECT_EQ(detail()->_adviserGuid, 3001);
}

TEST_F(AdviserScreens, TheDetailsCardTakesNoTaps) {
    startWith({{3001, 1001, 5}});
    openPage();
    AdviserDetailLayer& shown = openDetail(0);
    // The detail reuses the same kind of card as the list, where a tap opens a detail. Left
    // enabled, the button would answer taps on the screen it already shows.
    EXPECT_FALSE(shown._adviserCell->_infoBtn->isTouchEnabled());
    const size_t sounds = world.clickSounds();
    host::Vec2 middle = shown._adviserCell->_infoBtn->convertToWorldSpace({110, 170});
    world.tapAt(middle.x, middle.y);
    EXPECT_EQ(world.clickSounds(), sounds);
}

TEST_F(AdviserScreens, TheArrowsStepThroughThePagesListAndHideAtItsEnds) {
    // Equal in adviser and level, so the list runs by falling guid: 3, 2, 1.
    startWith({{3, 1001, 1}, {2, 1001, 1}, {1, 1001, 1}});
    openPage();
    AdviserDetailLayer& first = openDetail(0);
    // _currentIndx counts from 1, while openDetail takes a card index from 0.
    EXPECT_EQ(first._currentIndx, 1);
    EXPECT_FALSE(first._leftBtn->isVisible());
    EXPECT_TRUE(first._rightBtn->isVisible());

    // The layer is redrawn for the next adviser and not replaced, which is why the reference first
    // stays good through both taps. Two steps from position 1 end at 3, the last.
    tapNode(*first._rightBtn);
    tapNode(*first._rightBtn);
    EXPECT_EQ(first._adviserGuid, 1);
    EXPECT_EQ(first._currentIndx, 3);
    EXPECT_TRUE(first._leftBtn->isVisible());
    EXPECT_FALSE(first._rightBtn->isVisible());
    // The card inside the detail has to follow the step as well as the layer's own guid.
    EXPECT_EQ(first._adviserCell->_adviserGuid, 1);

    tapNode(*first._closeButton);
    EXPECT_EQ(detail(), nullptr);
}

TEST_F(AdviserScreens, AListOfOneHidesBothArrowsAndTheCatalogueStaysInTheCatalogue) {
    startWith({{3001, 1001, 5}});
    openPage();
    AdviserDetailLayer& owned = openDetail(0);
    EXPECT_FALSE(owned._leftBtn->isVisible());
    EXPECT_FALSE(owned._rightBtn->isVisible());
    // owned must not be used after this tap, since closing takes the layer away; the next
    // openDetail gets another one.
    tapNode(*owned._closeButton);

    tapNode(*page()._allButton);
    AdviserDetailLayer& catalogue = openDetail(0);
    // The catalogue detail is identified by the adviser id. Nobody owns this entry, so there is no
    // record to point to and the guid stays 0, also after stepping to 1005.
    EXPECT_EQ(catalogue._adviserIdx, 1006);
    EXPECT_EQ(catalogue._adviserData, nullptr);
    tapNode(*catalogue._rightBtn);
    EXPECT_EQ(catalogue._adviserIdx, 1005);
    EXPECT_EQ(catalogue._adviserCell->_adviserId, 1005);
    EXPECT_EQ(catalogue._adviserGuid, 0);
}

TEST_F(AdviserScreens, ACatalogueOpeningShowsTheSkillAtLevelOneAndNoOwnersParts) {
    startWith({});
    openPage();
    tapNode(*page()._allButton);
    AdviserDetailLayer& shown = openDetail(0);  // 1006, skill 6 raises the factory (13) by 100
    EXPECT_FALSE(shown._rightNode->isVisible());
    // The two parts swap: a catalogue entry shows _getNode where an owned adviser shows
    // _rightNode.
    EXPECT_TRUE(shown._getNode->isVisible());
    EXPECT_FALSE(nodeAt(shown._menuBtn, 2)->isVisible());
    EXPECT_FALSE(shown._decomposeBtn->isVisible());
    EXPECT_FALSE(shown._workPlaceNode->isVisible());
    EXPECT_FALSE(shown._skillUpgradeNode->isVisible());
    EXPECT_EQ(shown._skillNameText->getString(), TLocalizedString("skill_name_6"));
    EXPECT_EQ(shown._skillIcon->getSpriteFrameName(), "skill_6.png");
    EXPECT_EQ(shown._skillAbilityText->getString(), TLocalizedString("prop_name_13"));
    // A raise of 100 is in hundredths of a percent, hence 1%. The ability below is a plain
    // property and is printed without sign or percent.
    EXPECT_EQ(shown._skillAbilityValueText->getString(), "+1%");
    // Adviser 1006's ability is property 1, a plain value.
    EXPECT_EQ(shown._propertyText2->getString(), TLocalizedString("prop_name_1"));
    EXPECT_EQ(shown._abilityText2->getString(), "120");
}

TEST_F(AdviserScreens, AnOwnedOpeningShowsInfoLevelUpCostSkillAndWorkPlace) {
    // In the order of the Adviser fields: level 5, title 2, skill level 3, ground 1.
    startWith({{3001, 1001, 5, 2, 3, 1}});
    openPage();
    AdviserDetailLayer& shown = openDetail(0);
    EXPECT_TRUE(shown._rightNode->isVisible());
    EXPECT_FALSE(shown._getNode->isVisible());
    EXPECT_TRUE(nodeAt(shown._menuBtn, 2)->isVisible());
    EXPECT_TRUE(shown._decomposeBtn->isVisible());
    EXPECT_EQ(shown._levelText->getString(), "5");
    EXPECT_EQ(shown._titleText->getString(), TLocalizedString("adviser_title_2"));
    EXPECT_EQ(shown._propertyText->getString(), TLocalizedString("prop_name_12") + ":");
    EXPECT_EQ(shown._abilityText->getString(), "+5%");
    // Level 6 costs 10 of item 411, of which the sample holds 6.
    EXPECT_EQ(shown._upgradeBtnText->getString(), "升级");
    EXPECT_FALSE(shown._bUpgradeTitle);
    // The next level costs a single material, so only the first of the icons is shown, and the
    // positions below are those of this one-cost layout.
    EXPECT_TRUE(nodeAt(shown._expSpr, 1)->isVisible());
    EXPECT_FALSE(nodeAt(shown._expSpr, 2)->isVisible());
    EXPECT_EQ(nodeAt(shown._expText, 1)->getString(), "6/10");
    EXPECT_EQ(nodeAt(shown._expSpr, 1)->getPositionX(), 468);
    EXPECT_EQ(nodeAt(shown._expText, 1)->getPositionX(), 495);
    // Skill 1 at level 3: 6 of item 412 and 3000 coins, for adviser level 15.
    EXPECT_EQ(shown._skilLevelText->getString(), "Lv.3");
    EXPECT_TRUE(shown._skillUpgradeNode->isVisible());
    // Held over needed: the sample has none of item 412 but 5000 coins against the 3000 asked.
    EXPECT_EQ(nodeAt(shown._costCountText, 1)->getString(), "0/6");
    EXPECT_EQ(nodeAt(shown._costCountText, 2)->getString(), "5000/3000");
    EXPECT_EQ(shown._needLevelText->getString(), "15级");
    // The adviser is at level 5 of the 15 needed.
    EXPECT_EQ(shown._needLevelText->getTextColor(), kRed);
    EXPECT_TRUE(shown._workPlaceNode->isVisible());
    EXPECT_EQ(shown._nowWorkValueText->getString(), TLocalizedString("build_name_1"));

    // The second tab is the equipment. The two tabs exchange both frame and outline colour, so
    // each is checked for both; a missed one would leave two tabs looking selected.
    tapNode(*nodeAt(shown._menuBtn, 2));
    EXPECT_FALSE(shown._skillNode->isVisible());
    EXPECT_TRUE(shown._equipNode->isVisible());
    EXPECT_EQ(nodeAt(shown._menuSpr, 2)->getSpriteFrameName(), "ui_yeqian_0_0.png");
    EXPECT_EQ(nodeAt(shown._menuSpr, 1)->getSpriteFrameName(), "ui_yeqian_0_1.png");
    EXPECT_EQ(nodeAt(shown._menuText, 2)->getOutlineColor(), (host::Color4B{74, 129, 0, 255}));
    EXPECT_EQ(nodeAt(shown._menuText, 1)->getOutlineColor(), (host::Color4B{0, 93, 125, 255}));

    // Drops what starting and opening the screens may have sent, so that the count of one below
    // belongs to the button.
    world.clearSent();
    tapNode(*shown._upgradeBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNIID=3001", "ActionId=1009"}));
}

TEST_F(AdviserScreens, TheTopLevelShowsNoButtonAndTheTopSkillNoUpgrade) {
    // Level 30, title 3 and skill level 5 have nothing above them, so there is neither a cost to
    // show nor a request to make.
    startWith({{3001, 1001, 30, 3, 5}});
    openPage();
    AdviserDetailLayer& shown = openDetail(0);
    EXPECT_FALSE(shown._upgradeBtn->isVisible());
    EXPECT_FALSE(nodeAt(shown._expSpr, 1)->isVisible());
    EXPECT_FALSE(shown._skillUpgradeNode->isVisible());
}

TEST_F(AdviserScreens, ANextLevelThatNeedsAHigherTitleOpensThePromotionAndSendsNothing) {
    // Level 10 is the last that title 1 allows; level 11 would need title 2.
    startWith({{3002, 1003, 10}});
    openPage();
    AdviserDetailLayer& shown = openDetail(0);
    EXPECT_EQ(shown._upgradeBtnText->getString(), "升职称");
    // This flag goes with the button's text and tells whether a tap asks for a level or opens the
    // promotion.
    EXPECT_TRUE(shown._bUpgradeTitle);
    EXPECT_FALSE(nodeAt(shown._expSpr, 1)->isVisible());
    EXPECT_FALSE(nodeAt(shown._expText, 1)->isVisible());
    world.clearSent();
    tapNode(*shown._upgradeBtn);
    EXPECT_TRUE(world.sent().empty());
    ASSERT_NE(UpgradeAdviserTitleLayer::getInstance(), nullptr);
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance()->getParent(), &page());
    // Popup and detail point to the same record instead of copies, so both see a change a reply
    // makes to it.
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance()->_adviserData, shown._adviserData);
}

TEST_F(AdviserScreens, LevelUpRepliesRedrawTheDetailAndTheCardInPlace) {
    startWith({{7, 1003, 4}, {5, 1003, 4}});
    openPage();
    // Guid 7 sorts ahead of 5 at equal level, so card 1 is adviser 5.
    AdviserDetailLayer& shown = openDetail(1);
    ASSERT_EQ(shown._adviserGuid, 5);
    EXPECT_EQ(shown._needLevelText->getString(), "5级");
    EXPECT_EQ(shown._needLevelText->getTextColor(), kRed);

    // A code other than 1 is a failure: the player gets a toast, and record and widgets stay as
    // they were.
    reply({{"ret", 3}, {"UNIID", 5}}, K_SOCKET_UPGRADE_ADVISER);
    EXPECT_EQ(world.toasts().back(), "材料不足(错误码3)");
    EXPECT_EQ(shown._levelText->getString(), "4");

    // The reply carries no level, the client counts one up itself: 4 becomes 5. That also meets
    // the level the skill upgrade needs, so its text turns white.
    reply({{"ret", 1}, {"UNIID", 5}}, K_SOCKET_UPGRADE_ADVISER);
    EXPECT_EQ(shown._levelText->getString(), "5");
    EXPECT_EQ(shown._adviserCell->_levelText->getString(), "Lv.5");
    EXPECT_EQ(shown._needLevelText->getTextColor(), kWhite);
    // The page redraws the card where it stood, though level 5 would sort it first.
    EXPECT_EQ(shownGuids(), (std::vector<int>{7, 5}));
    EXPECT_EQ(cards()[1]->_levelText->getString(), "Lv.5");

    // An unknown guid must not be taken for the adviser on show, even though the code says
    // success.
    reply({{"ret", 1}, {"UNIID", 99}}, K_SOCKET_UPGRADE_ADVISER);
    EXPECT_EQ(shown._levelText->getString(), "5");
    EXPECT_TRUE(world.log().contains(
        "AdviserDetailLayer: reply 1009 names no adviser the player owns; the screen keeps what it shows"));

    reply({{"ret", 1}, {"UNIID", 5}}, K_SOCKET_UPGRADE_ADVISER_SKILL);
    EXPECT_EQ(shown._skilLevelText->getString(), "Lv.2");
}

TEST_F(AdviserScreens, ADismissalRemovesTheCardClosesTheGapAndLowersTheCount) {
    startWith({{7, 1003, 4}, {5, 1003, 4}, {3, 1001, 1}});
    AdviserLayer& shown = openPage();
    EXPECT_EQ(shown._countText->getString(), "3");
    // A dismissal names its advisers in an array, unlike the upgrade replies with their single
    // number.
    reply({{"ret", 1}, {"UNIID", Json::array({7})}}, K_SOCKET_DECOMPOSE_ADVISER);
    EXPECT_EQ(shownGuids(), (std::vector<int>{5, 3}));
    EXPECT_EQ(shown._countText->getString(), "2");
    reply({{"ret", 0}, {"UNIID", Json::array({5})}}, K_SOCKET_DECOMPOSE_ADVISER);
    EXPECT_EQ(shownGuids(), (std::vector<int>{5, 3})) << "the state keeps a refused dismissal";
}

TEST_F(AdviserScreens, ChoosingTheCityTabClosesThePageAndItsDetail) {
    startWith({{3001, 1001, 5}});
    openPage();
    openDetail(0);
    tapTab(BottomMenuIdx::MAIN_CITY);
    // Both pointers must be null: the detail is a child of the page, and one that outlived it
    // would be found by the next test of detail().
    EXPECT_EQ(AdviserLayer::getInstance(), nullptr);
    EXPECT_EQ(detail(), nullptr);
}

TEST_F(AdviserScreens, TheGiftButtonReachesAScreenThatIsNotBuiltYet) {
    startWith({{3001, 1001, 5}});
    AdviserLayer& shown = openPage();
    tapNode(*shown._giftButton);
    EXPECT_TRUE(world.log().contains("ScreenRegistry: no screen \"GiftLayer\""));
}

// Title 1 -> 2 costs one copy, 3 of item 413 and 10000 coins; extras 5 and 8 per level.
class TitlePromotion : public AdviserScreens {
  protected:
    // Works in the constructor because the client reads its tables when it starts, which startWith
    // does later.
    TitlePromotion() {
        files.packaged("C_manager_title.t1",
                       "1 adviser_title_1 1 413 3 2 10000 5\n2 adviser_title_2 2 413 3 2 50000 8\n"
                       "3 adviser_title_3 0 0 0 0 0 20\n");
        std::string advisers = testing_world::packagedTableText("C_manager.t1");
        // Lowers the base value of adviser 1003 from 800 to 100 to keep the sums short; both texts
        // are 8 characters long. If the packaged table no longer holds the text, find returns npos
        // and replace throws, so the test fails here and not on odd numbers later.
        advisers.replace(advisers.find("2 13 800"), 8, "2 13 100");
        files.packaged("C_manager.t1", advisers);
    }
    UpgradeAdviserTitleLayer& openPromotion(int coins) {
        snapshot.item(2, 2, coins).item(4, 413, 3);
        // 3002 is promoted; 3005 and 3004 are copies, 3006 has another title, 3007 is another adviser.
        startWith({{3002, 1003, 10},
                   {3005, 1003, 10, 1, 1, 1},
                   {3004, 1003, 10},
                   {3006, 1003, 10, 2},
                   {3007, 1004, 10}});
        openPage();
        // 3007 leads with the higher id, then 3006, 3005, 3004 and 3002 by falling guid, so card 4
        // is the adviser to promote. At level 10 with title 1 the detail's button opens the
        // promotion.
        tapNode(*openDetail(4)._upgradeBtn);
        UpgradeAdviserTitleLayer* popup = UpgradeAdviserTitleLayer::getInstance();
        if (!popup) throw std::logic_error("no title promotion");
        return *popup;
    }
};

TEST_F(TitlePromotion, ThePopupComparesTheTitlesAtThePresentLevel) {
    UpgradeAdviserTitleLayer& popup = openPromotion(10000);
    EXPECT_EQ(popup._titleStringText1->getString(), TLocalizedString("adviser_title_1"));
    EXPECT_EQ(popup._titleStringText2->getString(), TLocalizedString("adviser_title_2"));
    // The highest level each title allows, which is what the promotion gains.
    EXPECT_EQ(popup._levelStringText1->getString(), "10");
    EXPECT_EQ(popup._levelStringText2->getString(), "20");
    EXPECT_EQ(popup._valueText->getString(), TLocalizedString("prop_name_13") + ":");
    // Base 100 plus the title's extra for each of 10 levels: 100 + 5 * 10 = 150 now, 100 + 8 * 10
    // = 180 after.
    EXPECT_EQ(popup._valueStringText1->getString(), "150");
    EXPECT_EQ(popup._valueStringText2->getString(), "180");
    EXPECT_EQ(nodeAt(popup._expText1, 1)->getString(), "3");
    EXPECT_EQ(nodeAt(popup._expText2, 1)->getString(), "/ 3");
    EXPECT_EQ(nodeAt(popup._expText1, 2)->getString(), "10K");
    EXPECT_EQ(nodeAt(popup._expText2, 2)->getString(), "/ 10K");
    host::Text& held = *nodeAt(popup._expText1, 1);
    // The needed amount is placed after the measured width of the held one, so it has to move
    // whenever that text changes.
    EXPECT_DOUBLE_EQ(nodeAt(popup._expText2, 1)->getPositionX(),
                     held.getPositionX() + held.getContentSize().width + UpgradeAdviserTitleLayer::kNeedGap);
    EXPECT_EQ(popup._nameText4->getString(), TLocalizedString("adviser_name_1003"));
    // Counts 3004 and 3005. The adviser being promoted is not its own copy, and a post doesn't
    // disqualify one.
    EXPECT_EQ(popup._costSelfText1->getString(), "2");
    EXPECT_EQ(popup._costSelfText2->getString(), "/ 1");
    EXPECT_FALSE(held.hasOutline());
}

TEST_F(TitlePromotion, ExactlyWhatIsNeededEnablesTheButtonAndThePressSendsTheCopiesOnce) {
    UpgradeAdviserTitleLayer& popup = openPromotion(10000);
    EXPECT_TRUE(popup._upgradeTitleButton->isEnabled());
    world.clearSent();
    tapNode(*popup._upgradeTitleButton);
    ASSERT_EQ(world.sent().size(), 1u);
    // The stationed copy 3005 is not passed over; the lowest guid goes.
    EXPECT_EQ(testing_world::fieldsOf(world.sent()[0]),
              (std::vector<std::string>{"UNIID=3002", "ML=\"[3004]\"", "ActionId=1010"}));
    // Disabled at once after sending, so a second press can't spend another copy while the answer
    // is under way.
    EXPECT_FALSE(popup._upgradeTitleButton->isEnabled());

    reply({{"ret", 0}}, K_SOCKET_UPGRADE_ADVISER_TITLE);
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance(), &popup) << "a refusal leaves it open";
    EXPECT_FALSE(popup._upgradeTitleButton->isEnabled());
    // Popup and detail are both open when the refusal comes in, so a toast from each would make
    // two.
    EXPECT_EQ(world.toasts().size(), 1u) << "toasted by the detail only";
}

TEST_F(TitlePromotion, ASuccessNamesTheNewTitleClosesThePopupAndTheDetailFollowsTheShorterList) {
    openPromotion(10000);
    AdviserDetailLayer& shown = *detail();
    EXPECT_EQ(shownGuids(), (std::vector<int>{3007, 3006, 3005, 3004, 3002}));
    tapNode(*UpgradeAdviserTitleLayer::getInstance()->_upgradeTitleButton);
    // Position 5 of five. The reply removes copy 3004 ahead of it, which makes the same adviser
    // number 4 of four and still the last, so the right arrow stays hidden.
    ASSERT_EQ(shown._currentIndx, 5);

    reply({{"ret", 1}, {"UNIID", 3002}, {"ML", Json::array({3004})}}, K_SOCKET_UPGRADE_ADVISER_TITLE);
    EXPECT_EQ(world.toasts().back(),
              TLocalizedString("adviser_name_1003") + "成功升级到" + TLocalizedString("adviser_title_2"));
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance(), nullptr);
    EXPECT_EQ(shown._titleText->getString(), TLocalizedString("adviser_title_2"));
    // Title 2 allows level 11, so the button goes back to levelling and the cost of the next level
    // appears again.
    EXPECT_EQ(shown._upgradeBtnText->getString(), "升级");
    EXPECT_TRUE(nodeAt(shown._expSpr, 1)->isVisible());
    EXPECT_EQ(shownGuids(), (std::vector<int>{3007, 3006, 3005, 3002}));
    EXPECT_EQ(page()._countText->getString(), "4");
    EXPECT_EQ(shown._currentIndx, 4);
    EXPECT_FALSE(shown._rightBtn->isVisible());
}

TEST_F(TitlePromotion, ShortItemsOrCopiesAreOutlinedRedAndDisableTheButton) {
    // One coin short. Below 10000 the amount is written out, so the player sees 9999 and not a
    // rounded 10K.
    UpgradeAdviserTitleLayer& popup = openPromotion(9999);
    host::Text& coins = *nodeAt(popup._expText1, 2);
    EXPECT_EQ(coins.getString(), "9999");
    EXPECT_EQ(coins.getOutlineColor(), kRed);
    EXPECT_EQ(coins.getOutlineSize(), 2);
    EXPECT_FALSE(popup._upgradeTitleButton->isEnabled());
    world.clearSent();
    tapNode(*popup._upgradeTitleButton);
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(TitlePromotion, ATapInsideThePanelOrItsTitleBandKeepsItOpenAndOneOutsideClosesIt) {
    UpgradeAdviserTitleLayer& popup = openPromotion(10000);
    // The panel's size and place are taken after its opening animation, else the points worked out
    // below would miss it.
    world.advance(0.5);  // the panel has popped in
    // The middle of the panel's upper edge in world coordinates, where y grows upwards.
    const host::Vec2 top = popup._bgImg->convertToWorldSpace(
        {popup._bgImg->getContentSize().width / 2, popup._bgImg->getContentSize().height});
    world.tapAt(top.x, top.y - 200);
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance(), &popup);
    // The title band reaches above the panel's own box: 89 points over the edge still counts as
    // inside, 95 does not.
    world.tapAt(top.x, top.y + 89);
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance(), &popup);
    world.tapAt(top.x, top.y + 95);
    EXPECT_EQ(UpgradeAdviserTitleLayer::getInstance(), nullptr);
    // The tap closes the popup alone and doesn't go through to the detail under it.
    EXPECT_NE(detail(), nullptr);
}

// A station chooser stand-in with room for one adviser.
class OnePlaceChooser : public PopChooseAdviserUI {
  public:
    bool checkChoosed(int guid) const override { return chosen.contains(guid); }
    // A refusal changes nothing in the set and is told by the return value, which is how the card
    // knows not to mark itself.
    bool addAdviserGuid(int guid) override {
        if (!chosen.empty()) return false;
        chosen.insert(guid);
        return true;
    }
    void removeAdviserGuid(int guid) override { chosen.erase(guid); }
    std::set<int> chosen;
};

TEST_F(AdviserScreens, InTheStationChooserACardChoosesAndUnchoosesItsAdviser) {
    startWith({{1, 1001, 1}, {2, 1001, 1}});
    // The cards are not handed the chooser. Its existence, with no adviser page open, is what
    // turns a tap into a choice.
    OnePlaceChooser chooser;
    std::vector<std::shared_ptr<AdviserCell>> shown;
    for (int guid : {1, 2}) {
        auto card = AdviserCell::create();
        card->setAdviserCellGuid(guid);
        card->refreshAdviserUI();
        // Set 300 apart, more than the 245 between cards in a row, so that a tap reaches just the
        // one meant.
        card->setPosition(guid == 1 ? 0 : 300, 400);
        scene().addChild(card);
        shown.push_back(card);
    }
    tapNode(*shown[0]->_infoBtn);
    EXPECT_TRUE(chooser.checkChoosed(1));
    EXPECT_TRUE(shown[0]->_chooseSpr->isVisible());
    tapNode(*shown[1]->_infoBtn);
    EXPECT_FALSE(chooser.checkChoosed(2)) << "the chooser is full";
    EXPECT_FALSE(shown[1]->_chooseSpr->isVisible());
    tapNode(*shown[0]->_infoBtn);
    EXPECT_FALSE(chooser.checkChoosed(1));
    EXPECT_FALSE(shown[0]->_chooseSpr->isVisible());

    // With the adviser page open as well, the tap opens the detail.
    openPage();
    // Both could take this tap, and the page goes first. Adviser 1 was unchosen above, so the
    // chooser has room and its set staying empty is not due to being full.
    tapNode(*shown[1]->_infoBtn);
    EXPECT_FALSE(chooser.checkChoosed(2));
    ASSERT_NE(detail(), nullptr);
    EXPECT_EQ(detail()->_adviserGuid, 2);
    // The scene was given these cards too, so letting the vector go would not take them out of it.
    for (auto& card : shown) card->removeFromParent();
}

}  // namespace
