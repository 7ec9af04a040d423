#pragma once
#include <memory>

#include "app/Data/UnionMemberConfig.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Text;
}  // namespace host

namespace harbor {

// A member of the player's union, opened from the member list: head and name, and on the
// player's own row the way out of the union (to dissolve it for the leader), after a second
// confirmation.
class UnionMemberInfoLayer : public baseLayer {
  public:
    static inline ResourceFilename<UnionMemberInfoLayer> RESOURCE_FILENAME{"UnionMemberInfoLayer.csb"};
    static std::shared_ptr<UnionMemberInfoLayer> create() { return createView<UnionMemberInfoLayer>(); }

    void onCreate() override;
    void onEnter() override;
    void setData(const UnionMemberConfig& member);

    UnionMemberConfig _data;
    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _headNode = nullptr;
    host::Text* _nameText = nullptr;
    host::Button* _addFriendBtn = nullptr;
    host::Button* _exitBtn = nullptr;
    host::Text* _exitBtnText = nullptr;

  private:
    bool isLeader() const { return _data._professionLevel == 1; }
    void onExitPressed();
    void onConfirmed();
};

}  // namespace harbor
