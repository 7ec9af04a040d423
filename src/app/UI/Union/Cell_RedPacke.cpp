/*
 * Draws a red packet row from the JSON held in _redPackageData. The caller fills that field and
 * then calls setupUI, which writes the giver and the count and picks one of four looks. Three
 * closed looks go through showState, and the openable one is drawn in setupUI itself. Both paths
 * set visibility and the packet's picture anew, so a row can be refilled with another packet.
 * Whether the player has claimed it comes from UnionManager, not from the JSON.
 */
#include "app/UI/Union/Cell_RedPacke.h"

#include "app/Data/UnionManager.h"
#include "app/GlobalFunction.h"
#include "app/MessageValue.h"
#include "app/UI/Chat/ChatHead.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {
constexpr double kHeadScale = 0.6;
constexpr host::Color4B kClaimedColor{255, 240, 0, 255};
constexpr host::Color4B kGoneColor{253, 51, 49, 255};
}  // namespace

void Cell_RedPacke::onCreate() {
    baseLayer::onCreate();
    _headNode = bindRequiredNode("_headNode");
    _nameText = bindRequiredNode<host::Text>("_nameText");
    _playerLevelText = bindRequiredNode<host::Text>("_playerLevelText");
    _countText = bindRequiredNode<host::Text>("_countText");
    _packageSprite = bindRequiredNode<host::Sprite>("_packageSprite");
    _openSprite = bindRequiredNode<host::Sprite>("_openSprite");
    _diamondSprite = bindRequiredNode<host::Sprite>("_diamondSprite");
    _statusSprite = bindRequiredNode<host::Sprite>("_statusSprite");
    _statusText = bindRequiredNode<host::Text>("_statusText");
    _timeText = bindRequiredNode<host::Text>("_timeText");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
    // Made once here: refilling the row never adds another head.
    addClippedHead(*_headNode, "touxiang_di_1.png", 1);
    _headNode->setScale(kHeadScale);
}

double Cell_RedPacke::number(const char* key) const {
    return MessageValue(&_redPackageData)[key].asNumber().value_or(0);
}

// Read as a 64-bit integer and not through number(), since a double holds whole numbers exactly
// only up to 2^53. A missing id gives 0.
int64_t Cell_RedPacke::getRUID() const {
    return MessageValue(&_redPackageData)["RUID"].asInt64().value_or(0);
}

bool Cell_RedPacke::isOpened() const {
    return UnionManager::getInstance()->isRedPackageClaimed(getRUID());
}

// A packet without a numeric "NC" reads as 0 and so counts as sold out.
bool Cell_RedPacke::isSoldOut() const {
    return number("NC") <= 0;
}

// Judged by the stored "CD", which this row does not count down; the answer changes only when the
// data does. A missing value counts as timed out.
bool Cell_RedPacke::isTimeOut() const {
    return number("CD") <= 0;
}

void Cell_RedPacke::setupUI() {
    const MessageValue giver = MessageValue(&_redPackageData)["G"];
    // An "NC" of 3 and an "AC" of 10 show as "3/10".
    _countText->setString(numberText(number("NC")) + "/" + numberText(number("AC")));
    _nameText->setString(giver["UNN"].asText().value_or(""));
    _playerLevelText->setString("LV." + numberText(giver["L"].asNumber().value_or(0)));

    // The order matters: a packet the player has claimed reads as claimed even when it is also
    // empty or expired, and an empty one reads as empty even after its time.
    if (isOpened()) return showState("biaoqian_tu_0.png", "已领取", kClaimedColor, false);
    if (isSoldOut()) return showState("biaoqian_tu_1.png", "已领完", kGoneColor, true);
    if (isTimeOut()) return showState("biaoqian_tu_1.png", "已过期", kGoneColor, true);
    // The openable look undoes what showState may have left on a reused row: the opened picture,
    // the label, the hidden time and the gray.
    _packageSprite->setSpriteFrame("hongbao_0.png");
    _openSprite->setVisible(true);
    _statusSprite->setVisible(false);
    _statusText->setVisible(false);
    _diamondSprite->setVisible(false);
    G_RemoveSpriteGray(_packageSprite);
    _timeText->setString("剩余 " + formatTimeToShort(number("CD")));
    _timeText->setVisible(true);
}

void Cell_RedPacke::showState(const char* label, const char* text, const host::Color4B& color, bool gray) {
    _packageSprite->setSpriteFrame("hongbao_1.png");
    _openSprite->setVisible(false);
    _statusSprite->setSpriteFrame(label);
    _statusSprite->setVisible(true);
    _statusText->setString(text);
    _statusText->setTextColor(color);
    _statusText->setVisible(true);
    // Only an opened packet shows its diamond.
    _diamondSprite->setVisible(!gray);
    // The diamond's gray is set and cleared along with the packet's, so a row going from gone to
    // claimed does not show a gray diamond.
    if (gray) {
        G_SetSpriteGray(_packageSprite);
        G_SetSpriteGray(_diamondSprite);
    } else {
        G_RemoveSpriteGray(_packageSprite);
        G_RemoveSpriteGray(_diamondSprite);
    }
    // The remaining time belongs to the openable look alone; setupUI shows it again there.
    _timeText->setVisible(false);
}

}  // namespace harbor
