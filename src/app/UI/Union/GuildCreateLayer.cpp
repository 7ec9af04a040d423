/*
 * Lets a player found a union: type a name and a notice, pick the minimum period, see the cost and
 * send the request. The edit boxes only take the typing; the labels beside them hold the text that
 * onSurePressed checks and sends. onCreate binds the nodes before it fills the periods, the choice
 * and the cost, since those steps write to them. Replies arrive between onEnter and onExit and
 * either show an error or close the popup.
 */
#include "app/UI/Union/GuildCreateLayer.h"

#include "app/CommonDef.h"
#include "app/Data/GameItemManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Union/TypedTextLimit.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr double kEditFontSize = 28;
// Added to the chosen button's position: a button at (100, 200) puts the mark at (150, 210).
const host::Vec2 kChooseMarkShift{50, 10};

std::shared_ptr<host::EditBox> makeBox(const host::Size& size, host::EditBox::InputMode mode, int maxLength,
                                       const char* name) {
    auto box = host::EditBox::create(size, "empty.png", host::TextureResType::Plist);
    box->setName(name);
    box->setFontSize(kEditFontSize);
    box->setFontColor(host::Color3B{255, 255, 255});
    box->setPlaceHolder("");
    box->setInputMode(mode);
    box->setMaxLength(maxLength);
    return box;
}

}  // namespace

void GuildCreateLayer::onCreate() {
    baseLayer::onCreate();
    // The panel is placed by its top centre.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _blueBgImg = frame.blueBgImg;
    _closeButton = frame.closeButton;
    _nameEditPosNode = bindRequiredNode("_nameEditPosNode");
    _noticeEditPosNode = bindRequiredNode("_noticeEditPosNode");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _noticeText = bindRequiredNode<host::Text>("_noticeText");
    _chooseSpr = bindRequiredNode<host::Sprite>("_chooseSpr");
    _itemSpr = bindRequiredNode<host::Sprite>("_itemSpr");
    _itemCount = bindRequiredNode<host::Text>("_itemCount");
    _sureBtn = bindRequiredNode<host::Button>("_sureBtn");
    // The three arrays share their tags: tag 2 is the button, the box and the name of period 2.
    // initPeriods and setMenuType rely on that.
    bindNodeArrayByName("_periodBtn", _periodBtn);
    bindNodeArrayByName("_boxSpr", _boxSpr);
    bindNodeArrayByName("_periodNameText", _periodNameText);

    // The prompts are ordinary label text, not placeholders of the boxes. onSurePressed compares
    // with the same constants to see that nothing was entered.
    _nameText->setString(kNamePrompt);
    _noticeText->setString(kNoticePrompt);
    // The lengths 22 and 180 repeat kNameBytes and kNoticeBytes, the limits that
    // editBoxTextChanged passes on, so a change to one belongs in the other too.
    auto name = makeBox({440, 69}, host::EditBox::InputMode::SingleLine, 22, "_nameEditBox");
    auto notice = makeBox({440, 156}, host::EditBox::InputMode::Any, 180, "_noticeEditBox");
    // The members are plain pointers that own nothing; the position nodes hold the boxes as their
    // children once this method has returned.
    _nameEditBox = name.get();
    _noticeEditBox = notice.get();
    _nameEditBox->setDelegate(this);
    _noticeEditBox->setDelegate(this);
    _nameEditPosNode->addChild(name);
    _noticeEditPosNode->addChild(notice);

    initPeriods();
    // Period 1 is preselected, in step with the initial value of _choosePeriod, so a request has a
    // period even if the player never touches the choice.
    setMenuType(1);
    showCost();
    onButtonRelease(*_sureBtn, [this] { onSurePressed(); });
}

void GuildCreateLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &GuildCreateLayer::onSocketReceived, K_SOCKET_UNION_CREATE);
    Net_Add_Observer(this, &GuildCreateLayer::onSocketReceived, K_SOCKET_RECEIVED_AGREE_JOIN_UNION);
    doEnterAction();
}

void GuildCreateLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void GuildCreateLayer::initPeriods() {
    // Names from period 1 up to the first the table lacks.
    for (int tag = 1;; ++tag) {
        const PeriodSheet* period = PeriodConfigManager::getInstance()->getPeriodSheetByIdx(tag);
        host::Text* label = nodeAt(_periodNameText, tag);
        // Running out of labels ends the loop as well, so a table longer than the layout does no
        // harm. With periods 1 to 5 and labels 1 to 3 it stops at tag 4.
        if (!period || !label) break;
        label->setString(TLocalizedString(period->_name));
    }
    for (auto& [tag, button] : _periodBtn) {
        // Each handler keeps its own copy of the tag, so it does not depend on the loop's
        // variables when the button is released later.
        onButtonRelease(*button, [this, tag = tag] { setMenuType(tag); });
    }
}

