/*
 * Shows one mail and sends what its single action button stands for. onCreate() binds the nodes,
 * setMailId() copies the stored mail and builds the scrolled content, and onActionPressed() later
 * reads that same copy. isClaimable() decides the button's label, whether attachments are drawn
 * and which request goes out, so the three agree.
 */
#include "app/UI/Mails/MailContentLayer.h"

#include <algorithm>
#include <cmath>

#include "app/Data/MailManager.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Label.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The art of an item cell is this wide at scale 1.
constexpr double kItemCellArt = 165;
constexpr const char* kTextFont = "Font/ChineseCharacter.TTF";
constexpr double kTextSize = 36;
constexpr double kTextLineHeight = 40;

}  // namespace

void MailContentLayer::onCreate() {
    baseLayer::onCreate();
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _scrollowView = bindRequiredNode<host::ScrollView>("_scrollowView");
    _itemPosNode = bindRequiredNode("_itemPosNode");
    _getRewardBtn = bindRequiredNode<host::Button>("_getRewardBtn");
    _btnText = bindRequiredNode<host::Text>("_btnText");
    _scrollowView->setScrollBarEnabled(false);
    _btnText->setString("确定");

    onButtonRelease(*_closeButton, [] { host::UIManager::getInstance()->dismissLayer(); });
    onButtonRelease(*_getRewardBtn, [this] { onActionPressed(); });
}

void MailContentLayer::onEnter() {
    baseLayer::onEnter();
    doEnterAction();
}

bool MailContentLayer::isClaimable() const {
    return _mailConf && _mailConf->_mailType == MailConfig::kRewardMail && !_mailConf->_isGetItem;
}

// Meant for one call per view, since each call adds another label without removing the earlier
// one. An unknown id returns before _mailConf is set, and the button of a fresh view then only
// closes it.
void MailContentLayer::setMailId(int mailId) {
    const MailConfig* stored = MailManager::getInstance()->getMailConfigByMailId(mailId);
    if (!stored) {
        host::log("MailContentLayer: no mail " + std::to_string(mailId));
        return;
    }
    _mailConf = std::make_shared<const MailConfig>(*stored);
    _titleText->setString(TLocalizedString(_mailConf->_mailTitle));
    if (!_mailConf->_isRead) GameNetManager::getInstance()->requestOpenMail(_mailConf->_mailId);

    _getRewardBtn->loadTextureNormal("ui_anniu_1_1.png", host::TextureResType::Plist);
    _btnText->setTextColor({255, 255, 255, 255});
    if (isClaimable()) {
        _btnText->setString("领取");
        _btnText->enableOutline({172, 89, 43, 255}, 3);
    } else {
        _btnText->setString("删除");
        _btnText->enableOutline({255, 0, 0, 255}, 3);
    }

    const double block = isClaimable() ? placeAttachments() : 0;
    auto text = host::Label::createWithTTF(TLocalizedString(_mailConf->_mailContent), kTextFont, kTextSize);
    text->setTextColor({255, 255, 255, 255});
    text->setLineHeight(kTextLineHeight);
    // The wrap width has to be set before the height is measured below, because wrapping decides
    // the number of lines.
    text->setMaxLineWidth(kTextWidth);
    text->setAnchorPoint({0, 1});
    // Two rows of attachments make a block of 160; with 400 of text the content is 560 high, while
    // 100 of text alone is raised to 500. The text hangs from the top, which leaves the bottom to
    // the attachments.
    const double height = std::max(kMinContentHeight, block + text->getContentSize().height);
    text->setPosition({kTextLeft, height});
    _scrollowView->setInnerContainerSize({kContentWidth, height});
    _scrollowView->getInnerContainer()->addChild(text);
    _scrollowView->jumpToTop();
}

// The first row on top, the last at the bottom of the content, the block centred across it.
double MailContentLayer::placeAttachments() {
    const auto& items = _mailConf->_itemVec;
    const int n = static_cast<int>(items.size());
    // Rounds up: 7 items give (7 + 5) / 6 = 2 rows, 6 give 1 and none give 0.
    const int rows = (n + kItemsPerRow - 1) / kItemsPerRow;
    for (int i = 0; i < n; ++i) {
        auto cell = ItemCell::create();
        cell->setItemIdAndCount(items[static_cast<size_t>(i)]._itemId, items[static_cast<size_t>(i)]._itemNum);
        cell->setItemScale(kItemSide / kItemCellArt);
        // The y axis points up, so the row number is turned round. Of 7 items, the first sits at
        // (0, 80) and the seventh at (0, 0).
        cell->setPosition({(i % kItemsPerRow) * kItemSide, (rows - 1 - i / kItemsPerRow) * kItemSide});
        _itemPosNode->addChild(cell);
    }
    // Two items are 160 wide and start at (650 - 160) / 2 = 245; six or more start at 85.
    _itemPosNode->setPosition({(kContentWidth - kItemSide * std::min(n, kItemsPerRow)) / 2, 0});
    return rows * kItemSide;
}

void MailContentLayer::onActionPressed() {
    if (_mailConf) {
        if (isClaimable())
            GameNetManager::getInstance()->requestGetMailReward(_mailConf->_mailId);
        else
            GameNetManager::getInstance()->requestDeleteMail(_mailConf->_mailId);
    }
    host::UIManager::getInstance()->dismissLayer();
}

}  // namespace harbor
