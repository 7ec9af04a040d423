#pragma once
#include <memory>
#include <string>

#include "host/ui/PictureWidget.h"

namespace host {

// A bar picture shown from one end up to a percentage of its width.
class LoadingBar : public PictureWidget {
  public:
    // The end the bar grows from.
    enum class Direction { Left, Right };

    static std::shared_ptr<LoadingBar> create(const std::string& name = "",
                                              TextureResType type = TextureResType::Local,
                                              double percent = 0);
    LoadingBar() = default;
    LoadingBar(const LoadingBar& other, const CloneKey&) : LoadingBar(other) {}

    const char* kind() const override { return "LoadingBar"; }

    // Held within 0 to 100, fractions kept; NaN reads as 0.
    void setPercent(double percent);
    double getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The part of the bar shown, in the bar's own space.
    Rect getShownRect() const;

  protected:
    LoadingBar(const LoadingBar&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<LoadingBar>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    double percent_ = 0;
    Direction direction_ = Direction::Left;
};

}  // namespace host
