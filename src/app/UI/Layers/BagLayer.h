#pragma once
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/UI/BaseComponent/GridTable.h"
#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Layers/ItemCellParent.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Text;
}  // namespace host

namespace harbor {

struct MessageEvent;

// The bag: every item the player holds, four to a row, on five tabs by the item's bag type (the
// first tab holds them all). A tap on an item opens its detail inside the bag, or the adviser
// compose screen for a fragment. The counts are those of the last build: the bag builds its lists
// when it opens and after each sale. A scene panel of the main scene, one at a time.
class BagLayer : public baseLayer, public ItemCellParent {
  public:
    static inline ResourceFilename<BagLayer> RESOURCE_FILENAME{"BagLayer.csb"};
    static std::shared_ptr<BagLayer> create() { return createView<BagLayer>(); }
    static BagLayer* getInstance() { return _instance; }
    static void destroyInstance();
    // Takes the panel out of the main scene and forgets the instance.
    void destroy7();
    // Its set-up in the module load list: the main scene's bag button opens it.
    static void onModuleLoad();

    static constexpr int Max_Count_In_line = 4;
    static constexpr double ScrollView_Width = 656;
    static constexpr double ScrollView_Cell_Height = 180;
    static constexpr int kTabCount = 5;

    ~BagLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onSocketReceived(const MessageEvent& event);

    // Shows tab `tag` (1-5) from the lists as they stand; the tab shown already stays as it is.
    void focusTab(int tag);
    // The lists and counts again from the player's items.
    void initData();
    void itemCellClicked(ItemCell* itemCell) override;

    // The item ids of tab `tab` (1-5).
    const std::vector<int>& itemsOfTab(int tab) const { return _allItemTab.at(tab - 1); }

    int _currentTab = 0;
    // Tab 1 holds every listed item; tab b + 1 those of bag type b.
    std::array<std::vector<int>, kTabCount> _allItemTab;
    // Item id -> the count taken when the lists were built.
    std::map<int, double> _allItemMap;

    host::ImageView* _bgSprite7 = nullptr;
    host::Button* _closeButton = nullptr;
    host::Button* _helpButton = nullptr;
    host::Node* _tableViewNode = nullptr;
    NodeArray<host::Button> _tabButton;
    NodeArray<host::Text> _tabText;
    std::unique_ptr<GridTable<ItemCell>> _tableView;

  private:
    void layoutTabs();
    void fillCell(ItemCell& cell, size_t entry);
    void openFragment(int itemId);
    void openDetail(int itemId);

    static inline BagLayer* _instance = nullptr;
};

}  // namespace harbor
