#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Data/UnionRecommendConfig.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class EditBox;
class ImageView;
class TableView;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The join popup of the union lobby: the unions the server recommends, or the one found by its
// id, a row each with the button that applies or withdraws. It closes itself once an application
// is accepted (3343).
class JoinGuildLayer : public baseLayer, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<JoinGuildLayer> RESOURCE_FILENAME{"JoinGuildLayer.csb"};
    static std::shared_ptr<JoinGuildLayer> create() { return createView<JoinGuildLayer>(); }

    static constexpr double kListWidth = 665;
    static constexpr double kListHeight = 560;
    static constexpr double kRowHeight = 100;
    // The longest union id the find box takes.
    static constexpr int kIdDigits = 5;

    // A union id as typed into the find box: 1 to 5 ASCII digits and nothing else.
    static std::optional<int64_t> readUnionId(const std::string& text);

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    std::vector<UnionRecommendConfig> _UnionList;
    host::Node* _touchNode = nullptr;
    host::ImageView* _bgImg = nullptr;
    host::ImageView* _blueBgImg = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _findBtn = nullptr;
    host::Node* _nameEditPosNode = nullptr;
    host::Button* _refreshBtn = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::EditBox* _idEditBox = nullptr;
    host::TableView* _tableView = nullptr;

  private:
    void onFindPressed();
    // From the top after a new list; where the player left it after a change of one row.
    void reloadFromTop();
    void reloadInPlace();
    // The list of a successful 1307 ("UNL") or 1314 ("UN") reply; none when it does not read.
    bool takeList(const MessageEvent& event);

    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
