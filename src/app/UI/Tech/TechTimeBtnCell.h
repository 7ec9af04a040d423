#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The header of one period on the tech page: its name, how many of its techs are researched
// (a preview one period ahead, a lock beyond), and the arrow of an open or closed tree. The page
// wires its button.
class TechTimeBtnCell : public baseLayer {
  public:
    static inline ResourceFilename<TechTimeBtnCell> RESOURCE_FILENAME{"TechTimeBtnCell.csb"};
    static std::shared_ptr<TechTimeBtnCell> create() { return createView<TechTimeBtnCell>(); }
    // The height each header takes on the page.
    static constexpr double kHeight = 80;

    void onCreate() override;

    void setTime(int time);
    void setState(bool bOpen);
    // Name, count, lock and preview, against the player's period as it is now.
    void refreshUI();

    int _time = 0;

    host::Text* _nameText = nullptr;
    host::Button* _timeBtn = nullptr;
    host::Sprite* _stateSpr = nullptr;
    host::Text* _progressText = nullptr;
    host::Sprite* _lockSpr = nullptr;
};

}  // namespace harbor
