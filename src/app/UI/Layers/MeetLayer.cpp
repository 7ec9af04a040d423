/*
 * Builds one place per recruit type, then lets two server messages drive the page. The recruit
 * reply redraws the place it concerns, while the adviser push, if a recruit caused it, fills
 * _allCardIdTab and has showOpenCard() deal from it. Taps on the overlay go through _bOpendAll:
 * while it is false a tap turns the cards, once it is true a tap hides the overlay. The place and
 * card lists hold plain pointers to nodes owned by the scene tree, so they must be cleared along
 * with those nodes.
 */
#include "app/UI/Layers/MeetLayer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "app/MessageValue.h"
#include "app/ObserverRegistry.h"
#include "app/ServerMessage.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/Layers/Cell_ShowCard.h"
#include "app/UI/Layers/MeetPlaceCell.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/actions/ActionEase.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/MoveTo.h"
#include "host/actions/Sequence.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"

namespace harbor {

namespace {

// The wait that ends an open-all, so a new reveal or an early flag can cancel it.
constexpr int kOpenAllWaitTag = 3601;
// showOpenCard() picks one with randomBetween(1, 3) - 1, so the bound there has to follow the
// length of this list.
constexpr double kMoveTimes[] = {0.3, 0.4, 0.5};

}  // namespace

void MeetLayer::onModuleLoad() {
    ScreenRegistry::addSingleton<MeetLayer>("MeetLayer");
}

// Gives up the instance without taking the page out of its parent, which destroy7() does as well.
void MeetLayer::destroyInstance() {
    MeetLayer* page = getInstance();
    HARBOR_ASSERT(page != nullptr, "MeetLayer:destroyInstance() - no recruit page is open");
    page->leaveInstance();
}

// Removal comes last because it may release the last reference to the page; no member may be used
// after it.
void MeetLayer::destroy7() {
    HARBOR_ASSERT(getInstance() == this, "MeetLayer:destroy7() - this is not the open recruit page");
    leaveInstance();
    removeFromParent();
}

void MeetLayer::onCreate() {
    baseLayer::onCreate();
    _bgSpr = bindRequiredNode<host::Sprite>("_bgSpr");
    _cellPosNode = bindRequiredNode("_cellPosNode");
    _mask = bindRequiredNode("_mask");
    _cardParentNode = bindRequiredNode("_cardParentNode");
    _swallowBtn = bindRequiredNode<host::Button>("_swallowBtn");

    _bOpendAll = false;
    initAllPos();
    _mask->setVisible(false);
    _cardParentNode->setVisible(false);
    onButtonRelease(*_swallowBtn, [this] { onOverlayTapped(); });

    _bgSpr->setTexture("ui_bg_1_1.jpg");
    int k = 0;
    for (const auto& [type, options] : AdviserSheetManager::getInstance()->getRecruitSheetMap()) {
        auto place = MeetPlaceCell::create();
        // The k-th place, counted from 0, stands 269 points below the one before: y is 0, -269,
        // -538. The map's order is therefore the order on screen.
        place->setPosition(0, -kPlaceSpacing * k++);
        _cellPosNode->addChild(place);
        place->setSheetVec(options);
        _allOptainTab.push_back(place.get());
    }
}

// The observers are added on entering and removed on leaving, so a page outside the scene is not
// called.
void MeetLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &MeetLayer::onSocketReceived, K_SOCKET_RECRUIT_ADVISER);
    Net_Add_Observer(this, &MeetLayer::onSocketReceived, K_SOCKET_GET_ADVISER);
}

void MeetLayer::onExit() {
    Net_Remove_Observer(this);
    baseLayer::onExit();
}

void MeetLayer::onSocketReceived(const MessageEvent& event) {
    if (event.actionId == K_SOCKET_RECRUIT_ADVISER)
        onRecruitReply(event);
    else if (event.actionId == K_SOCKET_GET_ADVISER)
        onNewAdvisers(event);
}

// The adviser state has set the new free-draw end points already.
void MeetLayer::onRecruitReply(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // A failed draw ends here with a toast; a reply without a return code is reported as a general
    // failure.
    if (!message.succeeded()) {
        G_ShowToastByReturnType(message.ret().value_or(ServerReturn::Fail));
        return;
    }
    const std::optional<int> type = message["DT"].toInt();
    // A reply whose "DT" is missing or no integer matches no place and ends in the log below, as
    // does an unknown type.
    auto place = std::find_if(_allOptainTab.begin(), _allOptainTab.end(),
                              [&](const MeetPlaceCell* p) { return type && p->_optainType == *type; });
    if (place == _allOptainTab.end()) {
        host::log("MeetLayer 1012: no recruit place of \"DT\" " + (type ? std::to_string(*type) : "(none)"));
        return;
    }
    (*place)->refreshUI();
    host::UIManager::getInstance()->showToast("偶遇成功");
}

