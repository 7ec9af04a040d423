#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/scene/Geometry.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class GroundBuySheet;
class GroundDialogSheet;
struct MessageEvent;

// The negotiation of one purchase step, presented from the current stage dot: round after round
// both sides type out their lines, the round's share of the price is paid out on two bars while
// glyphs fly across the desk, and a row of round dots fills. After the last round, or at once by
// the one-click button, it sends the purchase (1005), closes and presents the result. The money
// shown is only the table's price split: the server charges the step.
class NegotiationLayer : public baseLayer {
  public:
    static inline ResourceFilename<NegotiationLayer> RESOURCE_FILENAME{"NegotiationLayer.csb"};
    static std::shared_ptr<NegotiationLayer> create() { return createView<NegotiationLayer>(); }

    // Action tags of the round's timed sequence and of the bar timer: the busy rule.
    static constexpr int kRoundActionTag = 6654;
    static constexpr int kBarActionTag = 6655;
    // The tag of a round dot's fill.
    static constexpr int kDotFillTag = 122;
    static constexpr double kBarSeconds = 1.2;
    // Typing: the first character, then one more each step.
    static constexpr double kTypingStart = 0.2;
    static constexpr double kTypingStep = 0.12;
    // The glyphs: a pair at each tenth of a second over the first second of the payment.
    static constexpr int kGlyphMoments = 11;
    static constexpr double kGlyphInterval = 0.1;
    static constexpr const char* kGlyphFont = "res/Font/AgencyFB Black.ttf";
    // The negotiator of the first two periods, before any adviser can take the seat.
    static constexpr const char* kAssistantName = "商务助理";

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Round dots, subtitle, the owned amount, the negotiator.
    void setupUI();
    // The opening animation, then round 1.
    void startNegotiating();
    void playCurrentRoundAni();
    void goNextDialog();
    bool isBusy() const;
    // Shrinks the two bars; the seconds it takes.
    double playCostMoneyAni();
    void flyOneWord(bool isFromMe);
    static host::Vec2 calcProgressDotPt(int progress, int total);
    void setProgressDotUI(int progress);
    // The request, the close and the result screen; runs once.
    void negotiationOver();

    int _groundIdx = 0;
    int _stepIdx = 0;
    int _currentDialogRound = 1;
    double _myMoney = 0;
    double _myRealCostTotalMoney = 0;
    double _npcMoney = 0;
    std::map<int, host::Sprite*> _progressBgSprites;

    host::Sprite* _bgSprite2 = nullptr;
    host::Node* _mainNode = nullptr;
    host::Node* _startNode = nullptr;
    host::Node* _finishNode = nullptr;
    host::Text* _myText = nullptr;
    host::Text* _npcText = nullptr;
    host::Text* _subTitleText = nullptr;
    host::Text* _npcAllMoneyValueText = nullptr;
    host::Text* _myAllMoneyValueText = nullptr;
    host::Sprite* _npcProgressBarFg = nullptr;
    host::Sprite* _myProgressBarFg = nullptr;
    host::Text* _myNameText = nullptr;
    host::Sprite* _npcGirlSprite = nullptr;
    host::Sprite* _myGirlSprite = nullptr;
    host::Sprite* _deskSprite = nullptr;
    host::Sprite* _myCoinSprite = nullptr;
    host::Sprite* _npcCoinSprite = nullptr;
    host::Node* _oneClickCsbNode = nullptr;
    host::Sprite* _mySentenceBgSprite = nullptr;
    host::Sprite* _mySentenceArrowSprite = nullptr;
    host::Sprite* _npcSentenceBgSprite = nullptr;
    host::Sprite* _npcSentenceArrowSprite = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _nextButton = nullptr;
    host::Button* _oneClickButton = nullptr;

  private:
    void bindWidgets();
    void setScenery();
    void setNegotiator();
    void showBubbles(bool shown);
    void onOneClick();
    // The payment at the spend moment of round k.
    void spendRound(int round, double amount);
    const GroundBuySheet& stepRow() const;
    const SheetMap<GroundDialogSheet>& dialogRows() const;
    double roundAmount(int round) const;

    // Presses wait for round 1: the opening animation and the wait after it are not busy time.
    bool _roundsStarted = false;
    bool _isOver = false;
};

}  // namespace harbor
