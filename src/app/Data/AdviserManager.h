#pragma once
#include <map>
#include <optional>
#include <vector>

#include "app/Data/MyAdviserData.h"
#include "app/Data/StateManagerSingleton.h"

namespace harbor {

// The advisers the player owns, their levels, titles, skills, equipment and stations, and the
// end points of the free recruits. First of the state managers, so it hears each of its actions
// before every other observer.
class AdviserManager : public StateManagerSingleton<AdviserManager, SingletonAccess::CreatedOnFirstUse> {
  public:
    void reset() {}

    // Empties the owned advisers; the free-recruit end points stay.
    void resetMyAdviserData();
    // Appends the guid to the list and keeps the record. A record whose guid is not above 0 or
    // whose adviser the table lacks is logged and not kept; worn pieces the equipment table lacks
    // are logged and left off. A guid already owned gets the new record and keeps its place.
    void addAdviser(MyAdviserData record);
    // Also takes the guid out of the building the adviser was stationed in. A guid not owned
    // changes nothing.
    void removeAdviserData(int guid);

    // The manager's own list, in arrival order; the adviser list and the station picker sort it
    // in place.
    std::vector<int>& getMyAdviserGuidTab() { return _myAdviserGuidTab; }
    const MyAdviserData* getMyAdviserData(int guid) const;
    bool isMyAdviser(int guid) const { return _myAdviserMap.contains(guid); }

    // +1 to the level, title rank or skill level; a guid not owned changes nothing.
    void upgradeAdviser(int guid);
    void addAdviserTitle(int guid);
    void upgradeAdviserTitle(int guid) { addAdviserTitle(guid); }
    void upgradeAdviserSkill(int guid);

    // The owned advisers of that adviser id and title rank other than `exceptGuid`: the copies a
    // title upgrade may consume. Asserts an adviser id and a title rank above 0.
    int getBreakAdviserCount(int adviserSheetId, int titleLevel, int exceptGuid) const;
    // The first `count` of those in ascending guid, or none when there are fewer. Asserts a count
    // above 0.
    std::optional<std::vector<int>> getAdviserArray(int adviserSheetId, int titleLevel, int count,
                                                    int exceptGuid) const;

    // Host-clock seconds at which the free recruit of that type is available again; none for a
    // type the last report did not name.
    std::optional<double> getFreeRecruitEndTime(int recruitType) const;
    // Whether some free recruit is available now.
    bool CheckFreeRecruitOver() const;

    // The sum of that property over every stationed adviser, in the property's unit.
    double getAddPropertyInBuildingByProperty(int propertyId) const;
    // Whether a stationed adviser could wear a better piece from the bag: one for a type it wears
    // nothing in, or one of a higher id than the piece it wears in that type.
    bool checkHaveBetterEquipment(int guid) const;

    void onSocketEvent(const MessageEvent& event);

    std::vector<int> _myAdviserGuidTab;
    // Walked directly by the main scene, the negotiation screen and the adviser list.
    std::map<int, MyAdviserData> _myAdviserMap;
    // recruit type -> end point
    std::map<int, double> _freeRecruitMap;

  private:
    friend class StateManagerSingleton<AdviserManager, SingletonAccess::CreatedOnFirstUse>;
    AdviserManager();

    MyAdviserData* findAdviser(int guid, const char* where);
    // The owned adviser a reply names in "UNIID"; nullptr, logged, when there is none.
    MyAdviserData* namedAdviser(const ServerMessage& message, int actionId);
    void onGetAdviser(const ServerMessage& message);
    void onUpgradeTitle(const ServerMessage& message);
    void onEquipmentChange(int actionId, const ServerMessage& message);
    void onPutOnAllEquipment(const ServerMessage& message);
    void onEmployAdviser(const ServerMessage& message);
    void onDecomposeAdviser(const ServerMessage& message);
    // Replaces every free-recruit end point with now plus the seconds of `block`.
    void setFreeRecruitTimes(const MessageValue& block, const char* where);
    std::vector<int> matchingAdvisers(int adviserSheetId, int titleLevel, int exceptGuid) const;
};

}  // namespace harbor
