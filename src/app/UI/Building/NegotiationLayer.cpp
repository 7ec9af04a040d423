/*
 * Plays the negotiation of one purchase step and ends it with the purchase request. The presenter
 * sets the ground and step, calls setupUI and then startNegotiating, whose opening animation leads
 * into round 1. Each round is a single tagged action sequence that types both lines, pays the
 * round's share through spendRound and, in the last round, calls negotiationOver; between rounds
 * the next button moves on, but only when no tagged action is running. The one-click button drops
 * the pending sequence and reaches negotiationOver by a shorter way, so that method lets only its
 * first call through.
 */
#include "app/UI/Building/NegotiationLayer.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/ConfigSheet/BuildBaseSheet.h"
#include "app/Data/AdviserManager.h"
#include "app/Data/GameItemManager.h"
#include "app/Data/MyAdviserData.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/ItemHelper.h"
#include "app/MathHelper.h"
#include "app/NumberText.h"
#include "app/ObserverRegistry.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SoundHelper.h"
#include "app/TextFormat.h"
#include "app/UI/Building/MergeGroundLayer.h"
#include "app/UI/Building/NegotiationOverLayer.h"
#include "host/UIManager.h"
#include "host/actions/CallFunc.h"
#include "host/actions/DelayTime.h"
#include "host/actions/MoveTo.h"
#include "host/actions/RemoveSelf.h"
#include "host/actions/ScaleTo.h"
#include "host/actions/Sequence.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

const host::Vec2 kScreenCentre{375, 667};
// The start node is parked here after the opening animation instead of being removed.
const host::Vec2 kOutOfSight{9999, 9999};
constexpr double kRoundDotY = 1175;
constexpr double kRoundDotX = 260;
constexpr double kRoundDotSpacing = 60;
constexpr int kEvenlySpacedRounds = 10;
// Beyond ten rounds the dots share the width from 260 to the screen width less 36.
constexpr double kRoundDotsWidth = 454;
// The pause in seconds between the end of the opening animation and round 1.
constexpr double kRoundOneDelay = 0.5;

constexpr const char* kGlyphs[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D",
                                   "E", "F", "G", "H", "J", "K", "M", "N", "P", "Q", "R", "S", "T",
                                   "W", "X", "Y", "Z", "a", "b", "c", "d", "e", "f", "g", "i", "j",
                                   "q", "r", "t", "*", "%", "#", "@", "+", "<", ">", "?", "=", "&"};
constexpr host::Color4B kMyGlyphColour{38, 171, 255, 255};
constexpr host::Color4B kNpcGlyphColour{255, 109, 38, 255};
constexpr host::Color4B kGlyphOutline{255, 255, 255, 255};
constexpr int kGlyphOutlineWidth = 3;

constexpr double kMyFigureScale = 0.65;
constexpr double kNpcFigureScale = 0.45;

// The characters of a UTF-8 text, each a lead byte with the continuation bytes after it; a byte
// that starts no character is skipped.
std::vector<std::string> utf8Characters(std::string_view text) {
    auto isContinuation = [](unsigned char c) { return c >= 0x80 && c <= 0xBF; };
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Bytes 0x80 to 0xC1 and those above 0xF4 cannot begin a UTF-8 character. Skipping one
        // byte at a time lets the scan pick up again at the next valid lead.
        if (lead > 0x7F && (lead < 0xC2 || lead > 0xF4)) {
            ++i;
            continue;
        }
        // Takes every continuation byte that follows: "a你" is the bytes 61 E4 BD A0 and gives two
        // entries, one of a single byte and one of three. The text can thus be cut after any entry
        // without splitting a character.
        size_t end = i + 1;
        while (end < text.size() && isContinuation(static_cast<unsigned char>(text[end]))) ++end;
        out.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// The count must not exceed the number of characters, as the index is not checked; a count of 0
// gives an empty text.
std::string joined(const std::vector<std::string>& characters, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += characters[i];
    return text;
}

}  // namespace

