#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/EditBoxDelegate.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class EditBox;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The create popup of the union lobby: the union's name and notice, the period a player must
// have reached to join, and what founding costs. The server checks the cost and the period; the
// popup closes once the union stands (1301) or an application was accepted meanwhile (3343).
class GuildCreateLayer : public baseLayer, private host::EditBoxDelegate {
  public:
    static inline ResourceFilename<GuildCreateLayer> RESOURCE_FILENAME{"GuildCreateLayer.csb"};
    static std::shared_ptr<GuildCreateLayer> create() { return createView<GuildCreateLayer>(); }

    static constexpr const char* kNamePrompt = "请输入商会名称";
    static constexpr const char* kNoticePrompt = "请输入商会公告";
    // Typed text stays below these many bytes of UTF-8.
    static constexpr size_t kNameBytes = 22;
    static constexpr size_t kNoticeBytes = 180;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Marks the period of that tag as the minimum to join.
    void setMenuType(int tag);

    int _choosePeriod = 1;
    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _nameEditPosNode = nullptr;
    host::Node* _noticeEditPosNode = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _noticeText = nullptr;
    NodeArray<host::Button> _periodBtn;
    NodeArray<host::Sprite> _boxSpr;
    NodeArray<host::Text> _periodNameText;
    host::Sprite* _chooseSpr = nullptr;
    host::Sprite* _itemSpr = nullptr;
    host::Text* _itemCount = nullptr;
    host::Button* _sureBtn = nullptr;
    host::EditBox* _nameEditBox = nullptr;
    host::EditBox* _noticeEditBox = nullptr;

  private:
    void initPeriods();
    void showCost();
    void onSurePressed();
    host::Text& labelOf(host::EditBox* box) const;

    void editBoxEditingDidBegin(host::EditBox* box) override;
    void editBoxTextChanged(host::EditBox* box, const std::string& text) override;
    void editBoxReturn(host::EditBox* box) override;
};

}  // namespace harbor
