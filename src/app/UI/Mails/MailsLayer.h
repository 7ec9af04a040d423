#pragma once
#include <memory>
#include <vector>

#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "host/ui/TableViewDelegate.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class TableView;
class Text;
}  // namespace host

namespace harbor {

// The mailbox: one row a mail with the count above, claim-all and delete-all-read below, and a
// slider beside the list. It shows what the mail manager holds; the main scene asks the server
// for the list before opening it, and every reply redraws it. Not a singleton: a new one a press.
class MailsLayer : public baseLayer, private host::TableViewDataSource, private host::TableViewDelegate {
  public:
    static inline ResourceFilename<MailsLayer> RESOURCE_FILENAME{"MailsLayer.csb"};
    // The first one made brings the mail manager to life.
    static std::shared_ptr<MailsLayer> create() { return createView<MailsLayer>(); }
    // Its set-up in the module load list: the main scene's mail button opens it through the
    // screen registry.
    static void onModuleLoad();

    // The list view's size and the height of a row.
    static constexpr double kListWidth = 600;
    static constexpr double kListHeight = 480;
    static constexpr double kRowHeight = 90;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // Redraws from the mail manager's list, keeping the player's place; `bDelete` after a single
    // delete, so that the rows above the one that went stay where they were.
    void refreshLayer(bool bDelete);
    void onSocketReceived(const MessageEvent& event);

    std::vector<int> _mailIdTab;
    host::TableView* _mailTableView = nullptr;
    host::Button* _closeButton = nullptr;
    host::Text* _sumText = nullptr;
    host::Node* _emptyNode = nullptr;
    host::Button* _getAllBtn = nullptr;
    host::Button* _deleteAllBtn = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::Sprite* m_pSpriteSliderBg = nullptr;
    host::Sprite* m_pSpriteSlider = nullptr;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
    void tableCellTouched(host::TableView* table, host::TableViewCell* cell) override;
    void scrollViewDidScroll(host::TableView* table) override;

    // The toast of a failed reply, or for a success what that action's success does.
    void onReply(int actionId, bool success);
};

}  // namespace harbor
