#pragma once
#include <memory>

#include "app/ConfigSheet/GuildInvestSheet.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// One investment project: its name, picture, interest and description, the lock below its union
// level, and the invest button, which follows the union's running investment. While in sight the
// row redraws every second and hears the invest replies itself.
class UnionInvestCell : public baseLayer {
  public:
    static inline ResourceFilename<UnionInvestCell> RESOURCE_FILENAME{"UnionInvestCell.csb"};
    static std::shared_ptr<UnionInvestCell> create() { return createView<UnionInvestCell>(); }

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // What depends on the project and the union level.
    void setupUI();
    // What depends on the countdowns.
    void refreshUI();

    // The table's record, valid while the tables are loaded.
    const GuildInvestSheet* _investSheet = nullptr;

    host::Text* _titleText = nullptr;
    host::Sprite* _adviserIcon = nullptr;
    host::Text* _interestValueText = nullptr;
    host::Text* _desText = nullptr;
    host::Text* _durationText = nullptr;
    host::Button* _menuBtn = nullptr;
    host::Text* _menuText = nullptr;
    host::Sprite* _costSprite = nullptr;
    host::Node* _lockNode = nullptr;
    host::Text* _lockText = nullptr;

  private:
    void onInvestPressed();

    int _timer = 0;
};

}  // namespace harbor
