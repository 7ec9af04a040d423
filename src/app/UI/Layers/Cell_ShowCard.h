#pragma once
#include <memory>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// One card of the recruit reveal: an adviser's half portrait, name, stars and frame, dealt face
// down and turned over by a tap on it or by the reveal's open-all. Touches pass through except on
// the card itself.
class Cell_ShowCard : public baseLayer {
  public:
    static inline ResourceFilename<Cell_ShowCard> RESOURCE_FILENAME{"Cell_ShowCard.csb"};
    static std::shared_ptr<Cell_ShowCard> create() { return createView<Cell_ShowCard>(); }
    // The card's size on the table, and how thin it gets halfway through the turn.
    static constexpr double kScale = 0.8;
    static constexpr double kTurnedScaleX = 0.07;
    // Each half of the turn; the face shows from the middle.
    static constexpr double kHalfTurn = 0.3;

    void onCreate() override;

    // Shows the adviser face down; an adviser the table lacks is logged and shows a blank face.
    void setCardSheetId(int adviserId);
    // Turns the card face up: it narrows, loses its back, and widens again.
    void showOpenAction();
    bool isOpened() const { return _bOpened; }

    bool _bOpened = false;

    host::Node* _scaleNode = nullptr;
    host::Button* _infoBtn = nullptr;
    host::Sprite* _girlSprite = nullptr;
    host::Text* _nameText = nullptr;
    NodeArray<host::Sprite> _starSprite;
    host::Sprite* _bgSpr = nullptr;
    host::Sprite* _sideBgSprite = nullptr;
    host::Sprite* _bottomBgSprite = nullptr;
    host::Sprite* _cardBackSpr = nullptr;
};

}  // namespace harbor
