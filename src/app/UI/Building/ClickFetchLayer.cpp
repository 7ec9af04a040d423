/*
 * Shows a ring whose arc is a building's tap pool as a share of its capacity, and works out what
 * one tap may take. Each call of tryToFetch() puts off the ring's removal, reads the ground's
 * record, floats a label if there is enough, and returns the amount. The record is only read here,
 * so taking the amount out of the pool is left to the caller. _groundIdx has to be set before
 * setupUI() or tryToFetch(), since both find the record through it.
 */
#include "app/UI/Building/ClickFetchLayer.h"

#include "app/AssertionFailure.h"
#include "app/Data/BuildingData.h"
#include "app/Data/BuildingManager.h"
#include "app/ItemHelper.h"
#include "app/NumberText.h"
#include "host/actions/DelayTime.h"
#include "host/actions/FadeTo.h"
#include "host/actions/MoveBy.h"
#include "host/actions/RemoveSelf.h"
#include "host/actions/Sequence.h"
#include "host/actions/Spawn.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

constexpr double kStayAfterLastAttempt = 3.0;

BuildingData& groundRecord(int groundIdx) {
    BuildingData* record = BuildingManager::getInstance()->getBuildingData2(groundIdx);
    HARBOR_ASSERT(record != nullptr, "ClickFetchLayer: no record of ground " + std::to_string(groundIdx));
    return *record;
}

}  // namespace

// The ring is built in code and added as a child. That child link keeps it alive after the local
// pointer goes, while _progressTimer is a plain pointer that owns nothing.
void ClickFetchLayer::onCreate() {
    baseLayer::onCreate();
    _rootNode = bindRequiredNode("_rootNode");
    _bgSprite = bindRequiredNode<host::Sprite>("_bgSprite");
    _resourceSprite = bindRequiredNode<host::Sprite>("_resourceSprite");
    _addText = bindRequiredNode<host::Text>("_addText");
    _progressSprite = bindRequiredNode<host::Sprite>("_progressSprite");
    setEnableTouch(false);

    auto ring = host::ProgressTimer::create(host::Sprite::createWithSpriteFrameName("ui_mingzidi_3_1.png"));
    ring->setType(host::ProgressTimer::Type::Radial);
    ring->setMidpoint({0.5, 0.5});
    ring->setPercentage(0);
    _progressTimer = ring.get();
    addChild(ring);
}

void ClickFetchLayer::setupUI() {
    int itemId = groundRecord(_groundIdx).getClickFetchItemIdx();
    HARBOR_ASSERT(itemId > 0, "ClickFetchLayer:setupUI() - the building harvests nothing by tap");
    _resourceSprite->setSpriteFrame(getItemPic(itemId));
    _resourceSprite->setScale(0.5);
}

double ClickFetchLayer::tryToFetch() {
    // Without this stop, the removal queued by an earlier tap would still run and take the ring
    // away in the middle of a series of taps.
    stopActionByTag(kRemoveActionTag);
    host::Action* leave = runAction(
        host::Sequence::create(host::DelayTime::create(kStayAfterLastAttempt), host::RemoveSelf::create()));
    leave->setTag(kRemoveActionTag);

    const BuildingData& record = groundRecord(_groundIdx);
    double pool = record.getClickFetchCurrentStorageCount();
    double perTap = record.getClickFetchItemCount();
    // A tap takes a full portion or nothing. With 12 per tap, a pool of 30 gives 12, a pool of 12
    // still gives 12, and a pool of 7 gives 0 and no label.
    double amount = pool >= perTap ? perTap : 0;
    if (amount > 0) showAddLabel(amount);
    int capacity = record.getClickFetchAllStorageCount();
    HARBOR_ASSERT(capacity > 0, "ClickFetchLayer:tryToFetch() - the pool has no capacity");
    // The pool is a double, so the division keeps its fraction: 30 of 120 sets the arc to 25. This
    // is the level before the returned amount is taken.
    _progressTimer->setPercentage(pool * 100 / capacity);
    return amount;
}

// Each call adds its own label, so quick taps show several at once. A label rises and fades for
// 0.8 seconds and then removes itself, well before the ring's 3 seconds are over.
void ClickFetchLayer::showAddLabel(double amount) {
    auto label = host::Label::createWithTTF("+" + numberText(amount), "res/Font/AgencyFB Black.ttf", 36);
    label->setDistanceFieldEnabled(true);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({159, 76, 46, 255}, 3);
    label->setAlignment(host::TextHAlignment::Center);
    label->setPosition(0, 70);
    addChild(label);
    label->runAction(host::Sequence::create(
        host::Spawn::create(host::MoveBy::create(0.8, {0, 65}), host::FadeTo::create(0.8, 0)),
        host::RemoveSelf::create()));
}

}  // namespace harbor
