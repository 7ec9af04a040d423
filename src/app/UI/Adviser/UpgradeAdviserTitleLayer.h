#pragma once
#include <memory>
#include <vector>

#include "app/LiveInstance.h"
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

class MyAdviserData;
struct ItemPair;
struct MessageEvent;

// The title promotion of an adviser, over the adviser detail: the current and the next title
// with their level caps and ability values, what the promotion costs (up to two items and copies
// of the same adviser at the same title) against what the player holds, and the button that
// sends it (1010) with the copies it consumes. It shows what was true when it was filled.
class UpgradeAdviserTitleLayer : public baseLayer, public LiveInstance<UpgradeAdviserTitleLayer> {
  public:
    static inline ResourceFilename<UpgradeAdviserTitleLayer> RESOURCE_FILENAME{
        "UpgradeAdviserTitleLayer.csb"};
    static std::shared_ptr<UpgradeAdviserTitleLayer> create() {
        return createView<UpgradeAdviserTitleLayer>();
    }

    // The "/ need" text stands this far after the held count.
    static constexpr double kNeedGap = 5;

    // Both assert that the popup is open.
    static void destroyInstance();
    void destroy7();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onCleanup() override;
    void onSocketReceived(const MessageEvent& event);

    // Asserts an adviser and a next title.
    void setupUI();

    // The adviser state's own record.
    const MyAdviserData* _adviserData = nullptr;
    std::vector<int> _costArray;

    host::Node* _cellPosNode = nullptr;
    host::Text* _titleStringText1 = nullptr;
    host::Text* _titleStringText2 = nullptr;
    host::Text* _levelStringText1 = nullptr;
    host::Text* _levelStringText2 = nullptr;
    host::Text* _valueText = nullptr;
    host::Text* _valueStringText1 = nullptr;
    host::Text* _valueStringText2 = nullptr;
    NodeArray<host::Sprite> _expSpr;
    NodeArray<host::Text> _expText1;
    NodeArray<host::Text> _expText2;
    host::Text* _nameText4 = nullptr;
    host::Text* _costSelfText1 = nullptr;
    host::Text* _costSelfText2 = nullptr;
    host::Button* _upgradeTitleButton = nullptr;
    host::Button* _closeButton = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::Node* _touchNode = nullptr;

  private:
    // Whether the player lacks it.
    bool showItemCost(int place, const ItemPair* cost);
    bool showCopies(int titleLevel, int needed);
    // The held count, red when short, and the need just after it.
    static void showHeldAndNeeded(host::Text& held, host::Text& needed, const std::string& neededText,
                                  bool short_);
    void onUpgradePressed();

    int _guid = 0;
};

}  // namespace harbor
