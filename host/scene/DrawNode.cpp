/*
 * Stores dots in call order and lists them in the same order in the dump.
 */
#include "host/scene/DrawNode.h"

#include <nlohmann/json.hpp>

namespace host {

void DrawNode::drawDot(const Vec2& position, double radius, const Color4B& color) {
    dots_.push_back({position, radius, color});
}

void DrawNode::dumpFields(nlohmann::ordered_json& out) const {
    // Set even without dots, so the dump of this kind always has the key.
    auto& list = out["dots"] = nlohmann::ordered_json::array();
    for (const auto& d : dots_)
        list.push_back({{"pos", {d.position.x, d.position.y}},
                        {"radius", d.radius},
                        {"color", {d.color.r, d.color.g, d.color.b, d.color.a}}});
}

}  // namespace host
