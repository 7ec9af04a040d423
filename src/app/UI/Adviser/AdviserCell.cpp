/*
 * Draws one adviser card from two numbers, _adviserGuid and _adviserId, and turns a tap on it into
 * an action of the screen around it. The setters only store the numbers; refreshAdviserUI and the
 * other refresh methods then read the adviser record and table row afresh and write them to the
 * nodes bound in onCreate. So onCreate comes first, then a setter, then the refreshes the caller
 * wants. A guid above 0 means an owned adviser and decides the path wherever the two modes differ.
 */
#include "app/UI/Adviser/AdviserCell.h"

#include <cstdio>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Adviser/AdviserDetailLayer.h"
#include "app/UI/Adviser/AdviserLayer.h"
#include "app/UI/Adviser/PopChooseAdviserUI.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr host::Color4B kStationedOutline{255, 0, 0, 255};
constexpr host::Color4B kIdleOutline{0, 90, 120, 255};
constexpr int kStatusOutlineWidth = 2;

std::string rarityFrame(int rarity, int part) {
    char name[32];
    std::snprintf(name, sizeof name, "guwen_di_%d_%d.png", rarity, part);
    return name;
}

// The building on a stationed adviser's ground; nullptr, logged, when the server named a ground
// this client holds no record of.
const BuildingData* workPlaceOf(const MyAdviserData& adviser) {
    const BuildingData* ground = BuildingManager::getInstance()->getBuildingData2(adviser._mangerBuildingIdx);
    if (!ground)
        host::log("AdviserCell: adviser " + std::to_string(adviser._guid) + " works on ground " +
                  std::to_string(adviser._mangerBuildingIdx) + ", which has no building record");
    return ground;
}

}  // namespace

void AdviserCell::onCreate() {
    baseLayer::onCreate();
    _scaleNode = bindRequiredNode("_scaleNode");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");
    _girlSprite = bindRequiredNode<host::Sprite>("_girlSprite");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    bindNodeArrayByName("_starSprite", _starSprite);
    _bgSprite4 = bindRequiredNode<host::Sprite>("_bgSprite4");
    _sideBgSprite = bindRequiredNode<host::Sprite>("_sideBgSprite");
    _bottomBgSprite = bindRequiredNode<host::Sprite>("_bottomBgSprite");
    _statusNode = bindRequiredNode("_statusNode");
    _levelText = bindRequiredNode<host::Text>("_levelText");
    _statusText = bindRequiredNode<host::Text>("_statusText");
    _statusBgSprite = bindRequiredNode<host::Sprite>("_statusBgSprite");
    _workPlaceNode = bindRequiredNode("_workPlaceNode");
    _worlPlaceValueText = bindRequiredNode<host::Text>("_worlPlaceValueText");
    _additionNode = bindRequiredNode("_additionNode");
    _additionValueText = bindRequiredNode<host::Text>("_additionValueText");
    _additionTitleText = bindRequiredNode<host::Text>("_additionTitleText");
    _chooseSpr = bindRequiredNode<host::Sprite>("_chooseSpr");
    _noticeSpr = bindRequiredNode<host::Sprite>("_noticeSpr");

    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // refreshAdviserUI leaves these four alone: they show only once refreshWorkPlace,
    // refreshAddistionUI, setBeChoosed or refreshNotice turns them on.
    _workPlaceNode->setVisible(false);
    _additionNode->setVisible(false);
    _chooseSpr->setVisible(false);
    _noticeSpr->setVisible(false);

    _infoBtn->setTouchEnabled(true);
    // The touch is passed on, so a list under the card can still scroll from a press that starts
    // on the button.
    _infoBtn->setSwallowTouches(false);
    _infoBtn->addClickEventListener([this](host::Widget*) { onInfoClicked(); });
    // Rows of a list are taken out and put back as it scrolls; the watch stays with the card.
    _moveWatch.install(_scaleNode, true);
}

// The guid is stored before adviser() is called, because adviser() looks the record up by
// _adviserGuid. A guid above 0 that the player does not own stops at its assertion. Nothing is
// redrawn until refreshAdviserUI.
void AdviserCell::setAdviserCellGuid(int guid) {
    _adviserGuid = guid;
    _adviserId = guid > 0 ? adviser()._adviserId : 0;
}

// Clearing the guid is what switches the card to catalogue mode, since the other methods test the
// guid first.
void AdviserCell::setAdviserCellSheetId(int sheetId) {
    _adviserId = sheetId;
    _adviserGuid = 0;
}

// Looked up at each call by guid, so the card itself keeps no pointer to a record that the manager
// might replace. Callers must have checked that the guid is above 0.
const MyAdviserData& AdviserCell::adviser() const {
    const MyAdviserData* record = AdviserManager::getInstance()->getMyAdviserData(_adviserGuid);
    HARBOR_ASSERT(record != nullptr,
                  "AdviserCell: the player owns no adviser " + std::to_string(_adviserGuid));
    return *record;
}

const AdviserSheet& AdviserCell::sheet() const {
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(_adviserId);
    HARBOR_ASSERT(row != nullptr, "AdviserCell: no adviser row " + std::to_string(_adviserId));
    return *row;
}

void AdviserCell::refreshAdviserUI() {
    if (_adviserGuid > 0) {
        _statusNode->setVisible(true);
        _levelText->setString("Lv." + std::to_string(adviser()._level));
    } else {
        _statusNode->setVisible(false);
        _levelText->setString("");
    }
    // sheet() asserts that its row exists, so an empty card must not ask for it. The old face
    // stays in the nodes, but the card is hidden below.
    if (_adviserId > 0) refreshFace(sheet());
    refreshStatus();
    setVisible(_adviserId > 0 || _adviserGuid > 0);
}

