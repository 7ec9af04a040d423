/*
 * Builds and draws one quest row: text, reward icons, progress bar and button. onCreate() makes
 * the parts once, and drawRow() can then be called again and again to show other data in them. The
 * derived class supplies state() and claim(), which the button's listener calls at the time of a
 * press.
 */
#include "app/UI/Layers/QuestRowCell.h"

#include <algorithm>

#include "app/GlobalFunction.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/Layers/ItemCell.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

struct StateLook {
    const char* label;
    const char* picture;
    host::Color4B outline;
};
// These two looks cover the states with a visible button; a claimed row hides it and needs none.
const StateLook kGoLook{"前往", "ui_anniu_2_0.png", {34, 95, 127, 255}};
const StateLook kClaimLook{"领取", "ui_anniu_2_1.png", {148, 99, 52, 255}};

// A target of 0 counts as reached with a full bar.
double percentOf(double progress, double target) {
    if (target <= 0) return 100;
    return progress * 100 / target;
}

}  // namespace

std::shared_ptr<host::ProgressTimer> makeLeftFillBar(const std::string& frame) {
    auto bar = host::ProgressTimer::create(host::Sprite::createWithSpriteFrameName(frame));
    bar->setType(host::ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate along x only make the bar grow to the right
    // at full height.
    bar->setMidpoint({0, 0.5});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    return bar;
}

void QuestRowCell::onCreate() {
    baseLayer::onCreate();
    _questDesText = bindRequiredNode<host::Text>("_questDesText");
    _progressPosNode = bindRequiredNode("_progressPosNode");
    _progressText = bindRequiredNode<host::Text>("_progressText");
    _itemPosNode = bindRequiredNode("_itemPosNode");
    _getRewardBtn = bindRequiredNode<host::Button>("_getRewardBtn");
    _btnText = bindRequiredNode<host::Text>("_btnText");
    _gotSpr = bindRequiredNode<host::Sprite>("_gotSpr");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);

    // The row has exactly two icons, made here and reused by each drawRow().
    for (int i = 0; i < 2; ++i) {
        auto cell = ItemCell::create();
        cell->setItemScale(kRewardScale);
        cell->setPositionX(i * kRewardStep);
        cell->setSwallowTouchEnabled(false);
        _rewardItemTab.push_back(cell.get());
        _itemPosNode->addChild(cell);
    }
    auto bar = makeLeftFillBar("jindu_2_2.png");
    bar->setAnchorPoint({0, 0});
    _progressBar = bar.get();
    _progressPosNode->addChild(bar);

    // A drag of the list that starts on the button is not a press.
    _getRewardBtn->setSwallowTouches(false);
    _moveWatch.install(this, true);
    // The state is asked for at the press, not stored when the listener is made, since the same
    // row is redrawn for other quests. A press in the other states sends no claim.
    onButtonRelease(*_getRewardBtn, [this] {
        if (!_moveWatch.isMoved() && state() == Claimable) claim();
    });
}

int QuestRowCell::drawRow(const std::string& nameKey, const std::vector<ItemPair>& rewards, double progress,
                          double target, bool claimed) {
    _questDesText->setString(TLocalizedString(nameKey));
    // An icon without a reward is hidden, which also clears what a former quest left there.
    // Rewards beyond the second are not drawn.
    for (size_t i = 0; i < _rewardItemTab.size(); ++i) {
        ItemCell* cell = _rewardItemTab[i];
        cell->setVisible(i < rewards.size());
        if (i < rewards.size()) cell->setItemIdAndCount(rewards[i]._itemId, rewards[i]._itemCount);
    }
    const bool complete = target <= 0 || progress >= target;
    // Completion is decided first, so `claimed` counts only for a reached target: 3 of 5 is
    // NotComplete even with `claimed` set.
    const int rowState = !complete ? NotComplete : claimed ? Claimed : Claimable;
    _gotSpr->setVisible(rowState == Claimed);
    _getRewardBtn->setVisible(rowState != Claimed);
    // The button's look is left alone while it is hidden; it is set anew as soon as the row shows
    // a state that needs it.
    if (rowState != Claimed) {
        const StateLook& look = rowState == Claimable ? kClaimLook : kGoLook;
        _btnText->setString(look.label);
        _btnText->enableOutline(look.outline, 2);
        _getRewardBtn->loadTextures(look.picture, look.picture, "", host::TextureResType::Plist);
    }
    // A reached target hides any surplus: 7 of 5 reads "5/5", while 2 of 5 reads "2/5".
    const double shown = complete ? target : progress;
    _progressText->setString(numberText(shown) + "/" + numberText(target));
    // 2 of 5 gives 40; 7 of 5 gives 140, which is cut to 100.
    _progressBar->setPercentage(std::min(percentOf(progress, target), 100.0));
    return rowState;
}

}  // namespace harbor
