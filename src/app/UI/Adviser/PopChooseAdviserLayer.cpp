/*
 * Lets the player edit a private copy of one building's adviser list and sends it whole at the
 * end. setBuildingData must run after onCreate has made the table: it reads the ground, sizes the
 * slots, copies the present choice, sorts the owned advisers and loads the rows. From then on a
 * tap on a card or slot changes _chooseGuidTab, and slots and card marks are redrawn from it. The
 * table reads its advisers through a pointer to the manager's own list, so rows and that list
 * share one order.
 */
#include "app/UI/Adviser/PopChooseAdviserLayer.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "app/CommonEnum.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/BuildingData.h"
#include "app/Data/MyAdviserData.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Adviser/AdviserCell.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/BaseComponent/TopDownTableView.h"
#include "app/UI/Layers/CellEquipment.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

const host::Size kListSize{662, 650};
const host::Size kRowSize{662, 370};
// One x for each card of a row, indexed by tag minus one, so there must be at least
// Max_Count_In_line entries.
constexpr double kCardX[] = {0, 220, 440};
// Our card's level label stands higher than its frame; at 50 the list's top edge cut it.
constexpr double kCardY = 30;
constexpr double kCardScale = 0.8;
constexpr double kSlotSpacing = 160;
constexpr double kSlotScale = 0.8;
constexpr const char* kRowName = "adviser_row";

// The places of the building standing on the ground in this period.
int capacityOf(int groundIdx) {
    const int period = UserData::getInstance()->getPeriod();
    const GroundSheet* ground =
        GroundConfigManager::getInstance()->getGroundSheetByPeriodAndGroundIdx(period, groundIdx);
    const BuildBaseSheet* base =
        ground ? BuildConfigManager::getInstance()->getBuildBaseSheetByIdx(ground->_buildIdx) : nullptr;
    // Reached when either lookup finds nothing. Zero places means no slots are made and
    // addAdviserGuid refuses every adviser.
    if (!base) {
        host::log("PopChooseAdviserLayer: no building row for ground " + std::to_string(groundIdx) +
                  " in period " + std::to_string(period) + "; no places");
        return 0;
    }
    return base->_adviserCapacity;
}

// Bonus for the industry, star, guid: the order the list descends by.
std::tuple<double, int, int> sortKey(int guid, int industry) {
    // Tuples compare from the left: a bonus of 20 with 3 stars comes before 10 with 5 stars, and
    // stars count only between equal bonuses. With an INVALID industry every bonus is 0, so stars
    // decide.
    const MyAdviserData* adviser = AdviserManager::getInstance()->getMyAdviserData(guid);
    if (!adviser) return {0, 0, guid};
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(adviser->_adviserId);
    const double bonus = industry != IndustryType::INVALID ? adviser->getIndustryAddtionPercentValue(industry) : 0;
    return {bonus, row ? row->_star : 0, guid};
}

}  // namespace

void PopChooseAdviserLayer::onCreate() {
    baseLayer::onCreate();
    // Closing by the frame only dismisses the layer; nothing is sent and the edited choice is
    // dropped.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _closeButton = frame.closeButton;
    _blueBgImg1 = bindRequiredNode<host::ImageView>("_blueBgImg1");
    _blueBgImg2 = bindRequiredNode<host::ImageView>("_blueBgImg2");
    PopupFrame::addBackground(*_blueBgImg1);
    PopupFrame::addBackground(*_blueBgImg2);
    _addBtnPosNode = bindRequiredNode("_addBtnPosNode");
    _removeAllBtn = bindRequiredNode<host::Button>("_removeAllBtn");
    _sureBtn = bindRequiredNode<host::Button>("_sureBtn");
    _tableViewNode = bindRequiredNode("_tableViewNode");

    onButtonRelease(*_sureBtn, [this] { sendAndClose(_chooseGuidTab); });
    onButtonRelease(*_removeAllBtn, [this] { sendAndClose({}); });
    _tableView = addTopDownTableView(this, *_tableViewNode, kListSize);
}

void PopChooseAdviserLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

void PopChooseAdviserLayer::onExit() {
    baseLayer::onExit();
    // From here on the cards no longer find this chooser through
    // PopChooseAdviserUI::getInstance().
    leaveInstance();
}

// The order matters: the slots need _maxNum, their filling needs the slots, the ground and the
// choice, and the sort needs the industry. The table reloads last, because its cards read both the
// sorted list and the choice.
void PopChooseAdviserLayer::setBuildingData(const BuildingData& data) {
    _groundIdx = data._groundIdx;
    _industryType = data.getBuildingBaseSheet()._buildingIndustryType;
    _maxNum = capacityOf(_groundIdx);
    createSlots();
    // A copy, so taps leave the building's own list alone until the server is asked.
    _chooseGuidTab = data._adviserGuidTab;
    refreshChooseBtn();
    sortAdvisers();
    _tableView->reloadData();
}

void PopChooseAdviserLayer::createSlots() {
    // The parent node owns the slots and _allAddBtnTab holds bare pointers to them, so both are
    // emptied together. Slots number from 1: with three places they stand at x 0, 160 and 320.
    _addBtnPosNode->removeAllChildren();
    _allAddBtnTab.clear();
    for (int i = 1; i <= _maxNum; ++i) {
        auto slot = CellEquipment::create();
        slot->setPosition(kSlotSpacing * (i - 1), 0);
        slot->setAllScele(kSlotScale);
        slot->_infoBtn->setTag(i);
        slot->_infoBtn->setTouchEnabled(true);
        slot->_infoBtn->setSwallowTouches(true);
        onButtonRelease(*slot->_infoBtn, [this, i] { onAddBtnEvent(i); });
        _addBtnPosNode->addChild(slot);
        _allAddBtnTab.push_back(slot.get());
    }
}

