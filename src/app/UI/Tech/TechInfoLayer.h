#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class TechSheet;
struct MessageEvent;

// The detail of one tech, opened from its node: what it raises, its description, its costs and
// research time with the study button (1007), or while it is in research the countdown with the
// paid speed-up (1027). It closes itself when the research ends (3334), under the finished popup.
class TechInfoLayer : public baseLayer {
  public:
    static inline ResourceFilename<TechInfoLayer> RESOURCE_FILENAME{"TechInfoLayer.csb"};
    static std::shared_ptr<TechInfoLayer> create() { return createView<TechInfoLayer>(); }
    // Below this many seconds left the speed-up is no longer offered.
    static constexpr double kLastSpeedUpSeconds = 2;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Fills the popup for the tech; before it is presented.
    void setTechSheet(const TechSheet* sheet);
    // The view of the tech's state.
    void refreshUi();
    // One tick of the countdown: `delta` seconds less.
    void update(double delta) override;

    const TechSheet* _techSheet = nullptr;
    int _currentPeriod = 0;
    double _refreshCD = 0;
    int _schedulerId = -1;
    double _upSpeedCostNum = 0;
    // The name of a cost the player cannot pay.
    std::optional<std::string> _lackItemStr;

    host::Node* _touchNode = nullptr;
    host::Button* _closeButton = nullptr;
    host::ImageView* _bgImg1 = nullptr;
    host::ImageView* _bgImg2 = nullptr;
    host::ImageView* _blueBgImg1 = nullptr;
    host::ImageView* _blueBgImg2 = nullptr;
    host::Node* _normalNode = nullptr;
    host::Node* _studyNode = nullptr;
    host::Node* _overNode = nullptr;
    host::Node* _topNode = nullptr;
    host::Node* _infoNode = nullptr;
    host::Node* _techPosNode = nullptr;
    host::Text* _additionText = nullptr;
    host::Text* _desText = nullptr;
    NodeArray<host::Sprite> _itemSpr;
    NodeArray<host::Text> _itemCount;
    host::Text* _needTimeText = nullptr;
    host::Text* _noticeText = nullptr;
    host::Button* _sureBtn = nullptr;
    host::Text* _studyBtnText = nullptr;
    host::Button* _speedUpBtn = nullptr;
    host::Sprite* _costSpr = nullptr;
    host::Text* _costText = nullptr;

  private:
    void fillCosts();
    void startCountdown();
    void stopCountdown();
    void onStudyPressed();
    void onSpeedUpPressed();
};

}  // namespace harbor
