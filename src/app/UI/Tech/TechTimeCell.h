#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/UI/BaseComponent/NodeArray.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Sprite;
}  // namespace host

namespace harbor {

class TechCell;

// The tech tree of one period: its layout places a node per tech (a _posNode tagged with the
// tech id) and the connector sprites of each tech (_lineSpr1 bent, _lineSpr2 straight,
// _lineSpr3 second bent), whose pictures and effects follow the state of their tech. The page
// sets TIME and RESOURCE_FILENAME to the period and its layout just before create().
class TechTimeCell : public baseLayer {
  public:
    static inline ResourceFilename<TechTimeCell> RESOURCE_FILENAME{"TechTimeCell1.csb"};
    static inline int TIME = 1;
    static std::shared_ptr<TechTimeCell> create() { return createView<TechTimeCell>(); }

    void onCreate() override;
    // Redraws every node and connector of the tree.
    void refreshCell();

    int _currentPeriod = 0;
    // The period the tree shows, as TIME was at creation.
    int _time = 0;
    // The nodes, in the file order of the period's techs.
    std::vector<TechCell*> _allTechObjTab;
    // By tech id.
    NodeArray<host::Node> _posNode;
    NodeArray<host::Sprite> _lineSpr1;
    NodeArray<host::Sprite> _lineSpr2;
    NodeArray<host::Sprite> _lineSpr3;

  private:
    void refreshLines(const TechCell& cell);

    // The looping effect each connector sprite shows, if any.
    std::map<host::Sprite*, std::shared_ptr<host::Node>> _lineEffects;
};

}  // namespace harbor