// Runs before the ground and step are known, so it only resets the state, binds the widgets and
// sets what does not depend on the step. The amounts stay blank and the coins hidden until the
// first round.
void NegotiationLayer::onCreate() {
    baseLayer::onCreate();
    _currentDialogRound = 1;
    _myMoney = 0;
    _myRealCostTotalMoney = 0;
    _npcMoney = 0;
    _progressBgSprites.clear();
    // Has to come before everything below, which writes through the pointers bound here.
    bindWidgets();
    _npcAllMoneyValueText->setString("");
    _myAllMoneyValueText->setString("");
    _myCoinSprite->setVisible(false);
    _npcCoinSprite->setVisible(false);
    playCsbAnimation(_oneClickCsbNode, "UI_yijianbinggou_icon.csb", true, 1.0, getCsbPlaySpeed());
    setScenery();

    // Closing this way sends no purchase: the request is made in negotiationOver alone, however
    // many rounds have already played.
    _closeButton->addClickEventListener([](host::Widget*) {
        playButtonSound();
        host::UIManager::getInstance()->dismissLayer();
    });
    _nextButton->addClickEventListener([this](host::Widget*) { goNextDialog(); });
    _oneClickButton->addClickEventListener([this](host::Widget*) { onOneClick(); });
}

void NegotiationLayer::bindWidgets() {
    _bgSprite2 = bindRequiredNode<host::Sprite>("_bgSprite2");
    _mainNode = bindRequiredNode("_mainNode");
    _startNode = bindRequiredNode("_startNode");
    _finishNode = bindRequiredNode("_finishNode");
    _myText = bindRequiredNode<host::Text>("_myText");
    _npcText = bindRequiredNode<host::Text>("_npcText");
    _subTitleText = bindRequiredNode<host::Text>("_subTitleText");
    _npcAllMoneyValueText = bindRequiredNode<host::Text>("_npcAllMoneyValueText");
    _myAllMoneyValueText = bindRequiredNode<host::Text>("_myAllMoneyValueText");
    _npcProgressBarFg = bindRequiredNode<host::Sprite>("_npcProgressBarFg");
    _myProgressBarFg = bindRequiredNode<host::Sprite>("_myProgressBarFg");
    _myNameText = bindRequiredNode<host::Text>("_myNameText");
    _npcGirlSprite = bindRequiredNode<host::Sprite>("_npcGirlSprite");
    _myGirlSprite = bindRequiredNode<host::Sprite>("_myGirlSprite");
    _deskSprite = bindRequiredNode<host::Sprite>("_deskSprite");
    _myCoinSprite = bindRequiredNode<host::Sprite>("_myCoinSprite");
    _npcCoinSprite = bindRequiredNode<host::Sprite>("_npcCoinSprite");
    _oneClickCsbNode = bindRequiredNode("_oneClickCsbNode");
    _mySentenceBgSprite = bindRequiredNode<host::Sprite>("_mySentenceBgSprite");
    _mySentenceArrowSprite = bindRequiredNode<host::Sprite>("_mySentenceArrowSprite");
    _npcSentenceBgSprite = bindRequiredNode<host::Sprite>("_npcSentenceBgSprite");
    _npcSentenceArrowSprite = bindRequiredNode<host::Sprite>("_npcSentenceArrowSprite");
    _closeButton = bindRequiredNode<host::Button>("_closeButton");
    _nextButton = bindRequiredNode<host::Button>("_nextButton");
    _oneClickButton = bindRequiredNode<host::Button>("_oneClickButton");
}

void NegotiationLayer::setScenery() {
    const int period = UserData::getInstance()->getPeriod();
    if (period <= 2) {
        _bgSprite2->setTexture("ui_bg_6_0.jpg");
        _deskSprite->setTexture("ui_bg_6_1.png");
        return;
    }
    // One random number serves both pictures so that desk and background belong together: a pick
    // of 4 gives ui_bg_4_0.jpg and ui_bg_4_1.png.
    const std::string r = std::to_string(randomBetween(3, 5));
    _bgSprite2->setTexture(formatText("ui_bg_%d_0.jpg", {r}));
    _deskSprite->setTexture(formatText("ui_bg_%d_1.png", {r}));
}

void NegotiationLayer::onEnter() {
    baseLayer::onEnter();
    Net_Add_Observer(this, &NegotiationLayer::onSocketReceived, K_SOCKET_MERGE_GROUND);
}

void NegotiationLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

// The screen is closed before the reply can come; the stage map tells a failure.
void NegotiationLayer::onSocketReceived(const MessageEvent&) {}

