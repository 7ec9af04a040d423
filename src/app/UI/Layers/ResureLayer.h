#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

// The confirmation dialog: a title, a content text, an optional row of the items the action
// yields, and a confirm button that the opener wires to its own handler (it sends the request
// and closes the dialog with dismissLayer()). Presented on the screen stack; the close button
// and a tap outside the panel close it without sending anything.
class ResureLayer : public baseLayer {
  public:
    static inline ResourceFilename<ResureLayer> RESOURCE_FILENAME{"ResureLayer.csb"};
    static std::shared_ptr<ResureLayer> create() { return createView<ResureLayer>(); }
    // Its set-up in the module load list: the adviser and union screens open it through the
    // registry.
    static void onModuleLoad();

    // Reward row: cell scale, the distance between cells, how far the content text moves up.
    static constexpr double kItemScale = 0.7;
    static constexpr double kItemSpacing = 130;
    static constexpr double kContentRaise = 70;

    void onCreate() override;
    void onEnter() override;

    void setTitleAndContent(const std::string& title, const std::string& content);
    // At most once per dialog; a second call only replaces the row.
    void setRewardTab(const std::vector<ItemPair>& list);

    host::Node* _touchNode = nullptr;
    host::Node* _bgImg = nullptr;
    host::Text* _titleText = nullptr;
    host::Text* _contentText = nullptr;
    host::Node* _itemPosNode = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _sureBtn = nullptr;

  private:
    bool _hasRewardRow = false;
    host::Vec2 _itemOriPos;
};

}  // namespace harbor
