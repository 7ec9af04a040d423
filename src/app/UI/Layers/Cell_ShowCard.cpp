/*
 * Deals an adviser card face down and turns it over once. setCardSheetId resets the card and
 * dresses its face from the adviser table; a tap on the button, or a direct call, runs
 * showOpenAction, which hides the back midway. _bOpened links the two: it is cleared by the deal
 * and set as the turn begins.
 */
#include "app/UI/Layers/Cell_ShowCard.h"

#include <string>

#include "app/ConfigSheet/AdviserSheet.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "host/Log.h"
#include "host/actions/CallFunc.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// Stars count from 1 and the pictures from 0: star 3, part 2 gives "guwen_di_2_2.png".
std::string framePart(int star, int part) {
    return "guwen_di_" + std::to_string(star - 1) + "_" + std::to_string(part) + ".png";
}

}  // namespace

void Cell_ShowCard::onCreate() {
    baseLayer::onCreate();
    setEnableTouch(false);
    _scaleNode = bindRequiredNode("_scaleNode");
    _infoBtn = bindRequiredNode<host::Button>("_infoBtn");
    _girlSprite = bindRequiredNode<host::Sprite>("_girlSprite");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    bindNodeArrayByName("_starSprite", _starSprite);
    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _sideBgSprite = bindRequiredNode<host::Sprite>("_sideBgSprite");
    _bottomBgSprite = bindRequiredNode<host::Sprite>("_bottomBgSprite");
    _cardBackSpr = bindRequiredNode<host::Sprite>("_cardBackSpr");
    onButtonRelease(*_infoBtn, [this] {
        if (!_bOpened) showOpenAction();
    });
}

void Cell_ShowCard::setCardSheetId(int adviserId) {
    _bOpened = false;
    // Done before the look-up, so the card lies face down even when the adviser is unknown.
    _cardBackSpr->setVisible(true);
    const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(adviserId);
    if (!row) {
        host::log("Cell_ShowCard: no adviser " + std::to_string(adviserId));
        return;
    }
    _girlSprite->setSpriteFrame(row->_halfPic);
    _nameText->setString(TLocalizedString(row->_name));
    for (const auto& [index, star] : _starSprite) star->setVisible(index <= row->_star);
    _bgSpr->setSpriteFrame(framePart(row->_star, 0));
    _sideBgSprite->setSpriteFrame(framePart(row->_star, 2));
    _bottomBgSprite->setSpriteFrame(framePart(row->_star, 1));
}

void Cell_ShowCard::showOpenAction() {
    // Set before the turn runs, so a second tap during its 0.6 seconds does not start it again.
    // The width goes from 0.8 to 0.07 and back while the height stays 0.8.
    _bOpened = true;
    _scaleNode->stopAllActions();
    _scaleNode->setScale(kScale);
    _scaleNode->runAction(
        host::Sequence::create(host::ScaleTo::create(kHalfTurn, kTurnedScaleX, kScale),
                               host::CallFunc::create([this] { _cardBackSpr->setVisible(false); }),
                               host::ScaleTo::create(kHalfTurn, kScale)));
}

}  // namespace harbor