// Every lookup of the step goes through here, so a ground or step that was never set is caught at
// first use. The reference points into the config table.
const GroundBuySheet& NegotiationLayer::stepRow() const {
    HARBOR_ASSERT(_groundIdx > 0 && _stepIdx > 0, "NegotiationLayer: the ground or the step is not positive");
    const GroundBuySheet* row =
        GroundConfigManager::getInstance()->getGroundBuySheetByGroundIdxAndStepIdx(_groundIdx, _stepIdx);
    HARBOR_ASSERT(row != nullptr, "NegotiationLayer: no purchase step " + std::to_string(_stepIdx) +
                                      " of ground " + std::to_string(_groundIdx));
    return *row;
}

// The rounds belong to the dialog named by the step's row, and the number of rows is the number of
// rounds. The table is never empty here, so there is always a round 1 to expect.
const SheetMap<GroundDialogSheet>& NegotiationLayer::dialogRows() const {
    const auto& dialogs = GroundConfigManager::getInstance()->_groundDialogSheetMap;
    auto found = dialogs.find(stepRow()._dialogId);
    HARBOR_ASSERT(found != dialogs.end() && !found->second.empty(),
                  "NegotiationLayer: no dialog " + std::to_string(stepRow()._dialogId));
    return found->second;
}

double NegotiationLayer::roundAmount(int round) const {
    const auto& rows = dialogRows();
    auto found = rows.find(round);
    HARBOR_ASSERT(found != rows.end(), "NegotiationLayer: no round " + std::to_string(round));
    // The share is counted in ten-thousandths of the step's price: 2500 at a price of 8000 pays
    // 2000. The division comes first, so this works only with a floating-point share; in integers
    // 2500 / 10000 would be 0.
    return found->second->_moneyPercentPercent / 10000 * stepRow()._mergePrice;
}

// Meant to run once per screen, after the ground and step are set: a second call would add another
// row of dots over the first.
void NegotiationLayer::setupUI() {
    const GroundBuySheet& step = stepRow();
    const int rounds = static_cast<int>(dialogRows().size());
    for (int i = 1; i <= rounds; ++i) {
        auto dot = host::Sprite::createWithSpriteFrameName("binggou_guanka_0.png");
        dot->setPosition(calcProgressDotPt(i, rounds));
        _mainNode->addChild(dot);
        // Keyed from 1 like the rounds. The pointer is a plain one; the main node holds the dot as
        // its child.
        _progressBgSprites[i] = dot.get();
    }

    // The subtitle counts steps of the ground, not rounds of the dialog: the third of eight steps
    // reads 3/8.
    const size_t steps = GroundConfigManager::getInstance()->_groundBuySheetMap.at(_groundIdx).size();
    _subTitleText->setString(
        formatText("%s：%d/%d", {TLocalizedString(MergeGroundLayer::groundBuilding(_groundIdx)._name),
                                 std::to_string(_stepIdx), std::to_string(steps)}));

    // Read once and kept for the whole negotiation. The rounds subtract from this figure on screen
    // only; the player's real amount is not touched here.
    _myMoney = GameItemManager::getInstance()->getItemCount(step._mergeMoneyType);
    // The coins by the amounts are the step's currency: some steps are paid in diamonds.
    for (host::Sprite* coin : {_myCoinSprite, _npcCoinSprite})
        coin->setSpriteFrame(getItemPic(step._mergeMoneyType));
    // The bubbles stay hidden through the opening animation; the first round shows them.
    showBubbles(false);
    setNegotiator();
}

// From period 3 the owned adviser of the highest star negotiates, the lowest guid among equals.
void NegotiationLayer::setNegotiator() {
    _npcGirlSprite->setScale(kNpcFigureScale);
    _myGirlSprite->setScale(kMyFigureScale);
    if (UserData::getInstance()->getPeriod() <= 2) {
        _myGirlSprite->setSpriteFrame("guwen_0_10.png");
        _myNameText->setString(kAssistantName);
        _npcGirlSprite->setSpriteFrame("guwen_0_9.png");
        _deskSprite->setTexture("ui_bg_6_1.png");
        return;
    }
    const AdviserSheet* best = nullptr;
    for (const auto& [guid, adviser] : AdviserManager::getInstance()->_myAdviserMap) {
        const AdviserSheet* row = AdviserSheetManager::getInstance()->getAdviserSheetById(adviser._adviserId);
        // The strict comparison keeps the first adviser among equals: stars 3, 5, 5 in map order
        // choose the second. Advisers without a config row are passed over, and so is one with no
        // stars, since the comparison starts from 0.
        if (row && row->_star > (best ? best->_star : 0)) best = row;
    }
    if (best) {
        _myGirlSprite->setTexture(best->_pic);
        _myNameText->setString(TLocalizedString(best->_name));
    } else {
        _myGirlSprite->setSpriteFrame("guwen_0_4.png");
        _myNameText->setString("临时工");
    }
    _npcGirlSprite->setSpriteFrame("guwen_0_2.png");
}

