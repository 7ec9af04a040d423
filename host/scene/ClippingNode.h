#pragma once
#include "host/scene/Node.h"

namespace host {

// Shows its children only where the stencil's pixels have an alpha above the threshold (or, when
// inverted, where they do not). The stencil is a shape, not a child: it is not in the tree, takes
// no node events and runs no actions; it lies in the clipping node's own space.
class ClippingNode : public Node {
  public:
    static std::shared_ptr<ClippingNode> create(std::shared_ptr<Node> stencil = nullptr);
    ClippingNode() = default;
    ClippingNode(const ClippingNode& other, const CloneKey&) : ClippingNode(other) {
        if (stencil_) stencil_ = stencil_->clone();
    }

    const char* kind() const override { return "ClippingNode"; }

    Node* getStencil() const { return stencil_.get(); }
    void setStencil(std::shared_ptr<Node> stencil) { stencil_ = std::move(stencil); }
    // 0 to 1; 1 (the default) clips to the stencil's whole rectangle.
    double getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(double threshold) { alphaThreshold_ = threshold; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }

  protected:
    ClippingNode(const ClippingNode&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<ClippingNode>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    std::shared_ptr<Node> stencil_;
    double alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace host