void GuildCreateLayer::setMenuType(int tag) {
    host::Button* chosen = nodeAt(_periodBtn, tag);
    // A tag without a button changes nothing: mark, boxes and _choosePeriod keep the previous
    // choice together.
    if (!chosen) return;
    const host::Vec2& at = chosen->getPosition();
    _chooseSpr->setPosition(at.x + kChooseMarkShift.x, at.y + kChooseMarkShift.y);
    for (auto& [index, box] : _boxSpr) box->setSpriteFrame(index == tag ? "ui_tu_0_1.png" : "ui_tu_0_0.png");
    _choosePeriod = tag;
}

void GuildCreateLayer::showCost() {
    const UnionCreateSheet& cost = UnionSheetManager::getInstance()->getCreateUnionConditionSheet();
    // A cost item the item table lacks shows no icon and no count.
    if (!ItemConfigManager::getInstance()->getItemSheetByIdx(cost._needItemId)) return;
    _itemSpr->setSpriteFrame(getItemPic(cost._needItemId));
    // The count is read once, when the popup is created, and does not follow later changes of the
    // player's items.
    const double held = GameItemManager::getInstance()->getItemCount(cost._needItemId);
    _itemCount->setString(FormatCountText(held) + "/" + FormatCountText(cost._needItemCount));
    // Holding exactly the needed amount counts as enough: 100 of 100 is white, 99 of 100 is red.
    // The colour is a hint and does not block the button.
    _itemCount->setTextColor(held >= cost._needItemCount ? host::Color4B{255, 255, 255, 255}
                                                         : host::Color4B{255, 0, 0, 255});
}

void GuildCreateLayer::onSurePressed() {
    // Read from the labels, because editBoxReturn empties the boxes once typing ends.
    const std::string& name = _nameText->getString();
    const std::string& notice = _noticeText->getString();
    if (name.empty() || name == kNamePrompt) return host::UIManager::getInstance()->showToast("请输入商会名");
    if (notice.empty() || notice == kNoticePrompt)
        return host::UIManager::getInstance()->showToast("请输入商会公告");
    const UnionFlagSheet* badge = UnionSheetManager::getInstance()->getDefaultsFlag();
    // Without a default flag the request carries flag id 0.
    GameNetManager::getInstance()->requestCreateUnion(name, notice, badge ? badge->_flagId : 0, _choosePeriod);
}

void GuildCreateLayer::onSocketReceived(const MessageEvent& event) {
    // A refused creation leaves the popup open with its texts, so the player can try again. A
    // successful creation and the notice of an accepted application both fall through to the close
    // below.
    if (event.actionId == K_SOCKET_UNION_CREATE && !event.msg().succeeded()) {
        G_ShowToastByReturnType(event.msg().ret().value_or(ServerReturn::Error));
        return;
    }
    // The member's page is in place already: the union state and the main scene came first.
    host::UIManager::getInstance()->dismissSpecifiedLayer(this);
}

host::Text& GuildCreateLayer::labelOf(host::EditBox* box) const {
    return box == _nameEditBox ? *_nameText : *_noticeText;
}

void GuildCreateLayer::editBoxEditingDidBegin(host::EditBox* box) {
    // Hidden so that the label and the open edit box do not show their texts on top of each other;
    // editBoxReturn brings it back.
    labelOf(box).setVisible(false);
}

void GuildCreateLayer::editBoxTextChanged(host::EditBox* box, const std::string& text) {
    echoTypedText(*box, labelOf(box), text, box == _nameEditBox ? kNameBytes : kNoticeBytes);
}

void GuildCreateLayer::editBoxReturn(host::EditBox* box) {
    host::Text& label = labelOf(box);
    label.setVisible(true);
    // An empty box brings the prompt back, which onSurePressed takes as nothing entered. Otherwise
    // the box is cleared and the label alone carries the text, or both would show it.
    if (box->getText().empty())
        label.setString(box == _nameEditBox ? kNamePrompt : kNoticePrompt);
    else
        box->setText("");
}

}  // namespace harbor