void NegotiationLayer::showBubbles(bool shown) {
    for (host::Sprite* sprite :
         {_mySentenceBgSprite, _mySentenceArrowSprite, _npcSentenceBgSprite, _npcSentenceArrowSprite})
        sprite->setVisible(shown);
}

// Progress counts from 1. With four rounds the dots stand at x 260, 320, 380 and 440; with twelve
// they are 454 / 12, about 37.8, apart, and the last one is near 676.
host::Vec2 NegotiationLayer::calcProgressDotPt(int progress, int total) {
    if (total <= kEvenlySpacedRounds) return {kRoundDotX + (progress - 1) * kRoundDotSpacing, kRoundDotY};
    return {kRoundDotX + (progress - 1) * kRoundDotsWidth / total, kRoundDotY};
}

// Fills every dot up to the given round, not just that one. The tag marks a filled dot, so
// repeated calls add nothing twice: with two dots filled, progress 3 adds one fill. A round
// without a dot is skipped.
void NegotiationLayer::setProgressDotUI(int progress) {
    for (int i = 1; i <= progress; ++i) {
        auto found = _progressBgSprites.find(i);
        if (found == _progressBgSprites.end() || found->second->getChildByTag(kDotFillTag)) continue;
        host::Sprite* dot = found->second;
        auto fill = host::Sprite::createWithSpriteFrameName("binggou_guanka_1.png");
        const host::Size size = dot->getContentSize();
        fill->setPosition(size.width / 2, size.height / 2);
        dot->addChild(fill, 0, kDotFillTag);
    }
}

void NegotiationLayer::startNegotiating() {
    // Called for its assertions only, so that a missing step stops here and not after the opening
    // animation.
    stepRow();
    _startNode->setPosition(0, 0);
    auto opening = playCsbAnimation(_startNode, "UI_binggou_cast.csb", false, 1.0, getCsbPlaySpeed(), [this] {
        _startNode->setPosition(kOutOfSight);
        runAction(
            host::Sequence::create(host::DelayTime::create(kRoundOneDelay), host::CallFunc::create([this] {
                                       // From here on the next and one-click buttons respond.
                                       // Before this no tagged action is running, so isBusy alone
                                       // would let a press through.
                                       _roundsStarted = true;
                                       playCurrentRoundAni();
                                   })));
    });
    if (opening) opening->setPosition(kScreenCentre);
}

