#pragma once
#include <memory>

#include "app/Data/UnionRecommendConfig.h"
#include "app/UI/BaseComponent/TapMoveWatch.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

// One union of the join list: name, members of the cap, level, the period it asks for, and the
// button that applies or withdraws the application. Touches go through it to the list.
class GuildCell : public baseLayer {
  public:
    static inline ResourceFilename<GuildCell> RESOURCE_FILENAME{"GuildCell.csb"};
    static std::shared_ptr<GuildCell> create() { return createView<GuildCell>(); }

    void onCreate() override;
    // Fills the row; a minimum period of 0 or less becomes 1 in the row's record.
    void setUnionData(const UnionRecommendConfig& record);

    UnionRecommendConfig _unionData;
    host::Text* _nameText = nullptr;
    host::Text* _levelText = nullptr;
    host::Text* _countText = nullptr;
    host::Text* _limitText = nullptr;
    host::Button* _applyBtn = nullptr;
    host::Text* _btnText = nullptr;

  private:
    void onApplyPressed();

    // A drag of the list that starts on the button is no press.
    TapMoveWatch _moveWatch;
};

}  // namespace harbor
