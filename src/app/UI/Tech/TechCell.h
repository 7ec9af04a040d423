#pragma once
#include <memory>

#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class TechSheet;

// One node of the tech tree: the tech's frame and icon in the look of its state, its name, and
// for the tech in research its progress, counted down each second. A tap that stays within 10
// points opens the tech's detail; a drag scrolls the page beneath, since nothing here swallows.
class TechCell : public baseLayer {
  public:
    static inline ResourceFilename<TechCell> RESOURCE_FILENAME{"TechCell.csb"};
    static std::shared_ptr<TechCell> create() { return createView<TechCell>(); }

    void onCreate() override;
    void onExit() override;

    void setTechSheet(const TechSheet* sheet);
    // The look of the tech's state.
    void refreshUI();
    // The progress text and its timer for the tech in research; hidden and stopped for any other.
    void showProgress();
    // Taps off: a tap only clicks.
    void setCellBtnEnabled(bool enable) { _btnEnabled = enable; }
    // One tick of the progress: `delta` seconds less.
    void update(double delta) override;

    const TechSheet* _techSheet = nullptr;
    bool _btnEnabled = true;
    int _currentPeriod = 0;
    int _schedulerId = -1;
    double _refreshCD = 0;

    host::Node* _scaleNode = nullptr;
    host::Button* _techBtn = nullptr;
    host::Text* _techText = nullptr;
    host::Sprite* _bgSpr1 = nullptr;
    host::Sprite* _bgSpr2 = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Text* _progressText = nullptr;

  private:
    void stopTimer();
    void onTechClicked();

    TapMoveWatch _moveWatch;
};

}  // namespace harbor
