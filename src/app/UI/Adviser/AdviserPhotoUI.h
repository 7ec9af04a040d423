#pragma once

namespace host {
class Sprite;
}  // namespace host

namespace harbor {

// The adviser's full portrait as the adviser detail opens it: made through the screen registry
// under "AdviserPhotoLayer", presented, then given its picture through _photoSprite, which the
// portrait binds when it is made.
class AdviserPhotoUI {
  public:
    virtual ~AdviserPhotoUI() = default;

    host::Sprite* _photoSprite = nullptr;
};

}  // namespace harbor