void AdviserCell::refreshFace(const AdviserSheet& row) {
    _girlSprite->setSpriteFrame(row._halfPic);
    _nameText->setString(TLocalizedString(row._name));
    for (const auto& [k, star] : _starSprite) star->setVisible(k <= row._star);
    // The frame pictures count from 0 and the stars from 1: an adviser with 3 stars shows stars 1
    // to 3 and takes its background from "guwen_di_2_0.png".
    const int rarity = row._star - 1;
    _bgSprite4->setSpriteFrame(rarityFrame(rarity, 0));
    _bottomBgSprite->setSpriteFrame(rarityFrame(rarity, 1));
    _sideBgSprite->setSpriteFrame(rarityFrame(rarity, 2));
}

void AdviserCell::refreshStatus() {
    // Without a guid there is no record to read, so this must return before adviser() is called.
    if (_adviserGuid <= 0) {
        _statusText->setString("未聘用");
        return;
    }
    const MyAdviserData& record = adviser();
    if (record._mangerBuildingIdx > 0) {
        workPlaceOf(record);  // a ground without a record is only logged: the status stands
        _statusText->setString("经营中");
        _statusText->enableOutline(kStationedOutline, kStatusOutlineWidth);
        _statusBgSprite->setSpriteFrame("guwen_anniu_0_1.png");
    } else {
        _statusText->setString("空闲");
        _statusText->enableOutline(kIdleOutline, kStatusOutlineWidth);
        _statusBgSprite->setSpriteFrame("guwen_anniu_0_0.png");
    }
}

void AdviserCell::refreshNotice() {
    _noticeSpr->setVisible(_adviserGuid > 0 &&
                           AdviserManager::getInstance()->checkHaveBetterEquipment(_adviserGuid));
}

void AdviserCell::refreshAddistionUI(int industryType) {
    // The bonus comes from the skill level of an owned record, so a catalogue card or an invalid
    // industry hides the line.
    if (_adviserGuid <= 0 || industryType <= IndustryType::INVALID) {
        _additionNode->setVisible(false);
        return;
    }
    const MyAdviserData& record = adviser();
    const AdviserSkillSheet* skill =
        AdviserSheetManager::getInstance()->getSkillSheet(sheet()._skillId, record._skillLevel);
    HARBOR_ASSERT(skill != nullptr, "AdviserCell: no skill row " + std::to_string(sheet()._skillId) +
                                        " at level " + std::to_string(record._skillLevel));
    // A skill that raises another industry shows as 0% and does not hide the line.
    const double value = skill->_propertyId == industryType ? skill->_propertyValue : 0;
    char text[32];
    // The table value counts per ten thousand and the cast drops the fraction: 1250 becomes 12.5
    // and shows "12%".
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(value / 100));
    _additionValueText->setString(text);
    _additionNode->setVisible(true);
}

void AdviserCell::refreshWorkPlace() {
    // Stays null for a catalogue card, an idle adviser and a ground without a record; the place
    // line is hidden in each of these cases.
    const BuildingData* ground = nullptr;
    if (_adviserGuid > 0 && adviser()._mangerBuildingIdx > 0) ground = workPlaceOf(adviser());
    if (ground) _worlPlaceValueText->setString(ground->getNameString());
    _workPlaceNode->setVisible(ground != nullptr);
}

void AdviserCell::setBeChoosed(bool chosen) {
    _chooseSpr->setVisible(chosen);
}

void AdviserCell::setAllScele(double scale) {
    _scaleNode->setScale(scale);
}

void AdviserCell::setCellBtnEnable(bool enabled) {
    _infoBtn->setTouchEnabled(enabled);
}

void AdviserCell::onInfoClicked() {
    playButtonSound();
    // The end of a list drag also arrives here as a click; the touch watch tells it from a tap.
    if (isModed()) return;
    if (_adviserGuid > 0) {
        // The adviser page is asked first, so while it exists a tap opens the detail even if a
        // chooser is open as well. With neither of them a tap on an owned card does nothing more.
        if (AdviserLayer::getInstance())
            openDetail();
        else if (PopChooseAdviserUI::getInstance())
            toggleInChooser();
    } else if (_adviserId > 0) {
        HARBOR_ASSERT(AdviserLayer::getInstance() != nullptr,
                      "AdviserCell: a catalogue card was tapped without the adviser page");
        openDetail();
    }
}

// Needs an open adviser page, which becomes the parent; both callers in onInfoClicked have checked
// for it. The setter chosen at the end carries the card's mode over to the detail screen.
void AdviserCell::openDetail() {
    auto detail = AdviserDetailLayer::create();
    detail->setPosition(0, 0);
    AdviserLayer::getInstance()->addChild(detail);
    if (_adviserGuid > 0)
        detail->setAdviserGuid(_adviserGuid);
    else
        detail->setAdviserId(_adviserId);
}

void AdviserCell::toggleInChooser() {
    PopChooseAdviserUI* chooser = PopChooseAdviserUI::getInstance();
    // The chooser holds the selection and the card only mirrors it. When addAdviserGuid refuses,
    // the mark stays off, so the card never claims a choice the chooser did not take.
    if (chooser->checkChoosed(_adviserGuid)) {
        chooser->removeAdviserGuid(_adviserGuid);
        setBeChoosed(false);
    } else if (chooser->addAdviserGuid(_adviserGuid)) {
        setBeChoosed(true);
    }
}

}  // namespace harbor
