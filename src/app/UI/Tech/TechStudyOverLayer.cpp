/*
 * Shows one finished tech in a popup that is built first and filled later. onCreate binds the
 * nodes and wires the close button, and setTechId then looks the tech up and writes its picture
 * and texts. The nodes must be bound before setTechId runs, since it uses them unchecked.
 */
#include "app/UI/Tech/TechStudyOverLayer.h"

#include <string>

#include "app/ConfigSheet/TechSheet.h"
#include "app/GlobalFunction.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/UI/Tech/TechState.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/actions/RepeatForever.h"
#include "host/actions/RotateBy.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

void TechStudyOverLayer::onCreate() {
    baseLayer::onCreate();
    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _lightSpr = bindRequiredNode<host::Sprite>("_lightSpr");
    _iconSpr = bindRequiredNode<host::Sprite>("_iconSpr");
    _additionText = bindRequiredNode<host::Text>("_additionText");
    _desText = bindRequiredNode<host::Text>("_desText");
    _bgSpr->setTexture("ui_bg_1_1.jpg");
    setEnableTouch(true);
    _closeButton->addClickEventListener([](host::Widget*) {
        playButtonSound();
        host::UIManager::getInstance()->dismissLayer();
    });
}

void TechStudyOverLayer::setTechId(int techId) {
    // Started before the lookup, so the light turns even for an unknown tech. Each call starts
    // another endless turn: 360 degrees in 3 seconds, or 120 degrees a second.
    _lightSpr->runAction(host::RepeatForever::create(host::RotateBy::create(kLightTurn, 360)));
    const TechSheet* tech = TechConfigManager::getInstance()->getTechSheetById(techId);
    // An unknown id leaves the icon and texts as they were; the close button is already wired and
    // still works.
    if (!tech) {
        host::log("TechStudyOverLayer: tech " + std::to_string(techId) + " is not in the tech table");
        return;
    }
    _iconSpr->setSpriteFrame(tech->_pic);
    _nameText->setString(TLocalizedString(tech->_name));
    _additionText->setString(techAdditionText(*tech));
    _desText->setString(TLocalizedString(tech->_des));
}

}  // namespace harbor
