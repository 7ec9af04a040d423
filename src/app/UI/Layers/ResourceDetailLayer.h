#pragma once
#include <memory>
#include <vector>

#include "app/ConfigSheet/ItemSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/ResourceDetailUI.h"
#include "host/ui/TableViewDataSource.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class TableView;
}  // namespace host

namespace harbor {

// The resource panel over the main scene: every item of the current period with what the player
// holds and what the city makes of it per second. A scene panel, one at a time; it keeps the
// items of the period it opened in and redraws only through refreshAll().
class ResourceDetailLayer : public baseLayer, public ResourceDetailUI, private host::TableViewDataSource {
  public:
    static inline ResourceFilename<ResourceDetailLayer> RESOURCE_FILENAME{"ResourceDetailLayer.csb"};
    // Asserts that no panel is open.
    static std::shared_ptr<ResourceDetailLayer> create();
    // The open panel, or nullptr.
    static ResourceDetailLayer* getInstance();
    // Both assert that a panel is open.
    static void destroyInstance();
    void destroy7();

    // Puts the panel's factory into the screen registry, for the main scene's resource button.
    static void registerScreen();

    void onCreate() override;
    void onCleanup() override;
    void refreshAll() override;

    host::Sprite* _bgSpr = nullptr;
    host::Button* _closeButton = nullptr;
    host::TableView* _tableView = nullptr;
    std::vector<SheetPtr<ItemSheet>> _itemSheetArray;

  private:
    ptrdiff_t numberOfCellsInTableView(host::TableView* table) override;
    host::Size cellSizeForTable(host::TableView* table) override;
    std::shared_ptr<host::TableViewCell> tableCellAtIndex(host::TableView* table, ptrdiff_t idx) override;
};

}  // namespace harbor
