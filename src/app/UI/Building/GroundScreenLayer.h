#pragma once
#include <memory>
#include <string>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/scene/Geometry.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class BuildingData;
class BuildLevelSheet;
class ResourceSimpleCell;

// What the build screen and the upgrade screen of a ground share: the panel with the building's
// picture, name and level, the build button that becomes the paid speed-up during a countdown,
// the one-second poll of the ground's record and the reopening of the ground when the countdown
// ends, and the cells of the output and cost lists.
class GroundScreenLayer : public baseLayer {
  public:
    // Draw the countdown view; both need a running build or upgrade.
    void refreshCDingButtonUI();
    void refreshCDingTimeUI();
    // The poll: the countdown view while the ground builds, the reopening once it has stopped.
    void update(double delta) override;

    // Closes the screen; its exit hook runs and it stops being the instance.
    virtual void destroy7() = 0;

    int _schedulerId = -1;
    bool _isShowingCDing = false;

    NodeArray<host::ImageView> _blueBgImg;
    host::ImageView* _bgImg = nullptr;
    host::Sprite* _buildingSprite = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _levelText = nullptr;
    host::Text* _costTimeText = nullptr;
    host::Button* _buildButton = nullptr;
    host::Text* _buildText = nullptr;
    host::Button* _advButton = nullptr;
    host::Button* _diamondButton = nullptr;
    host::Sprite* _diamondSprite = nullptr;
    host::Text* _diamondCountText = nullptr;
    host::Button* _closeButton = nullptr;

  protected:
    // The ground the screen shows.
    virtual int groundIdx() const = 0;
    // The level row whose speed-up price the diamond button shows.
    virtual const BuildLevelSheet& speedUpRow(const BuildingData& record) const = 0;
    // The build button's request, sent when no countdown runs.
    virtual void sendBuildRequest() = 0;
    virtual void onDiamondPressed() {}
    // What a screen changes beyond the shared countdown view.
    virtual void onCountdownView() {}

    // Binds the shared nodes, gives each _blueBgImg its background and wires the four buttons.
    void bindGroundScreenNodes();
    void startPoll();
    void stopPoll();
    // Closes this screen and lets the ground open what its state now calls for, without the enter
    // animation; that screen plays the level-up effect.
    void reopenGround();

    // The ground's record, table rows that must exist.
    BuildingData* groundRecord() const;
    int groundBuildingId() const;
    static const BuildLevelSheet& levelRow(int buildingId, int level);

    // The time text shows "耗时：" + the seconds + "秒" for a level that takes time, else hides;
    // answers whether it shows.
    bool showNeedTime(double seconds);
    // A prerequisite building's value: "Lv." + the level needed + "/Lv." + the player's level.
    static std::string requiredLevelText(int required, int mine);
    // A cell of an item with its first value, at `position` of `parent`.
    static std::shared_ptr<ResourceSimpleCell> addItemCell(host::Node& parent, int itemId,
                                                           const std::string& value, host::Vec2 position);
    // A cost cell "need/own", red when the player holds less; answers whether it is short.
    static bool addCostCell(host::Node& parent, int itemId, double need, host::Vec2 position);
    // The population and one-off cost cells of a level row, placed by `position` of the cell's
    // number from 1; `count` counts the cells placed. Answers whether one is short.
    static bool addLevelCostCells(host::Node& parent, const BuildLevelSheet& row, int& count,
                                  host::Vec2 (*position)(int));

  private:
    void onBuildPressed();
};

}  // namespace harbor
