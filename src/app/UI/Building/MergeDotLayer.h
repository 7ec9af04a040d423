#pragma once
#include <memory>

#include "app/UI/BaseComponent/ScrollViewButtonParent.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class ScrollViewButton;

// One purchase step of a ground on the merge stage map: locked, current or passed, each with its
// birth-then-loop animation. Only the current dot opens the negotiation, and only when the player
// owns the step's whole price. It lets touches through to the stage map.
class MergeDotLayer : public baseLayer, public ScrollViewButtonParent {
  public:
    static inline ResourceFilename<MergeDotLayer> RESOURCE_FILENAME{"MergeDotLayer.csb"};
    static std::shared_ptr<MergeDotLayer> create() { return createView<MergeDotLayer>(); }

    // The tap button around the dot's origin.
    static constexpr double kButtonWidth = 128;
    static constexpr double kButtonHeight = 256;

    void onCreate() override;

    // The tap button, watching `container` (asserted).
    void initScrollViewButton(host::Node* container);
    // The label and the state at setup; true when the dot is the current step.
    bool setupMergeDotUI();
    // The state for `currentStepIdx` steps bought; true when the dot is now the current step.
    bool newStepUnlocked(int currentStepIdx);

    void onScrollViewButtonTouchBegan(ScrollViewButton* button) override;
    void onScrollViewButtonTouchMoved(ScrollViewButton* button) override;
    void onScrollViewButtonTouchEnded(ScrollViewButton* button) override;

    int _groundIdx = 0;
    int _stepIdx = 0;
    bool _canClick = false;

    host::Sprite* _stageSprite = nullptr;
    host::Text* _stageText = nullptr;
    host::Node* _rootNode = nullptr;
    host::Node* _csbNode = nullptr;
    ScrollViewButton* _button = nullptr;

  private:
    // The ground's bought steps; asserts the ground and its record.
    int boughtSteps() const;
    // The first animation once, held on its last frame, then the second looping over it.
    void playBirthThenBuff(const char* birth, const char* buff);
    void openNegotiation();
};

}  // namespace harbor
