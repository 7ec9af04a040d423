/*
 * Brings the table managers up and down from one constant list of load and destroy function pairs,
 * so start-up, teardown and the single-step calls share the same order. Loading walks the list
 * forwards, and each step creates its manager and then runs that manager's readers on it. Teardown
 * walks the list backwards and skips managers that do not exist, so it also works after a partial
 * load. No progress is recorded here: whether a manager exists is asked of the manager class
 * itself.
 */
#include "app/SheetManager/ConfigSheetLoader.h"

#include <iterator>
#include <string>

#include "app/AssertionFailure.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/BaseConfigManager.h"
#include "app/SheetManager/BuildConfigManager.h"
#include "app/SheetManager/DropConfigManager.h"
#include "app/SheetManager/EquipmentSheetManager.h"
#include "app/SheetManager/EventConfigManager.h"
#include "app/SheetManager/GlobalValueSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/GuildSheetManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/MailSheetManager.h"
#include "app/SheetManager/PathConfigManager.h"
#include "app/SheetManager/PeriodConfigManager.h"
#include "app/SheetManager/PropertySheetManager.h"
#include "app/SheetManager/QuestSheetManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/SystemOpenSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"
#include "app/SheetManager/UnionSheetManager.h"
#include "app/SheetManager/VideoAdvSheetManager.h"

namespace harbor {

namespace {

// The readers are template arguments, so each manager with its readers becomes a plain function
// that fits LoadStep::load. The comma fold calls them left to right on the one new instance: for
// the ground manager reloadGroundSheet, then reloadGroundBuySheet, then reloadGroundDialogSheet.
template <class Manager, void (Manager::*... readers)()>
void createAndRead() {
    Manager* manager = Manager::create();
    ((manager->*readers)(), ...);
}

// The instance check lets teardown pass over a step whose manager was never created.
template <class Manager>
void destroyIfCreated() {
    if (Manager::getInstance()) Manager::destroyInstance();
}

// The manager type is erased here, so both pointers of an entry must be instantiated for the same
// manager; otherwise destroying a step would leave its own manager alive.
struct LoadStep {
    void (*load)();
    void (*destroy)();
};

// One manager per step, its readers in order; the steps in start-up order.
constexpr LoadStep kLoadSteps[] = {
    {createAndRead<GroundConfigManager, &GroundConfigManager::reloadGroundSheet,
                   &GroundConfigManager::reloadGroundBuySheet, &GroundConfigManager::reloadGroundDialogSheet>,
     destroyIfCreated<GroundConfigManager>},
    {createAndRead<BuildConfigManager, &BuildConfigManager::reloadBuildBaseSheet,
                   &BuildConfigManager::reloadBuildLevelSheet>,
     destroyIfCreated<BuildConfigManager>},
    {createAndRead<PeriodConfigManager, &PeriodConfigManager::reloadPeriodSheet>,
     destroyIfCreated<PeriodConfigManager>},
    {createAndRead<PathConfigManager, &PathConfigManager::reloadPathSheet>,
     destroyIfCreated<PathConfigManager>},
    {createAndRead<EventConfigManager, &EventConfigManager::reloadEventDialogSheet,
                   &EventConfigManager::reloadIncidentSheet>,
     destroyIfCreated<EventConfigManager>},
    {createAndRead<DropConfigManager, &DropConfigManager::reloadDropSheet>,
     destroyIfCreated<DropConfigManager>},
    {createAndRead<ItemConfigManager, &ItemConfigManager::reloadItemSheet,
                   &ItemConfigManager::reloadGiftItemSheet>,
     destroyIfCreated<ItemConfigManager>},
    {createAndRead<TechConfigManager, &TechConfigManager::reloadTechSheet,
                   &TechConfigManager::reloadLanguage>,
     destroyIfCreated<TechConfigManager>},
    {createAndRead<AdviserSheetManager, &AdviserSheetManager::reloadSheet>,
     destroyIfCreated<AdviserSheetManager>},
    {createAndRead<EquipmentSheetManager, &EquipmentSheetManager::reloadEquipmentSheet>,
     destroyIfCreated<EquipmentSheetManager>},
    {createAndRead<PropertySheetManager, &PropertySheetManager::reloadPropertySheet>,
     destroyIfCreated<PropertySheetManager>},
    {createAndRead<GuildSheetManager, &GuildSheetManager::reloadSheet>, destroyIfCreated<GuildSheetManager>},
    {createAndRead<MailSheetManager, &MailSheetManager::reloadMailSheet>, destroyIfCreated<MailSheetManager>},
    {createAndRead<VideoAdvSheetManager, &VideoAdvSheetManager::reloadVideoAdvSheet>,
     destroyIfCreated<VideoAdvSheetManager>},
    {createAndRead<ShopSheetManager, &ShopSheetManager::reloadData>, destroyIfCreated<ShopSheetManager>},
    {createAndRead<QuestSheetManager, &QuestSheetManager::reloadData>, destroyIfCreated<QuestSheetManager>},
    {createAndRead<UnionSheetManager, &UnionSheetManager::reloadUnionSheet>,
     destroyIfCreated<UnionSheetManager>},
    {createAndRead<SystemOpenSheetManager, &SystemOpenSheetManager::reloadSystemOpenSheet>,
     destroyIfCreated<SystemOpenSheetManager>},
    {createAndRead<GlobalValueSheetManager, &GlobalValueSheetManager::reloadSheet>,
     destroyIfCreated<GlobalValueSheetManager>},
};

}  // namespace

void loadAllConfigSheets() {
    for (const auto& step : kLoadSteps) step.load();
    // Comes after the last step, once every reader has run. Loading a single step through
    // loadConfigSheetStep does not release the buffer.
    BaseConfigManager::releaseReadBuffer();
}

void destroyAllConfigSheets() {
    // With only steps 0 and 3 loaded, this destroys the path manager, then the ground manager, and
    // passes over the rest.
    for (auto it = std::rbegin(kLoadSteps); it != std::rend(kLoadSteps); ++it) it->destroy();
}

size_t configSheetStepCount() {
    return std::size(kLoadSteps);
}

void loadConfigSheetStep(size_t index) {
    // An index equal to the count already fails: the list has nineteen entries, so 18 is the last
    // valid one. A negative number passed in becomes a huge size_t and fails too.
    HARBOR_ASSERT(index < std::size(kLoadSteps), "no table load step " + std::to_string(index));
    kLoadSteps[index].load();
}

void destroyConfigSheetStep(size_t index) {
    HARBOR_ASSERT(index < std::size(kLoadSteps), "no table load step " + std::to_string(index));
    kLoadSteps[index].destroy();
}

}  // namespace harbor
