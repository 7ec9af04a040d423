/*
 * Builds the tree of one period by hanging a cell on the layout node of each tech, then dresses
 * the connectors by tech state. onCreate fills the cell list once and ends in refreshCell, which
 * later redraws run again over the same cells. The tech id ties it together: it finds the cell's
 * holder and the three connector sprites. The looping effects are remembered per sprite, so a
 * redraw can replace them.
 */
#include "app/UI/Tech/TechTimeCell.h"

#include "app/ConfigSheet/TechSheet.h"
#include "app/Data/UserData.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/SoundHelper.h"
#include "app/UI/Tech/TechCell.h"
#include "app/UI/Tech/TechState.h"
#include "host/Log.h"
#include "host/scene/Sprite.h"

namespace harbor {

namespace {

// Above the highest connector order, 8, so that connectors sharing a parent with the nodes are
// drawn beneath them.
constexpr int kNodeOrder = 10;

// How the connectors of a tech look in one state: a picture per sprite, the draw order, and the
// looping effect per sprite (none when empty).
struct LineLook {
    // Index 0 belongs to _lineSpr1, 1 to _lineSpr2 and 2 to _lineSpr3, in frames and effects
    // alike; refreshLines relies on this order.
    const char* frames[3];
    int order;
    const char* effects[3];
};
// The orders rank the states where connectors overlap: researched at 8 lies over in research at 5,
// and both lie over locked and open at 2.
constexpr LineLook kResearchedLines{
    {"keji_xian_1_1.png", "keji_xian_1_0.png", "keji_xian_1_2.png"},
    8,
    {"keji_xian_1_buff_01.csb", "keji_xian_2_buff_01.csb", "keji_xian_3_buff_01.csb"}};
constexpr LineLook kLockedLines{
    {"keji_xian_0_1.png", "keji_xian_0_0.png", "keji_xian_0_2.png"}, 2, {"", "", ""}};
constexpr LineLook kInResearchLines{
    {"keji_xian_1_1.png", "keji_xian_1_0.png", "keji_xian_1_2.png"},
    5,
    {"keji_xian_1_cast_02.csb", "keji_xian_2_cast_02.csb", "keji_xian_3_cast_02.csb"}};
constexpr LineLook kOpenLines{
    {"keji_xian_1_1.png", "keji_xian_1_0.png", "keji_xian_1_2.png"}, 2, {"", "", ""}};

// The reference stays valid after the call, because the looks are constants that live as long as
// the program.
const LineLook& lineLook(TechState state) {
    switch (state) {
        case TechState::Researched:
            return kResearchedLines;
        case TechState::Locked:
            return kLockedLines;
        case TechState::InResearch:
            return kInResearchLines;
        case TechState::Open:
            break;
    }
    return kOpenLines;
}

}  // namespace

void TechTimeCell::onCreate() {
    baseLayer::onCreate();
    // Read once: the connectors are judged against this period for the life of the tree, so a new
    // period needs a new tree.
    _currentPeriod = UserData::getInstance()->getPeriod();
    // Copied because TIME is shared by the whole class and may be set to another period for the
    // next tree.
    _time = TIME;
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    bindNodeArrayByName2("_posNode", _posNode);
    bindNodeArrayByName2("_lineSpr1", _lineSpr1);
    bindNodeArrayByName2("_lineSpr2", _lineSpr2);
    bindNodeArrayByName2("_lineSpr3", _lineSpr3);
    for (const auto& [techId, node] : _posNode) node->setLocalZOrder(kNodeOrder);

    if (const auto* techs = TechConfigManager::getInstance()->getAllTechSheetByTime(_time)) {
        for (const auto& tech : *techs) {
            host::Node* holder = nodeAt(_posNode, tech->_techId);
            if (!holder) {
                host::log("TechTimeCell: " + RESOURCE_FILENAME.str() + " has no _posNode for tech " +
                          std::to_string(tech->_techId) + "; left out of the tree");
                // Only this tech is skipped. It gets no cell, so its connectors are not dressed
                // either and keep the look of the layout.
                continue;
            }
            auto cell = TechCell::create();
            holder->addChild(cell);
            _allTechObjTab.push_back(cell.get());
            // The sheet has to be set before the cell is redrawn; refreshLines also reads the tech
            // id and state through it.
            cell->setTechSheet(tech.get());
            cell->showProgress();
        }
    }
    // Gives the connectors their first look, which the loop above does not touch.
    refreshCell();
}

void TechTimeCell::refreshCell() {
    for (TechCell* cell : _allTechObjTab) {
        cell->refreshUI();
        cell->showProgress();
        refreshLines(*cell);
    }
}

void TechTimeCell::refreshLines(const TechCell& cell) {
    const int techId = cell._techSheet->_techId;
    const LineLook& look = lineLook(techStateOf(*cell._techSheet, _currentPeriod));
    // A tech need not have all three connectors; an entry without a sprite is null and is skipped
    // below.
    host::Sprite* sprites[] = {nodeAt(_lineSpr1, techId), nodeAt(_lineSpr2, techId),
                               nodeAt(_lineSpr3, techId)};
    for (int i = 0; i < 3; ++i) {
        host::Sprite* sprite = sprites[i];
        if (!sprite) continue;
        // The old effect goes before the new look is chosen. Otherwise each redraw would stack
        // another loop on the sprite, and a tech that leaves research would keep its running
        // effect.
        if (auto old = _lineEffects.find(sprite); old != _lineEffects.end()) {
            old->second->removeFromParent();
            _lineEffects.erase(old);
        }
        sprite->setSpriteFrame(look.frames[i]);
        sprite->setLocalZOrder(look.order);
        if (*look.effects[i] == '\0') continue;
        if (auto effect = playCsbAnimation(sprite, look.effects[i], true, 1.0, getCsbPlaySpeed())) {
            // Centres the effect on its sprite: a 40 by 10 connector puts it at (20, 5).
            const host::Size& size = sprite->getContentSize();
            effect->setPosition(size.width / 2, size.height / 2);
            // Kept only when an effect was really made, so the next redraw finds no null entry to
            // remove.
            _lineEffects[sprite] = effect;
        }
    }
}

}  // namespace harbor
