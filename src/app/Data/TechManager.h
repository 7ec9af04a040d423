#pragma once
#include <map>
#include <vector>

#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The researched techs, the one research under way with its end point on the host clock, and a
// research-finished popup still owed to the tech page. While a research runs, a one-second timer
// of the scheduler, running whether or not the game is entered, asks the server for the
// countdowns once the end point has passed.
class TechManager : public StateManagerSingleton<TechManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    // The periods whose lists exist after a reset; a tech of another period gets its list when
    // it is recorded.
    static constexpr int kFirstListedPeriod = 1;
    static constexpr int kLastListedPeriod = 20;

    ~TechManager() override;

    void reset() {}

    // Forgets every researched tech and makes empty lists for periods 1 to 20.
    void resetOverTechData();
    // Marks the tech researched and appends it to the list of its period (the tech row's
    // _timeLimit), once however often it is reported. A tech the table lacks is logged and not
    // recorded.
    void addOverTech(int techId);
    bool bStudyTechOver(int techId) const { return _myTechMap.contains(techId); }
    // The manager's own list, or nullptr for a period without one.
    const std::vector<int>* getOverTechByPeriod(int period) const;

    // Records the research and starts the timer when both are above 0, else stops it.
    void setStudyingTech(int techId, double seconds);
    int getStudyingTechId() const { return _workingTechId; }
    bool bStudyingTech() const { return _workingTechId > 0; }
    // Seconds left of the research; negative once its end has passed.
    double getTechStudyCD() const;

    int getShowOverTechId() const { return _showOverTechId; }
    void resetShowOverTechId() { _showOverTechId = 0; }
    void setShowPeriod(int period) { _showPeriod = period; }
    int getShowPeriod() const { return _showPeriod; }

    // The timer: once the end point has passed, stops itself and requests the countdowns (1006).
    // The research stays recorded until a reply or push changes it.
    void update(double delta);
    bool isTimerRunning() const { return _schedulerId != 0; }

    void onSocketEvent(const MessageEvent& event);

    // tech id -> true; walked directly by the building upgrade screen.
    std::map<int, bool> _myTechMap;
    // period -> researched techs in the order they were recorded
    std::map<int, std::vector<int>> _myTechPeriodMap;
    int _workingTechId = 0;
    double _workingTechEndTime = 0;
    int _showOverTechId = 0;
    int _showPeriod = 1;
    // The scheduler's id of the running timer; 0 while it is stopped.
    int _schedulerId = 0;

  private:
    friend class StateManagerSingleton<TechManager, SingletonAccess::CreatedOnFirstUse>;
    TechManager();

    void startTimer();
    void stopTimer();
    // 1006 (whatever "ret" says) and a successful 1027.
    void onWorkingTech(const ServerMessage& message, const char* where);
    void onStudyTechOver(const ServerMessage& message);
};

}  // namespace harbor
