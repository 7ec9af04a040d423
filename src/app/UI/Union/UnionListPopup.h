#pragma once
#include <functional>
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/TableViewDataSource.h"

namespace host {
class Button;
class ImageView;
class TableView;
class TableViewCell;
}  // namespace host

namespace harbor {

// The frame the union page's list popups share: the patterned panel, the back button, the list
// in _tableViewNode, and the pop-in of _ACT_CenterNode. They close only by their back button.
class UnionListPopup : public baseLayer, protected host::TableViewDataSource {
  public:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

    // The back button's close: the top screen goes, then the union tab's dot and the page's
    // applicants dot show whether applicants remain.
    static void closeAndRefreshDots();

    host::ImageView* _blueBgImg = nullptr;
    host::Button* _backBtn = nullptr;
    host::Node* _tableViewNode = nullptr;
    host::TableView* _tableView = nullptr;

  protected:
    // The list's size and its rows' size; fixed for each popup.
    virtual host::Size listSize() const = 0;
    virtual host::Size rowSize() const = 0;
    // What the back button does after its click sound.
    virtual void onBack() = 0;
    host::Size cellSizeForTable(host::TableView*) override { return rowSize(); }

    // The cell the table hands back, or a new one holding a row from `makeRow` named `rowName`;
    // the row of that cell.
    template <typename Row>
    Row& rowOf(std::shared_ptr<host::TableViewCell>& cell, const char* rowName) {
        cell = dequeueOrMake(rowName, [] { return std::shared_ptr<host::Node>(Row::create()); });
        return *static_cast<Row*>(cell->getChildByName(rowName));
    }
    // Reloads keeping the player's place in the list.
    void reloadInPlace();

  private:
    std::shared_ptr<host::TableViewCell> dequeueOrMake(const char* rowName,
                                                       const std::function<std::shared_ptr<host::Node>()>& makeRow);
};

}  // namespace harbor
