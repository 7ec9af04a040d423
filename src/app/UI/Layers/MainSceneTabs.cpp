// The main scene's controls: the bottom tabs and their pages, the side buttons, the notice dots
// and the main-quest bar.
#include <optional>
#include <string>

#include "app/CommonEnum.h"
#include "app/Data/ChatManager.h"
#include "app/Data/UnionManager.h"
#include "app/Data/UserData.h"
#include "app/GameNetManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/SoundHelper.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/SetupUIScreen.h"
#include "app/UI/Layers/MainScene.h"
#include "app/UI/Layers/MainSceneNotices.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// The tag doubles as the tab's index into the button, icon, label and notice-dot arrays; the
// system is what SystemOpenSheetManager is asked about before the tab opens.
struct Tab {
    int tag;
    int system;
};
// The order matters twice. onBottomMenuPressed() reads the entry at tag - 1, so the tab with tag 3
// must stand at index 2, and refreshBottomButton() gives out x positions in this order.
constexpr Tab kTabs[] = {{BottomMenuIdx::MAIN_CITY, ESystemType::ESystem_MainCity},
                         {BottomMenuIdx::ADVISER, ESystemType::ESystem_Adviser},
                         {BottomMenuIdx::TECH, ESystemType::ESystem_Tech},
                         {BottomMenuIdx::HOME, ESystemType::ESystem_Union},
                         {BottomMenuIdx::MEET, ESystemType::ESystem_Recruit}};

// The pages a tab can show, in the order closeAll looks for them.
constexpr const char* kTabPages[] = {"HomeLayer", "MyGuildLayer", "TechLayer", "MeetLayer", "AdviserLayer"};

// How a tab looks, normal and chosen.
struct TabLook {
    double width;
    const char* background;
    const char* iconSuffix;  // after "anniu_0_" and the tag - 1
    // The icon and the label share this x, half the tab's width: 65 of 130 normally, 80 of 160
    // when chosen. A change of width needs this changed with it.
    double innerX;
    double noticeX;
    host::Color3B labelColor;
    host::Color4B outlineColor;
};
constexpr TabLook kNormalTab{130, "anniu_di_0_0.png", ".png", 65, 113, {135, 238, 254}, {0, 62, 101, 255}};
constexpr TabLook kChosenTab{160, "anniu_di_0_1.png", "_1.png", 80, 142, {255, 255, 255}, {150, 62, 18, 255}};
constexpr double kTabHeight = 102;
constexpr double kFirstTabX = 80;
constexpr double kTabStep = 140;
// Must equal the difference of the two widths, 160 - 130, or the tabs after the chosen one no
// longer keep their spacing.
constexpr double kChosenWidening = 30;

// Frame numbers start at 0 while tags start at 1: tag 3 gives "anniu_0_2.png" normally and
// "anniu_0_2_1.png" when chosen.
std::string tabIconFrame(const TabLook& look, int tag) {
    return "anniu_0_" + std::to_string(tag - 1) + look.iconSuffix;
}

// How a side button shows its screen.
enum class Opening {
    ScenePanel,        // a child of the main scene
    FilledScenePanel,  // the same, then filled by setupUI()
    Present,           // on the screen stack
    PresentOver,       // on the screen stack, with the flag set
};

struct SideButton {
    const char* node;
    const char* screen;
    Opening opening;
    // A plain function pointer, so it can stand in the constexpr table; it takes no scene and has
    // to reach its managers by itself.
    void (*before)();  // requests sent before the screen opens, or nullptr
};

// Runs just before the chat screen is created; the opening does not wait for what these calls
// bring.
void refreshChatLists() {
    ChatManager::getInstance()->getAllMesaageList();
    GameNetManager::getInstance()->requestMyFriendsList();
}

void requestMailList() {
    GameNetManager::getInstance()->requestGetMailList();
}

// The click listeners keep references to these entries, which holds because the table has static
// storage. A new button needs just a row here, with a node of that name in the layout and a screen
// that ScreenRegistry can create.
constexpr SideButton kSideButtons[] = {
    {"_periodButton", "UpgradePeriodLayer", Opening::FilledScenePanel, nullptr},
    {"_headButton", "PlayerInfoLayer", Opening::FilledScenePanel, nullptr},
    {"_addDiamondButton", "ShopLayer", Opening::Present, nullptr},
    {"_addCoinButton", "ShopLayer", Opening::Present, nullptr},
    {"_mainQuestInfoBtn", "MainQuestLayer", Opening::PresentOver, nullptr},
    {"_chatButton", "ChatLayer", Opening::PresentOver, &refreshChatLists},
    {"_friendBtn", "FriendScene", Opening::PresentOver, nullptr},
    {"_consoleButton", "ConsoleLayer", Opening::ScenePanel, nullptr},
    {"_curtainBagButton", "BagLayer", Opening::ScenePanel, nullptr},
    {"_curtainMailButton", "MailsLayer", Opening::PresentOver, &requestMailList},
    {"_curtainMarketButton", "MarketLayer", Opening::FilledScenePanel, nullptr},
    {"_curtainTaskButton", "QuestAndAchievedLayer", Opening::PresentOver, nullptr},
};

}  // namespace

