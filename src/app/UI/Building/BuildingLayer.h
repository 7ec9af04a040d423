#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/UI/BaseComponent/ScrollViewButtonParent.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Action;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class BuildingData;
class ScrollViewButton;

// The widget of one ground on the city map: nothing, the merge marker, the build marker or the
// building with its production bubble, and during a countdown its bar, hammer and sound.
class BuildingLayer : public baseLayer, public ScrollViewButtonParent {
  public:
    static inline ResourceFilename<BuildingLayer> RESOURCE_FILENAME{"BuildingLayer.csb"};
    static std::shared_ptr<BuildingLayer> create() { return createView<BuildingLayer>(); }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void update(double delta) override;

    // The invisible tap area over the building, watching the map's inner container.
    void initScrollViewButton(host::Node* container);
    void onScrollViewButtonTouchBegan(ScrollViewButton* button) override;
    void onScrollViewButtonTouchMoved(ScrollViewButton* button) override;
    void onScrollViewButtonTouchEnded(ScrollViewButton* button) override;
    // Opens what the ground's state calls for (merge stage map, build or upgrade screen) as a
    // panel of the main scene and returns it; a tap-to-harvest building harvests instead. Nothing
    // opens while one of those screens or the event dialog is open.
    baseLayer* onClickEvent(bool isAniEnter = false);
    // One harvest attempt: the whole per-tap amount from the pool into the bag, or nothing.
    void govTouched();
    void playCastAni();
    void refreshBuildingLayerUI();
    // What a debug build writes into _debugText: the ground's state, and for a locked ground each
    // missing prerequisite on a line of its own.
    static std::string debugStateText(const BuildingData& record);
    void drawBuildingFace();
    void showProduceAction();
    void playHammerAni(bool bShow);
    void stopHammerSound();

    int _groundIdx = 0;
    double _timer = 0;
    int _produceTime = 0;
    std::optional<std::string> _csbStr;
    std::shared_ptr<host::Node> _buildingFaceCsb;
    std::shared_ptr<host::Node> _hammerAni;
    int _hammerSoundId = -1;
    bool _isPressing = false;
    std::shared_ptr<host::Action> _scaleAction;
    std::shared_ptr<host::Node> _clickAni;
    ScrollViewButton* _innerButton = nullptr;

    host::Node* _rootNode = nullptr;
    host::Sprite* _groundSprite = nullptr;
    host::Node* _mergeNode = nullptr;
    host::Text* _mergeText = nullptr;
    host::Node* _buildNode = nullptr;
    host::Text* _buildText = nullptr;
    host::Node* _buildingNode = nullptr;
    host::Sprite* _buildingSprite = nullptr;
    host::Text* _buildingNameText = nullptr;
    host::Node* _cdNode = nullptr;
    host::Sprite* _cdFgSprite = nullptr;
    host::Text* _cdValueText = nullptr;
    host::Node* _hammerParentNode = nullptr;
    host::Sprite* _produceSpr = nullptr;
    host::Text* _produceText = nullptr;
    host::Node* _farmNode = nullptr;
    host::Sprite* _farmSprite = nullptr;
    host::Text* _cdText = nullptr;
    host::Text* _debugText = nullptr;

  private:
    void bindWidgets();
    // Shows one of the three holders and hides the other two (nullptr hides all three).
    void showOnly(host::Node* holder);
    void drawBuilt();
    void refreshCountdownBar();
    void playFinishEffect();
    double buildingWidth();
    baseLayer* openGroundScreen(const char* screenName, bool isAniEnter);
    void runPressFeedback(std::shared_ptr<host::Action> action);

    std::optional<double> _buildingWidth;
};

}  // namespace harbor
