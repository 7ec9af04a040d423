#pragma once
#include "host/scene/Node.h"
#include "host/scene/Sprite.h"

namespace host {

// Shows part of a sprite by a percentage: radial sweeps around the midpoint, bar grows from the
// midpoint along the axes whose change rate is 1. The sprite is drawn by the timer, not a child;
// the timer takes its size and is anchored at its centre.
class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite);
    ProgressTimer() { setAnchorPoint({0.5, 0.5}); }
    ProgressTimer(const ProgressTimer& other, const CloneKey&) : ProgressTimer(other) {
        if (sprite_) sprite_ = std::static_pointer_cast<Sprite>(sprite_->clone());
    }

    const char* kind() const override { return "ProgressTimer"; }

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(std::shared_ptr<Sprite> sprite);
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    // Kept as given within 0 to 100 (9.5 stays 9.5); outside values are clamped, NaN reads as 0.
    double getPercentage() const { return percentage_; }
    void setPercentage(double percentage);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setMidpoint(const Vec2& p) { midpoint_ = p; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool on) { reverse_ = on; }

  protected:
    ProgressTimer(const ProgressTimer&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<ProgressTimer>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    double percentage_ = 0;
    Vec2 midpoint_{0.5, 0.5};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace host
