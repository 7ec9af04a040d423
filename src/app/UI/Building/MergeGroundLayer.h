#pragma once
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Building/MergeGroundUI.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class BuildBaseSheet;
class MergeDotLayer;
struct MessageEvent;

// The merge stage map of a ground still to be bought, a scene panel: one dot per purchase step,
// taken strictly in order, what the current step rewards, and the negotiation of the current step
// from its dot. It sends nothing itself; the result screen's close moves its marks on.
class MergeGroundLayer : public baseLayer, public MergeGroundUI {
  public:
    static inline ResourceFilename<MergeGroundLayer> RESOURCE_FILENAME{"MergeGroundLayer.csb"};
    static std::shared_ptr<MergeGroundLayer> create() { return createView<MergeGroundLayer>(); }
    // Its set-up in the module load list: the ground widget opens it through the registry.
    static void onModuleLoad();

    // The open stage map, or nullptr.
    static MergeGroundLayer* getInstance();
    // Asserts that one is open.
    static void destroyInstance();
    void destroy7();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Dots, connectors, reward row and title from _groundIdx.
    void setupUI() override;
    // Re-marks the dots from the ground's bought steps now; closes the map when none is left.
    void playUnlockUI();
    // The reward label and row of the dot's step.
    void drawReward(const MergeDotLayer& dot);

    // The building a ground holds in the current period (asserted), that its purchase unlocks.
    static const BuildBaseSheet& groundBuilding(int groundIdx);

    // The first reward cell and the distance between two.
    static constexpr double kRewardX = 180;
    static constexpr double kRewardSpacing = 180;
    static constexpr double kRewardY = 200;

    std::vector<MergeDotLayer*> _dotsList;

    host::Sprite* _mapSprite = nullptr;
    host::Node* _dotsNode = nullptr;
    host::Text* _rewardText = nullptr;
    host::Node* _rewardsNode = nullptr;
    host::Text* _titleText = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _buyButton = nullptr;

  private:
    void showAllPassed();
    void addConnectors(const MergeDotLayer& from, const MergeDotLayer& to);
};

}  // namespace harbor
