#pragma once
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/ConfigSheet/ItemSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/GridTable.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/ConsoleItemCell.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class TextField;
}  // namespace host

namespace harbor {

// The item console: every record of the item table, seven to a row; a tap on one fills the id
// and the count fields, and the add button asks the server to grant the typed count of the typed
// item. The server grants through a bag change, which the main scene shows; the console reads no
// reply. A scene panel of the main scene, one at a time.
class ConsoleLayer : public baseLayer {
  public:
    static inline ResourceFilename<ConsoleLayer> RESOURCE_FILENAME{"ConsoleLayer.csb"};
    static std::shared_ptr<ConsoleLayer> create() { return createView<ConsoleLayer>(); }
    static ConsoleLayer* getInstance() { return _instance; }
    static void destroyInstance();
    // Takes the panel out of the main scene and forgets the instance.
    void destroy7();
    // Its set-up in the module load list: the main scene's console button opens it.
    static void onModuleLoad();

    static constexpr int Max_Count_In_line = 7;
    // What a tap on an item puts into the count field.
    static constexpr int kTapCount = 9999;

    // A field's number: only whole decimal digits from 1 to 2147483647 count, so that what is
    // sent is what was typed.
    static std::optional<int> readFieldNumber(std::string_view text);

    ~ConsoleLayer() override;
    void onCreate() override;

    // Fills the fields with the item's id and the count of a tap.
    void chooseItem(int itemId);

    // Every item record in the table's row order, taken at creation.
    std::vector<SheetPtr<ItemSheet>> _allItemTab;

    host::Sprite* _bgSprite2 = nullptr;
    host::Button* _closeButton = nullptr;
    host::TextField* _itemIdEditBox = nullptr;
    host::TextField* _itemCountEditBox = nullptr;
    host::Button* _addItemButton = nullptr;
    host::Node* _tableViewNode = nullptr;
    std::unique_ptr<GridTable<ConsoleItemCell>> _tableView;

  private:
    void onAddPressed();

    static inline ConsoleLayer* _instance = nullptr;
};

}  // namespace harbor
