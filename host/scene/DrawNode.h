/*
 * Holds a node's dots until clear is called; a clone takes a copy of them along.
 */
#pragma once
#include <vector>

#include "host/scene/Node.h"

namespace host {

// Primitive shapes drawn in code: dots (markers of debug builds and car origins).
class DrawNode : public Node {
  public:
    // Values as given to drawDot, which checks none of them.
    struct Dot {
        Vec2 position;
        double radius;
        Color4B color;
    };

    static std::shared_ptr<DrawNode> create() { return std::make_shared<DrawNode>(); }
    DrawNode() = default;
    // Public so that make_shared can call it from cloneNode, while the plain copy constructor
    // stays protected.
    DrawNode(const DrawNode& other, const CloneKey&) : DrawNode(other) {}

    const char* kind() const override { return "DrawNode"; }

    void drawDot(const Vec2& position, double radius, const Color4B& color);
    void clear() { dots_.clear(); }
    // A later drawDot may reallocate the list, which ends pointers into it.
    const std::vector<Dot>& getDots() const { return dots_; }

  protected:
    DrawNode(const DrawNode&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<DrawNode>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    std::vector<Dot> dots_;
};

}  // namespace host
