/*
 * Holds the percentage in range and turns it into the part of the picture to show.
 */
#include "host/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace host {

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& name, TextureResType type, double percent) {
    auto bar = std::make_shared<LoadingBar>();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::setPercent(double percent) {
    // NaN is tested first because std::clamp would pass it through, its comparisons all being
    // false.
    percent_ = std::isnan(percent) ? 0 : std::clamp(percent, 0.0, 100.0);
}

Rect LoadingBar::getShownRect() const {
    const Size& s = getContentSize();
    double w = s.width * percent_ / 100;
    // A bar 200 wide at 25 percent shows 50 points, starting at x = 0 from the left or x = 150
    // from the right.
    return {direction_ == Direction::Left ? 0 : s.width - w, 0, w, s.height};
}

void LoadingBar::dumpFields(nlohmann::ordered_json& out) const {
    PictureWidget::dumpFields(out);
    out["percent"] = percent_;
    if (direction_ == Direction::Right) out["direction"] = "right";
}

}  // namespace host
