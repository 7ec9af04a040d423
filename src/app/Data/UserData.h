#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/ObserverRegistry.h"

namespace harbor {

class AdviserManager;
class GameItemManager;
class TechManager;
class BuildingManager;
class EventManager;
class ShopManager;
class QuestManager;
class RewardManager;
class UnionManager;
class AchievedManager;
class FriendsManager;

// A map's size in points.
struct MapSize {
    int width = 0;
    int height = 0;
    bool operator==(const MapSize&) const = default;
};

// The root of the player state. Its construction fixes the observer order of every server action
// for the run: the tables are read first, then the state managers are made in a fixed order, each
// subscribing in its own constructor, then the root subscribes its own handlers. It keeps the few
// player values that belong to no manager.
class UserData : public ObserverOwner {
  public:
    // Asserts that there is no root yet; the root is reachable once its constructor has returned.
    static UserData* create();
    // Asserts that the root exists.
    static UserData* getInstance();
    // Tears down whatever exists, in reverse of the start order: the root, the state managers, the
    // tables. A fresh create() may follow. The running app never calls it.
    static void destroyInstance();
    static bool hasInstance() { return _instance != nullptr; }

    ~UserData() override;

    // Valid once the login snapshot has set the period: asserts that it is above 0.
    int getPeriod() const;
    // Whether a login snapshot has been applied, so the main scene can be made.
    bool isLoginApplied() const { return _period > 0; }
    // The city map of the period; asserts periods 1 to 3.
    MapSize getMapSize() const;

    double getCoin() const;
    double getDiamond() const;
    double getHeart() const { return _heart; }
    void setHeart(double value) { _heart = value; }
    int getPlayerLevel() const { return _playerLevel; }
    void setPlayerLevel(int value) { _playerLevel = value; }
    bool isAccBuildingCD() const { return false; }

    // Handlers, called by the observer dispatch only.
    void onSocketShakeHand(const MessageEvent& event);
    void onSocketMergeGround(const MessageEvent& event);
    void onSocketChangeBagItem(const MessageEvent& event);
    void onSocketBuildBuilding(const MessageEvent& event);
    void onSocketBuildingFinish(const MessageEvent& event);
    void onSocketClickFetchInfo(const MessageEvent& event);
    void onSocketPeriod(const MessageEvent& event);
    void onSocketNewDayCome(const MessageEvent& event);

    int64_t _userId = 0;
    std::string _nickName;
    // Nothing sets these two, so the main scene shows 19 and 0 for the whole run.
    int _playerLevel = 19;
    double _heart = 0;
    // 0 until the login snapshot; then at least 1.
    int _period = 0;

    // Shortcuts for the root's own handlers; the managers stay singletons reached everywhere else
    // through their own getInstance.
    AdviserManager* _adviserManager = nullptr;
    GameItemManager* _gameItemManger = nullptr;
    TechManager* _techManger = nullptr;
    BuildingManager* _buildingManager = nullptr;
    EventManager* _eventManager = nullptr;
    ShopManager* _shopManger = nullptr;
    QuestManager* _questManger = nullptr;
    RewardManager* _rewardManager = nullptr;
    UnionManager* _unionManager = nullptr;
    AchievedManager* _achievedManager = nullptr;
    FriendsManager* _friendsManager = nullptr;

  private:
    UserData();

    inline static std::unique_ptr<UserData> _instance;
};

}  // namespace harbor
