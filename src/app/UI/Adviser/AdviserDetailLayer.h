#pragma once
#include <memory>
#include <vector>

#include "app/Data/ItemPair.h"
#include "app/LiveInstance.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/Widget.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class ImageView;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

class AdviserCell;
class CellEquipment;
class AdviserSheet;
class AdviserSkillSheet;
class MyAdviserData;
struct MessageEvent;

// The screen of one adviser, over the adviser page: for an owned adviser its card, ability,
// level, title and work place, the level-up (or the way to the title promotion), the skill with
// its upgrade, and the equipment tab; for a catalogue adviser the card, the ability and the skill
// at level 1. The arrows step through the page's list; the photo button shows the full portrait.
class AdviserDetailLayer : public baseLayer, public LiveInstance<AdviserDetailLayer> {
  public:
    static inline ResourceFilename<AdviserDetailLayer> RESOURCE_FILENAME{"AdviserDetailLayer.csb"};
    static std::shared_ptr<AdviserDetailLayer> create() { return createView<AdviserDetailLayer>(); }

    // Tabs of _menuBtn.
    static constexpr int kSkillTab = 1;
    static constexpr int kEquipTab = 2;
    static constexpr int kEquipSlots = 4;

    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onCleanup() override;
    void onSocketReceived(const MessageEvent& event);

    void setAdviserGuid(int guid);
    void setAdviserId(int id);
    void destroy7();

    void refreshInfo();
    void refreshUpgradeUI();
    void refreshSkill();
    void refreshWorkPlace();
    void initCurrentChooseIndx(int id);
    void refreshChangeBtn();
    // The four slot cells from the adviser's worn pieces, then the notice dot.
    void refreshEquipment();
    // Shown while a stationed adviser could wear a better piece from the bag.
    void refreshEquipmentNotice();
    // The dismissal dialog's confirm: sends 1024 for the adviser shown and closes the dialog.
    void onSureBtnCallBack(host::Widget* sender, host::Widget::TouchEventType eventType);

    int _adviserGuid = 0;
    int _adviserIdx = 0;
    // The owned adviser shown; nullptr in the catalogue.
    const MyAdviserData* _adviserData = nullptr;
    std::vector<int> _allIdTab;
    int _currentIndx = 0;
    bool _bUpgradeTitle = false;
    AdviserCell* _adviserCell = nullptr;
    // The equipment slots by slot type 1 to 4.
    NodeArray<CellEquipment> _equipObjTab;

    host::Node* _rightNode = nullptr;
    host::Node* _getNode = nullptr;
    host::Text* _levelText = nullptr;
    host::Text* _titleText = nullptr;
    host::Text* _propertyText = nullptr;
    host::Text* _abilityText = nullptr;
    NodeArray<host::Sprite> _expSpr;
    NodeArray<host::Text> _expText;
    host::Button* _upgradeBtn = nullptr;
    host::Text* _upgradeBtnText = nullptr;
    host::Node* _workPlaceNode = nullptr;
    host::Text* _nowWorkValueText = nullptr;
    host::Text* _propertyText2 = nullptr;
    host::Text* _abilityText2 = nullptr;
    host::Button* _getBtn = nullptr;
    host::Node* _skillNode = nullptr;
    host::Sprite* _skillIcon = nullptr;
    host::Text* _skillNameText = nullptr;
    host::Text* _skilLevelText = nullptr;
    host::Text* _skillAbilityText = nullptr;
    host::Text* _skillAbilityValueText = nullptr;
    host::Node* _skillUpgradeNode = nullptr;
    NodeArray<host::Sprite> _costItemSpr;
    NodeArray<host::Text> _costCountText;
    host::Text* _needLevelText = nullptr;
    host::Button* _upgradeSkillBtn = nullptr;
    host::Node* _equipNode = nullptr;
    NodeArray<host::Node> _equipPosNode;
    host::Button* _equipAllBtn = nullptr;
    host::Button* _takeOffAllBtn = nullptr;
    host::Sprite* _equNoticeSpr = nullptr;
    NodeArray<host::Button> _menuBtn;
    NodeArray<host::Sprite> _menuSpr;
    NodeArray<host::Text> _menuText;
    host::Button* _leftBtn = nullptr;
    host::Button* _rightBtn = nullptr;
    host::Button* _photoButton = nullptr;
    host::Button* _decomposeBtn = nullptr;
    host::Button* _closeButton = nullptr;
    host::Node* _cellPosNode = nullptr;
    host::Node* _bgSprite2 = nullptr;
    NodeArray<host::ImageView> _blueBgImg;

  private:
    void bindNodes();
    void wireButtons();
    const AdviserSheet& sheet() const;
    const MyAdviserData& adviser() const;
    // The skill's face: icon, name, what it raises and by how much.
    void showSkillRow(const AdviserSkillSheet& row);
    // The adviser level that the next skill level needs, white when reached.
    void refreshNeedLevel();
    void showCostPlace(host::Sprite* icon, host::Text* text, const ItemPair* cost);
    void chooseTab(int tab);
    void step(int delta);
    void onUpgradePressed();
    void onPhotoPressed();
    void createEquipmentSlots();
    void onDecomposePressed();
    // What the dismissal is expected to give: the decompose pair of the adviser's rarity, then
    // one of each worn piece by slot type.
    std::vector<ItemPair> decomposePreview() const;
    // The reply's "UNIID" as the adviser shown; false, logged, when the player owns no such
    // adviser: the screen keeps what it shows.
    bool takeNamedAdviser(const MessageEvent& event);
};

}  // namespace harbor
