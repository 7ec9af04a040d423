#pragma once

namespace harbor {

// When the main scene's notice marks show, from the player state at the moment of asking.

// Some owned adviser has better equipment waiting in the bag.
bool isAdviserNoticeDue();
// A running research is due, or with none running, a tech of this period can be started now.
bool isTechNoticeDue(int period);
// The player's union has applicants waiting.
bool isUnionNoticeDue();
// A free recruit is due.
bool isRecruitNoticeDue();

// The main-quest bar: hidden without a current quest that the table knows; its dot shows once
// the quest's progress reaches its target.
struct MainQuestBar {
    bool shown = false;
    bool noticed = false;
};
MainQuestBar mainQuestBarState();

}  // namespace harbor
