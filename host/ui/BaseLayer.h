#pragma once
#include <memory>

#include "host/scene/Node.h"

namespace host {

class TouchListener;

// The base of every screen: a full-screen layer (750 x 1334, anchored at its lower-left corner).
//
// With touch enabled (the default) the layer claims and swallows every touch that reaches it,
// wherever it lands, so nothing beneath the layer reacts; its own widgets lie in front of it and
// still get their touches first. Disabled, touches pass through the layer.
class BaseLayer : public Node {
  public:
    static std::shared_ptr<BaseLayer> create();
    BaseLayer();
    ~BaseLayer() override;
    BaseLayer(const BaseLayer&) = delete;

    const char* kind() const override { return "Layer"; }

    void setEnableTouch(bool on);
    bool isEnableTouch() const;

  protected:
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    std::shared_ptr<TouchListener> listener_;
};

}  // namespace host
