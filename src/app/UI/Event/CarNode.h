#pragma once
#include <memory>

#include "app/ConfigSheet/PathSheet.h"
#include "app/SheetManager/SheetStore.h"
#include "app/UI/BaseComponent/ScrollViewButtonParent.h"
#include "host/scene/Node.h"

namespace host {
class Sprite;
}

namespace harbor {

class ScrollViewButton;

// The car of a street event: drives laps of its path with a red dot over it until the event is
// answered, opens the event's dialog when tapped, and leaves the map at the end of that lap.
class CarNode : public host::Node, public ScrollViewButtonParent {
  public:
    static std::shared_ptr<CarNode> create() { return std::make_shared<CarNode>(); }

    void setupUI(host::Node* container);
    void startGoing();
    void carUpdate(double dt);
    void setGoData();
    void refreshCarDirection();
    void goNextPoint();

    int _eventHappenId = 0;
    int _eventDialogId = 0;
    int _pathId = 0;
    double _speed = 80;
    int _pointId = 0;
    const SheetMap<PathSheet>* _pointsSheetsArray = nullptr;
    host::Vec2 _currentPt;
    host::Vec2 _targetPt;
    double _diffX = 0;
    double _diffY = 0;
    double _distance = 0;
    double _stepX = 0;
    double _stepY = 0;
    int _currentDegree = 0;
    host::Node* _csbParentNode = nullptr;
    std::shared_ptr<host::Node> _carCsb;
    host::Node* _remindParentNode = nullptr;
    host::Sprite* _remindSprite = nullptr;
    ScrollViewButton* _innerButton = nullptr;
    bool _isWillPlaySound = true;

  protected:
    void onNodeEnter() override;
    void onNodeExit() override;

  private:
    void onTapped();
    void playEventSound();
    host::Vec2 pointAt(int pointId) const;
    int _updateId = -1;
};

}  // namespace harbor