// Binds the layout's nodes and attaches the listeners. The other methods here use the bound
// members, so this has to run before them. A tab whose button is absent is skipped, while the side
// buttons are dereferenced without a check and must exist.
void MainScene::bindControls() {
    bindNodeArrayByName("_bottomMenubutton", _bottomMenubutton);
    bindNodeArrayByName("_bottomMenuSprite", _bottomMenuSprite);
    bindNodeArrayByName("_bottomMenuText", _bottomMenuText);
    bindNodeArrayByName("_noticeSpr", _noticeSpr);
    for (const Tab& tab : kTabs) {
        if (host::Button* button = nodeAt(_bottomMenubutton, tab.tag))
            button->addClickEventListener([this, tag = tab.tag](host::Widget*) { onBottomMenuPressed(tag); });
    }

    _mainQuestNode = bindRequiredNode<host::Node>("_mainQuestNode");
    _mainQuestInfoBtn = bindRequiredNode<host::Button>("_mainQuestInfoBtn");
    _questNoticeSpr = bindRequiredNode<host::Sprite>("_questNoticeSpr");
    // Hidden until refreshMainQuest() has a state to show.
    _questNoticeSpr->setVisible(false);

    for (const SideButton& side : kSideButtons) {
        auto* button = bindRequiredNode<host::Button>(side.node);
        button->addClickEventListener([this, &side](host::Widget*) {
            playButtonSound();
            // The requests go out before the screen is created, so they are already under way when
            // it appears.
            if (side.before) side.before();
            switch (side.opening) {
                case Opening::ScenePanel:
                    addScenePanel(side.screen, false);
                    break;
                case Opening::FilledScenePanel:
                    addScenePanel(side.screen, true);
                    break;
                case Opening::Present:
                    presentScreen(side.screen, false);
                    break;
                case Opening::PresentOver:
                    presentScreen(side.screen, true);
                    break;
            }
        });
    }
    // Not in the table because it opens no screen: each press flips the resource detail of the
    // scene itself.
    bindRequiredNode<host::Button>("_resourceDetailButton")->addClickEventListener([this](host::Widget*) {
        playButtonSound();
        showResourceDetail(!isResrouceDetailShowing());
    });
}

// Switches to the tab with this tag, which must be one of kTabs. Pressing the chosen tab again
// plays the sound and changes nothing, so its page is not rebuilt.
void MainScene::onBottomMenuPressed(int tag) {
    playButtonSound();
    if (tag == _chooseMenu) return;
    const Tab& tab = kTabs[tag - 1];
    // A text here means that the tab may not open yet. Returning before _chooseMenu changes leaves
    // the present tab and its page as they were.
    if (std::optional<std::string> tips =
            SystemOpenSheetManager::getInstance()->getSystemOpenTips(tab.system)) {
        host::UIManager::getInstance()->showToast(*tips);
        return;
    }
    // Set before refreshBottomButton(), which reads it to decide which tab gets the chosen look.
    _chooseMenu = tag;
    refreshBottomButton();
    // The old page goes before the new one is added; for the city nothing is added, so this alone
    // uncovers the map.
    closeAll();
    switch (tag) {
        case BottomMenuIdx::ADVISER:
            addPage("AdviserLayer");
            break;
        case BottomMenuIdx::TECH:
            addPage("TechLayer");
            break;
        case BottomMenuIdx::MEET:
            addPage("MeetLayer");
            break;
        case BottomMenuIdx::HOME:
            // A positive id means the player is in a union: its information is requested and the
            // guild page opens. Otherwise HomeLayer takes its place under the same tab.
            if (int64_t unionId = UnionManager::getInstance()->getMyUnionId(); unionId > 0) {
                GameNetManager::getInstance()->requestGetUnionInfo(unionId);
                addPage("MyGuildLayer");
            } else {
                addPage("HomeLayer");
            }
            break;
        default:
            break;  // the city: the map shows again
    }
}