// Builds the whole round in advance and returns at once; what follows happens in the callbacks.
// They capture their texts and amounts by value because this function's locals are gone by then.
void NegotiationLayer::playCurrentRoundAni() {
    const auto& rows = dialogRows();
    const int round = _currentDialogRound;
    HARBOR_ASSERT(round >= 1 && round <= static_cast<int>(rows.size()),
                  "NegotiationLayer: round " + std::to_string(round) + " is out of range");
    const GroundDialogSheet& row = *rows.at(round);
    const double amount = roundAmount(round);

    _npcMoney = amount;
    _npcAllMoneyValueText->setString("x" + numberText(amount));
    // Shows what remains after the earlier rounds. This round's payment moves only the bar; the
    // figure follows when the next round starts.
    _myAllMoneyValueText->setString("x" + numberText(_myMoney - _myRealCostTotalMoney));
    _myCoinSprite->setVisible(true);
    _npcCoinSprite->setVisible(true);
    // The opposite bar starts full in every round, while the player's own bar keeps its length and
    // goes on shrinking from round to round.
    _npcProgressBarFg->setScaleX(1.0);
    _myText->setString("");
    _npcText->setString("");
    showBubbles(true);

    // One timed sequence: each character at its moment, the payment 0.12 s after the last one,
    // and the end of the round when the bars have run.
    const std::vector<std::string> mine = utf8Characters(TLocalizedString(row._meDialog));
    const std::vector<std::string> theirs = utf8Characters(TLocalizedString(row._npcDialog));
    std::vector<std::shared_ptr<host::FiniteTimeAction>> steps;
    double at = 0;
    // Moments are counted from the start of the round and turned into delays between neighbours,
    // so they must be passed in rising order. Characters due at 0.2 and 0.32 become a wait of 0.2
    // and then one of 0.12.
    auto stepAt = [&](double moment, std::function<void()> what) {
        if (moment > at) steps.push_back(host::DelayTime::create(moment - at));
        at = moment;
        steps.push_back(host::CallFunc::create(std::move(what)));
    };
    for (size_t j = 0; j < mine.size(); ++j)
        stepAt(kTypingStart + kTypingStep * j, [this, mine, j] { _myText->setString(joined(mine, j + 1)); });
    // The other side begins after the player's last character: the player's character count shifts
    // every moment.
    for (size_t j = 0; j < theirs.size(); ++j)
        stepAt(kTypingStart + kTypingStep * (mine.size() + j),
               [this, theirs, j] { _npcText->setString(joined(theirs, j + 1)); });
    // With lines of 5 and 10 characters the player types from 0.2 to 0.68 s, the other side from
    // 0.8 to 1.88 s, the payment falls at 2.0 s and the round ends at 3.2 s.
    const double spend = kTypingStart + kTypingStep * (mine.size() + theirs.size());
    stepAt(spend, [this, round, amount] { spendRound(round, amount); });
    // Added in every round although it acts only in the last: waiting for it keeps the sequence
    // alive, and the screen busy, until the bars have run.
    stepAt(spend + kBarSeconds, [this, round, rounds = static_cast<int>(rows.size())] {
        if (round != rounds) return;
        HARBOR_ASSERT(_myRealCostTotalMoney > 0, "NegotiationLayer: the sum paid out is not positive");
        negotiationOver();
    });
    auto sequence = host::Sequence::create(std::move(steps));
    // isBusy finds the running round by this tag; without it the next button could start a round
    // on top of this one.
    sequence->setTag(kRoundActionTag);
    runAction(sequence);
}

// The sum is raised before the bars are started, because playCostMoneyAni reads it to find how far
// the player's bar must shrink.
void NegotiationLayer::spendRound(int round, double amount) {
    _myRealCostTotalMoney += amount;
    playCostMoneyAni();
    setProgressDotUI(round);
    std::vector<std::shared_ptr<host::FiniteTimeAction>> launches;
    for (int i = 0; i < kGlyphMoments; ++i) {
        // No delay before the first pair, so 11 pairs need 10 waits and the last leaves after 1.0
        // s, within the 1.2 s of the bars.
        if (i > 0) launches.push_back(host::DelayTime::create(kGlyphInterval));
        launches.push_back(host::CallFunc::create([this] {
            flyOneWord(true);
            flyOneWord(false);
        }));
    }
    runAction(host::Sequence::create(std::move(launches)));
}

// The player's bar shrinks to the part of the starting amount still unpaid: 1000 owned and 300
// paid so far leave 0.7. With nothing owned it goes to 0, which also avoids a division by zero.
double NegotiationLayer::playCostMoneyAni() {
    // A share sum above the whole price would turn the bar over; it stays empty instead.
    const double left = _myMoney > 0 ? std::max(0.0, (_myMoney - _myRealCostTotalMoney) / _myMoney) : 0.0;
    _npcProgressBarFg->runAction(host::ScaleTo::create(kBarSeconds, 0.0, 1.0));
    _myProgressBarFg->runAction(host::ScaleTo::create(kBarSeconds, left, 1.0));
    // The bars run on their own sprites, where isBusy does not look. This empty wait of the same
    // length stands for them on the screen itself.
    auto timer = host::DelayTime::create(kBarSeconds);
    timer->setTag(kBarActionTag);
    runAction(timer);
    return kBarSeconds;
}

bool NegotiationLayer::isBusy() const {
    return getActionByTag(kRoundActionTag) != nullptr || getActionByTag(kBarActionTag) != nullptr;
}

