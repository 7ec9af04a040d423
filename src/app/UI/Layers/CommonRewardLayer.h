#pragma once
#include <memory>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

class RewardActionLayer;

// The reward popup shown after an action that granted items: the popup art with a blinking hint
// and a full-screen tap button, and above it the grid layer. One tap beside the items collects
// them: the popup goes at once and the items fly to the top bar or the bag. Callers present the
// popup, then hand it the list.
class CommonRewardLayer : public baseLayer {
  public:
    static inline ResourceFilename<CommonRewardLayer> RESOURCE_FILENAME{"CommonRewardLayer.csb"};
    static std::shared_ptr<CommonRewardLayer> create() { return createView<CommonRewardLayer>(); }
    // Its set-up in the module load list: screens of every family open it through the registry.
    static void onModuleLoad();
    // The reward popup of an action's successful reply: the items of the latest bag change of
    // that action (RewardManager), on a popup presented with the flag, then handed the list.
    static std::shared_ptr<CommonRewardLayer> presentDropItemsOf(int actionId);

    // The name the grid layer is presented under.
    static constexpr const char* kActionLayerName = "TOP_REWARD_NODE";

    void onCreate() override;
    void onEnter() override;
    // Presents the grid layer above the popup and fills it; once, after the popup was presented.
    void setDropItemTab(const std::vector<ItemPair>& list);
    // The list as RewardManager hands it out: none (no bag change came for the action) shows an
    // empty grid, which one tap closes.
    void setDropItemTab(const std::vector<ItemPair>* list);

    std::shared_ptr<RewardActionLayer> _actionLayer;
    host::Button* _swallowBtn = nullptr;
    host::Text* _actText = nullptr;

  private:
    void collect();
};

}  // namespace harbor