// Lays out the whole row again from _chooseMenu. With the second tab chosen, the first stands at
// 80, the second at 220 + 15 = 235 and the third at 220 + 170 = 390 instead of 360. Half the
// widening shifts the chosen tab itself, the full widening shifts those after it. Parts missing
// from the layout are skipped, but their tab still takes up its step.
void MainScene::refreshBottomButton() {
    double x = kFirstTabX;
    for (const Tab& tab : kTabs) {
        const bool chosen = tab.tag == _chooseMenu;
        const TabLook& look = chosen ? kChosenTab : kNormalTab;
        if (host::Button* button = nodeAt(_bottomMenubutton, tab.tag)) {
            button->loadTextureNormal(look.background, host::TextureResType::Plist);
            button->setContentSize({look.width, kTabHeight});
            button->setPositionX(chosen ? x + kChosenWidening / 2 : x);
        }
        if (host::Sprite* icon = nodeAt(_bottomMenuSprite, tab.tag)) {
            icon->setSpriteFrame(tabIconFrame(look, tab.tag));
            icon->setPositionX(look.innerX);
        }
        if (host::Text* label = nodeAt(_bottomMenuText, tab.tag)) {
            label->setPositionX(look.innerX);
            label->setTextColor({look.labelColor.r, look.labelColor.g, look.labelColor.b, 255});
            label->enableOutline(look.outlineColor, 2);
        }
        if (host::Sprite* dot = nodeAt(_noticeSpr, tab.tag)) dot->setPositionX(look.noticeX);
        x += kTabStep + (chosen ? kChosenWidening : 0);
    }
}

// Destroys whichever tab pages are open and passes over the rest. A page added in
// onBottomMenuPressed() must also be listed in kTabPages, or it stays beneath the next one.
void MainScene::closeAll() {
    for (const char* page : kTabPages)
        if (ScreenRegistry::getInstance(page)) ScreenRegistry::destroy7(page);
}

// Puts a tab page under _popDetailNode, apart from the panels that addScenePanel() hangs on the
// scene itself. If the registry creates nothing, the tab stays chosen with no page.
void MainScene::addPage(const char* screenName) {
    std::shared_ptr<baseLayer> page = ScreenRegistry::create(screenName);
    if (!page) return;
    page->setPosition(0, 0);
    _popDetailNode->addChild(page);
}

// With `fill`, setupUI() runs after the panel has joined the scene. A screen that is not a
// SetupUIScreen is logged and stays open unfilled.
void MainScene::addScenePanel(const char* screenName, bool fill) {
    std::shared_ptr<baseLayer> panel = ScreenRegistry::create(screenName);
    if (!panel) return;
    panel->setPosition(0, 0);
    addChild(panel);
    if (!fill) return;
    if (auto* screen = dynamic_cast<SetupUIScreen*>(panel.get()))
        screen->setupUI();
    else
        host::log("MainScene: " + std::string(screenName) + " has no setupUI()");
}

// Hands the screen to the UI manager's stack instead of adding it as a child; a screen that cannot
// be created is skipped silently.
void MainScene::presentScreen(const char* screenName, bool flag) {
    if (std::shared_ptr<baseLayer> screen = ScreenRegistry::create(screenName))
        host::UIManager::getInstance()->presentLayer(screen, flag);
}

// Takes a tab's tag, not an index into kTabs. A tab without a dot in the layout is ignored.
void MainScene::showNotice(int tab, bool shown) {
    if (host::Sprite* dot = nodeAt(_noticeSpr, tab)) dot->setVisible(shown);
}

// While the bar is hidden its dot is left as it was; it is set again the next time the bar shows.
void MainScene::refreshMainQuest() {
    MainQuestBar bar = mainQuestBarState();
    _mainQuestNode->setVisible(bar.shown);
    if (bar.shown) _questNoticeSpr->setVisible(bar.noticed);
}

// This and the three methods below work out their condition afresh on each call and keep no state,
// so they have to be called again whenever that condition may have changed.
void MainScene::refreshTechNotice() {
    showNotice(BottomMenuIdx::TECH, isTechNoticeDue(UserData::getInstance()->getPeriod()));
}

void MainScene::refreshAdviserNotice() {
    showNotice(BottomMenuIdx::ADVISER, isAdviserNoticeDue());
}

void MainScene::refreshUnionNotice() {
    showNotice(BottomMenuIdx::HOME, isUnionNoticeDue());
}

void MainScene::refreshRecruitNotice() {
    showNotice(BottomMenuIdx::MEET, isRecruitNoticeDue());
}

}  // namespace harbor