// Presses during a round are dropped, not queued. In the last round the button does nothing, as
// that round ends the negotiation by itself.
void NegotiationLayer::goNextDialog() {
    if (!_roundsStarted || isBusy()) return;
    if (_currentDialogRound >= static_cast<int>(dialogRows().size())) return;
    ++_currentDialogRound;
    playCurrentRoundAni();
}

void NegotiationLayer::flyOneWord(bool isFromMe) {
    const host::Vec2 me = _myGirlSprite->getPosition();
    const host::Vec2 npc = _npcGirlSprite->getPosition();
    // Start and end are scattered anew for each glyph so that the paths differ. With the figure at
    // (100, 200) the player's point lies between x 120 and 180 and y 530 and 610.
    const host::Vec2 myPoint{me.x + 50 + randomBetween(-30, 30), me.y + 370 + randomBetween(-40, 40)};
    const host::Vec2 npcPoint{npc.x - 50 + randomBetween(-30, 30), npc.y + 270 + randomBetween(-40, 40)};
    // The upper bound is the last index, so the table can grow or shrink without a change here.
    const char* glyph = kGlyphs[randomBetween(0, static_cast<int>(std::size(kGlyphs)) - 1)];

    auto label = host::Label::createWithTTF(glyph, kGlyphFont, randomBetween(60, 80));
    label->setAlignment(host::TextHAlignment::Center);
    label->setDistanceFieldEnabled(true);
    label->enableOutline(kGlyphOutline, kGlyphOutlineWidth);
    label->setTextColor(isFromMe ? kMyGlyphColour : kNpcGlyphColour);
    auto holder = host::Node::create();
    holder->addChild(label);
    holder->setPosition(isFromMe ? myPoint : npcPoint);
    _mainNode->addChild(holder);
    // Between 0.6 and 1.0 s; dividing by 10.0 and not by 10 keeps the fraction.
    const double seconds = randomBetween(6, 10) / 10.0;
    // The movement runs on the holder, which takes itself and its label off the main node on
    // arrival, so glyphs do not pile up over the rounds.
    holder->runAction(host::Sequence::create(host::MoveTo::create(seconds, isFromMe ? npcPoint : myPoint),
                                             host::RemoveSelf::create()));
}

// What is pending on the screen itself stops; the bars and the glyphs in flight finish.
void NegotiationLayer::onOneClick() {
    if (!_roundsStarted) return;
    playButtonSound();
    // The button is not enabled again on this screen, so the finishing animation is started once.
    _oneClickButton->setEnabled(false);
    // Done before the finishing animation starts: otherwise the pending round would keep typing
    // and paying beneath it, and a last round could end the negotiation before the animation does.
    stopAllActions();
    std::shared_ptr<host::Node> finish;
    finish =
        playCsbAnimation(_finishNode, "UI_yijianbinggou_cast_01.csb", false, 1.0, getCsbPlaySpeed(), [this] {
            _finishNode->removeAllChildren();
            negotiationOver();
        });
    // Without an animation node the negotiation ends right away, so a press still leads to the
    // purchase.
    if (finish)
        finish->setPosition(kScreenCentre);
    else
        negotiationOver();
}

void NegotiationLayer::negotiationOver() {
    // The last round and the one-click button both end here. The flag makes a second arrival
    // harmless, so the step is requested once.
    if (_isOver) return;
    HARBOR_ASSERT(_groundIdx > 0 && _stepIdx > 0, "NegotiationLayer: the ground or the step is not positive");
    _isOver = true;
    // Copied before the dismissal so that nothing below has to read this screen's members once it
    // has been closed.
    const int ground = _groundIdx;
    const int step = _stepIdx;
    // The result is presented without waiting for the reply, so its appearance does not mean that
    // the server has accepted the purchase.
    GameNetManager::getInstance()->requestMergeGround(ground, step);
    host::UIManager::getInstance()->dismissLayer();
    auto result = NegotiationOverLayer::create();
    // The result screen gets its ground and step before it is presented, and setupUI runs last,
    // when both are known and the screen is up.
    result->_groundIdx = ground;
    result->_stepIdx = step;
    host::UIManager::getInstance()->presentLayer(result);
    result->setupUI();
}

}  // namespace harbor
