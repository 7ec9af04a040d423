#pragma once
#include <string>
#include <vector>

#include "host/scene/Geometry.h"
#include "host/scene/Label.h"

namespace host {

// A text as it is drawn: its lines (already wrapped by TextMetrics), its font and colours, and the
// box in the node's space the lines are set in from its top.
struct TextBlock {
    std::vector<std::string> lines;
    std::string fontFile;  // empty or not found: the Chinese fallback font
    double fontSize = 12;
    double lineHeight = 0;  // 0: TextMetrics' default
    Size box;
    TextHAlignment alignment = TextHAlignment::Left;
    enum class Vertical { Top, Center, Bottom };
    Vertical vertical = Vertical::Top;  // where the lines sit in the box's height
    Color4B fill;
    Color4B outline;
    int outlineWidth = 0;  // points; 0 for none
};

}  // namespace host
