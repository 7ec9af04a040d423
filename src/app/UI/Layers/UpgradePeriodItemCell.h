#pragma once
#include <memory>

#include "app/CommonEnum.h"
#include "app/UI/BaseComponent/baseLayer.h"

namespace host {
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The picture and name of a building or a tech that something requires. Its creator sets
// _cellType and _id, calls setupUI(), then restyles the title and the two background pieces by
// whether the requirement is met.
class UpgradePeriodItemCell : public baseLayer {
  public:
    static inline ResourceFilename<UpgradePeriodItemCell> RESOURCE_FILENAME{"UpgradePeriodItemCell.csb"};
    static std::shared_ptr<UpgradePeriodItemCell> create() { return createView<UpgradePeriodItemCell>(); }

    // The width the picture is fitted to.
    static constexpr double kPictureWidth = 80;

    void onCreate() override;

    void setupUI();
    void setCellSacle(double scale);

    int _cellType = CellType::Invalid;
    int _id = 0;
    host::Node* _scaleNode = nullptr;
    host::Sprite* _itemSprite = nullptr;
    host::Text* _titleText = nullptr;
    host::Sprite* _bgSprite1 = nullptr;
    host::Sprite* _bgSprite2 = nullptr;

  private:
    void showBuilding();
    void showTech();
};

}  // namespace harbor