// Only a draw's advisers are revealed; those of a compose arrive by the same push unannounced.
void MeetLayer::onNewAdvisers(const MessageEvent& event) {
    const ServerMessage& message = event.msg();
    // A push that names no causing action is dropped too, since an empty optional differs from any
    // value.
    if (message.causingAction().toInt() != K_SOCKET_RECRUIT_ADVISER) return;
    if (!message["RE"].isArray()) {
        host::log("MeetLayer 3336: \"RE\" is not a list, nothing revealed");
        return;
    }
    _allCardIdTab.clear();
    for (const MessageValue& adviser : message["RE"].elements()) {
        if (std::optional<int> id = adviser["MID"].toInt())
            _allCardIdTab.push_back(*id);
        else
            host::log("MeetLayer 3336: an adviser without \"MID\" is not revealed");
    }
    showOpenCard(static_cast<int>(_allCardIdTab.size()));
}

// Three columns, 240 points apart. The middle one has four slots, at y of ±155 and ±465, and each
// side one has three, at 0 and ±310. Neighbours in a column are thus 310 apart, and the side
// columns are offset by half that.
void MeetLayer::initAllPos() {
    _allCardPosTab = {{0, 155},  {0, -155},  {0, 465},    {0, -465},   {240, 0},
                      {-240, 0}, {240, 310}, {-240, 310}, {240, -310}, {-240, -310}};
}

void MeetLayer::showOpenCard(int count) {
    // A wait left from the last reveal would set _bOpendAll during this one, and a tap would then
    // close the overlay with cards still face down.
    stopActionByTag(kOpenAllWaitTag);
    _bOpendAll = false;
    _mask->setVisible(true);
    _cardParentNode->removeAllChildren();
    _cardParentNode->setVisible(true);
    _cardObjTab.clear();

    // Keeps the id lookup below in range: asking for five cards with three ids deals three.
    count = std::min(count, static_cast<int>(_allCardIdTab.size()));
    const host::Vec2 start{0, -ScreenSize.height / 2};
    // A copy to draw from: each slot taken is erased, so no two of the first ten cards share one,
    // and _allCardPosTab stays whole for the next deal.
    std::vector<host::Vec2> freeSlots = _allCardPosTab;
    for (int i = 1; i <= count; ++i) {
        auto card = Cell_ShowCard::create();
        card->setPosition(start);
        _cardParentNode->addChild(card);
        card->setCardSheetId(_allCardIdTab[i - 1]);
        _cardObjTab.push_back(card.get());
        if (count == 1) {
            card->runAction(host::MoveTo::create(kSingleMove, {0, 0}));
            continue;
        }
        // Past the tenth card there is no slot left: it stands in the middle.
        host::Vec2 slot{0, 0};
        if (!freeSlots.empty()) {
            const int drawn = randomBetween(1, static_cast<int>(freeSlots.size())) - 1;
            slot = freeSlots[drawn];
            freeSlots.erase(freeSlots.begin() + drawn);
        }
        const double time = kMoveTimes[randomBetween(1, 3) - 1];
        // Card i sets off after i * 0.05 s, the first at 0.05 and the tenth at 0.5. With a move of
        // at most 0.5 s, ten cards have settled within a second.
        card->runAction(
            host::Sequence::create(host::DelayTime::create(i * kDealStep),
                                   host::EaseExponentialOut::create(host::MoveTo::create(time, slot))));
    }
}

void MeetLayer::openAllCard() {
    int turned = 0;
    for (Cell_ShowCard* card : _cardObjTab) {
        // Cards the player has turned one by one are left alone and do not count towards the wait.
        if (card->isOpened()) continue;
        card->showOpenAction();
        ++turned;
    }
    if (turned == 0) {
        // Nothing left to turn, so nothing to wait for, not even an earlier open-all.
        stopActionByTag(kOpenAllWaitTag);
        _bOpendAll = true;
        return;
    }
    // The flag is raised only after 0.7 s, so a tap made while the cards are still turning does
    // not hide them.
    auto wait = host::Sequence::create(host::DelayTime::create(kOpenAllWait),
                                       host::CallFunc::create([this] { _bOpendAll = true; }));
    wait->setTag(kOpenAllWaitTag);
    runAction(wait);
}

// Closing takes two steps: the first tap turns what is still face down, and a later one, once
// _bOpendAll is set, hides the overlay.
void MeetLayer::onOverlayTapped() {
    if (!_bOpendAll) {
        openAllCard();
        return;
    }
    // The cards stay, hidden, until the next reveal removes them.
    _bOpendAll = false;
    _mask->setVisible(false);
    _cardParentNode->setVisible(false);
}

}  // namespace harbor
