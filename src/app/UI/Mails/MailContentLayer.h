#pragma once
#include <memory>

#include "app/Data/MailConfig.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ScrollView;
class Text;
}  // namespace host

namespace harbor {

// One opened mail: its title, its text and, while a reward mail's attachments wait, the items
// with a button that claims them; any other mail's button deletes it. The button sends and
// closes the view at once; the mail list beneath hears the reply.
class MailContentLayer : public baseLayer {
  public:
    static inline ResourceFilename<MailContentLayer> RESOURCE_FILENAME{"MailContentLayer.csb"};
    static std::shared_ptr<MailContentLayer> create() { return createView<MailContentLayer>(); }

    // The scrolled area's width, the text's wrap width and left edge, and the least height.
    static constexpr double kContentWidth = 650;
    static constexpr double kTextWidth = 550;
    static constexpr double kTextLeft = 50;
    static constexpr double kMinContentHeight = 500;
    // Attachments: six a row, each filling an 80-point square.
    static constexpr int kItemsPerRow = 6;
    static constexpr double kItemSide = 80;

    void onCreate() override;
    void onEnter() override;
    // Fills the view from the stored mail, before it is presented; an unread mail is marked read
    // on the server now.
    void setMailId(int mailId);

    // The mail as it was when the view was filled: a new list meanwhile changes nothing here.
    std::shared_ptr<const MailConfig> _mailConf;

    host::Text* _titleText = nullptr;
    host::Button* _closeButton = nullptr;
    host::ScrollView* _scrollowView = nullptr;
    host::Node* _itemPosNode = nullptr;
    host::Button* _getRewardBtn = nullptr;
    host::Text* _btnText = nullptr;

  private:
    bool isClaimable() const;
    // Lays the attachments out inside _itemPosNode and answers the block's height.
    double placeAttachments();
    void onActionPressed();
};

}  // namespace harbor
