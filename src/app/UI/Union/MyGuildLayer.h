#pragma once
#include <memory>

#include "app/Data/UnionConfig.h"
#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/EditBoxDelegate.h"
#include "host/ui/TableViewDataSource.h"
#include "host/ui/TableViewDelegate.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class EditBox;
class Sprite;
class TableView;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The union tab's page for a member: the union's name, level and notice (editable with the
// right), the daily sign-in, the ways to the applicants, log, donations, investments and red
// packets, and the members, each opening the member popup. One page at a time; it shows what the
// union state holds and redraws on every union reply.
class MyGuildLayer : public baseLayer,
                     public LiveInstance<MyGuildLayer>,
                     private host::TableViewDataSource,
                     private host::TableViewDelegate,
                     private host::EditBoxDelegate {
  public:
    static inline ResourceFilename<MyGuildLayer> RESOURCE_FILENAME{"MyGuildLayer.csb"};
    static std::shared_ptr<MyGuildLayer> create() { return createView<MyGuildLayer>(); }
    // Its set-up in the module load list: the main scene's union tab opens it by name.
    static void onModuleLoad();

    static constexpr double kListWidth = 750;
    static constexpr double kListHeight = 510;
    static constexpr double kRowHeight = 120;
    // A notice stays below these many bytes of UTF-8.
    static constexpr size_t kNoticeBytes = 180;

    // Forgets the open page; one must be open.
    static void destroyInstance();
    // Removes the page and forgets it; it must be the open one.
    void destroy7();

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onCleanup() override;
    void onSocketReceived(const MessageEvent& event);

    // Redraws from the union state: members from the top, name, level, notice, rights, sign-in.
    void refreshLayer();
    // The dot of waiting applications.
    void refreshApplyNotice();

    std::shared_ptr<const UnionConfig> _myUnionConfig;
    host::Sprite* _bgSpr = nullptr;
    host::Text* _unionNameText = nullptr;
    host::Text* _levelText = nullptr;
    host::Text* _noticeText = nullptr;
    host::Node* _editPosNode = nullptr;
    host::Sprite* _editSpr = nullptr;
    host::Button* _signInBtn = nullptr;
    host::Button* _applyListBtn = nullptr;
    host::Sprite* _applyNoticeSpr = nullptr;
    host::Button* _logBtn = nullptr;
    host::Button* _donateBtn = nullptr;
    host::Button* _signInBtn_1 = nullptr;
    host::Button* _redPacketBtn = nullptr;
    host::Button* _mangerBtn = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::EditBox* _noticeEditBox = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    void bindButtons();
    void onSignInPressed();
    // Whether the player's rank may edit the notice; never without union data or a rights row.
    bool canEditNotice() const;

    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
    void tableCellTouched(host::TableView* table, host::TableViewCell* cell) override;

    void editBoxEditingDidBegin(host::EditBox* box) override;
    void editBoxTextChanged(host::EditBox* box, const std::string& text) override;
    void editBoxReturn(host::EditBox* box) override;
};

}  // namespace harbor