// Sorted in place: the adviser state keeps this order afterwards.
void PopChooseAdviserLayer::sortAdvisers() {
    // The guid as last part of the key settles every tie between different advisers, so the same
    // data gives the same order each time.
    _adviserGuidTab = &AdviserManager::getInstance()->getMyAdviserGuidTab();
    const int industry = _industryType;
    std::stable_sort(_adviserGuidTab->begin(), _adviserGuidTab->end(),
                     [industry](int a, int b) { return sortKey(a, industry) > sortKey(b, industry); });
}

void PopChooseAdviserLayer::refreshChooseBtn() {
    for (size_t i = 0; i < _allAddBtnTab.size(); ++i) {
        // Choices fill the slots from the left without gaps. With three slots and two chosen, the
        // third gets guid 0, meaning no adviser.
        const int guid = i < _chooseGuidTab.size() ? static_cast<int>(_chooseGuidTab[i]) : 0;
        _allAddBtnTab[i]->setAdviserData(_groundIdx, guid);
    }
}

bool PopChooseAdviserLayer::checkChoosed(int guid) const {
    return std::find(_chooseGuidTab.begin(), _chooseGuidTab.end(), guid) != _chooseGuidTab.end();
}

bool PopChooseAdviserLayer::addAdviserGuid(int guid) {
    // The limit is tested before the push, so with three places a fourth adviser is refused and
    // the choice stays unchanged.
    if (static_cast<int>(_chooseGuidTab.size()) >= _maxNum) {
        host::UIManager::getInstance()->showToast("已满");
        return false;
    }
    _chooseGuidTab.push_back(guid);
    refreshChooseBtn();
    return true;
}

void PopChooseAdviserLayer::removeAdviserGuid(int guid) {
    auto it = std::find(_chooseGuidTab.begin(), _chooseGuidTab.end(), guid);
    // An adviser who is not chosen is ignored. Otherwise the later choices move one slot to the
    // left.
    if (it == _chooseGuidTab.end()) return;
    _chooseGuidTab.erase(it);
    refreshChooseBtn();
}

void PopChooseAdviserLayer::onAddBtnEvent(int slot) {
    // Slots count from 1, the vector from 0. With two chosen, slot 3 is empty and does nothing,
    // while slot 1 erases index 0 and the second adviser moves into it.
    if (slot > static_cast<int>(_chooseGuidTab.size())) return;
    _chooseGuidTab.erase(_chooseGuidTab.begin() + (slot - 1));
    refreshChooseBtn();
    // The cards' marks follow without the list jumping back to the top.
    const host::Vec2 offset = _tableView->getContentOffset();
    _tableView->reloadData();
    _tableView->setContentOffset(offset);
}

// The reply reaches the other screens after the chooser has gone.
void PopChooseAdviserLayer::sendAndClose(const std::vector<int64_t>& guids) {
    // The request goes out before the dismissal because guids may refer to _chooseGuidTab, a
    // member of the layer being closed.
    GameNetManager::getInstance()->requestEmployAdviser(_groundIdx, guids);
    host::UIManager::getInstance()->dismissLayer();
}

ptrdiff_t PopChooseAdviserLayer::numberOfCellsInTableView(host::TableView*) {
    const auto n = _adviserGuidTab ? static_cast<ptrdiff_t>(_adviserGuidTab->size()) : 0;
    // Rounds up so that a part-filled last row is shown: 7 advisers give (7 + 2) / 3 = 3 rows.
    // Before setBuildingData there is no list, and the table has no rows.
    return (n + Max_Count_In_line - 1) / Max_Count_In_line;
}

host::Size PopChooseAdviserLayer::cellSizeForTable(host::TableView*) {
    return kRowSize;
}

std::shared_ptr<host::TableViewCell> PopChooseAdviserLayer::tableCellAtIndex(host::TableView* table,
                                                                             ptrdiff_t idx) {
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    // Only a new cell gets its three cards built; a reused one keeps them and is just refilled.
    // The row's name and the cards' tags are how the filling finds them again.
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = host::Node::create();
        row->setName(kRowName);
        for (int i = 1; i <= Max_Count_In_line; ++i) {
            auto card = AdviserCell::create();
            card->setTag(i);
            card->setPosition(kCardX[i - 1], kCardY);
            card->setAllScele(kCardScale);
            row->addChild(card);
        }
        cell->addChild(row);
    }
    fillRow(*cell->getChildByName(kRowName), idx);
    return cell;
}

void PopChooseAdviserLayer::fillRow(host::Node& row, ptrdiff_t idx) {
    for (int i = 1; i <= Max_Count_In_line; ++i) {
        auto* card = dynamic_cast<AdviserCell*>(row.getChildByTag(i));
        // A reused card may still be running an action begun for its former adviser.
        card->stopAllActions();
        // Index of the card in the flat list: row 2 covers 6, 7 and 8. With 7 advisers only index
        // 6 exists, and the other two cards get guid 0.
        const size_t n = static_cast<size_t>(idx) * Max_Count_In_line + (i - 1);
        const int guid = _adviserGuidTab && n < _adviserGuidTab->size() ? (*_adviserGuidTab)[n] : 0;
        // An empty guid hides the card.
        card->setAdviserCellGuid(guid);
        card->setBeChoosed(guid > 0 && checkChoosed(guid));
        card->refreshAdviserUI();
        card->refreshAddistionUI(_industryType);
        card->refreshWorkPlace();
    }
}

}  // namespace harbor
