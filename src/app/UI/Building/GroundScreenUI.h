#pragma once

namespace harbor {

// What a ground tap needs of the screens over one ground (the merge stage map, the build screen,
// the upgrade screen): the ground it shows, then setupUI() once it is on the main scene.
class GroundScreenUI {
  public:
    virtual ~GroundScreenUI() = default;
    virtual void setupUI() = 0;

    int _groundIdx = 0;
};

}  // namespace harbor
