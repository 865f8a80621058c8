// The bar progress display: a sprite that shows only the share of its picture given by
// its percentage, from the midpoint in the direction of the change rate.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/sprite.h"

namespace engine {

class ProgressBar : public Sprite {
  public:
    // Starts at 0 percent, growing from the left edge to the right.
    static std::shared_ptr<ProgressBar> create(const std::string& file);

    // Where the bar grows from, as fractions of the picture (0..1 each); default (0, 0).
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    // Which axes the percentage shortens (0..1 each): (1, 0) horizontal, the default;
    // (0, 1) vertical.
    Vec2 barChangeRate() const { return changeRate_; }
    void setBarChangeRate(Vec2 rate) { changeRate_ = rate; }
    // 0..100; values outside are clamped.
    float percentage() const { return percentage_; }
    void setPercentage(float percent);

    // The shown part of the picture (texels, origin bottom-left).
    Rect shownPart() const;

    void draw(RenderContext& context, const Affine& nodeToTarget) override;

  private:
    Vec2 midpoint_{0, 0};
    Vec2 changeRate_{1, 0};
    float percentage_ = 0;
};

}  // namespace engine
