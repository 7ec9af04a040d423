#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// The announcement of a finished research: the tech's icon under a turning light, its name,
// what it raises and its description. Only its button closes it.
class TechStudyOverLayer : public baseLayer {
  public:
    static inline ResourceFilename<TechStudyOverLayer> RESOURCE_FILENAME{"TechStudyOverLayer.csb"};
    static std::shared_ptr<TechStudyOverLayer> create() { return createView<TechStudyOverLayer>(); }
    // Seconds per turn of the light.
    static constexpr double kLightTurn = 3.0;

    void onCreate() override;
    // Fills it for the finished tech; after it was presented.
    void setTechId(int techId);

    host::Sprite* _bgSpr = nullptr;
    host::Button* _closeButton = nullptr;
    host::Text* _nameText = nullptr;
    host::Sprite* _lightSpr = nullptr;
    host::Sprite* _iconSpr = nullptr;
    host::Text* _additionText = nullptr;
    host::Text* _desText = nullptr;
};

}  // namespace harbor
