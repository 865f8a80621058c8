// Frame animation: a sprite shows a list of pictures in turn, looked up by file name.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

// A tween whose progress is turned back into seconds to pick a picture; the sprite is touched only
// when the picked index changes.
class FrameAnimation final : public Cloneable<FrameAnimation, Tween> {
  public:
    FrameAnimation(std::vector<std::string> frames, float secondsPerFrame, bool restore)
        : Cloneable(static_cast<double>(secondsPerFrame) * static_cast<double>(frames.size())),
          frames_(std::move(frames)),
          secondsPerFrame_(secondsPerFrame),
          restore_(restore) {}

    void begin() override {
        // On a node that is not a sprite this is null: update() then does nothing, but the action
        // still lasts its full duration.
        sprite_ = dynamic_cast<Sprite*>(target());
        if (sprite_) {
            original_ = sprite_->texture();
        }
        // No index equals kNone, so the first update after a start sets its picture even if the
        // last run ended on the same one.
        shown_ = kNone;
    }

    void update(float progress) override {
        if (!sprite_ || frames_.empty()) {
            return;
        }
        // Restoring takes precedence over showing the last picture at the end.
        if (progress >= 1 && restore_) {
            sprite_->setTexture(original_);
            shown_ = kNone;
            return;
        }
        const std::size_t frame = frameAt(progress * duration());
        if (frame != shown_) {
            shown_ = frame;
            sprite_->setTexture(frames_[frame]);
        }
    }

  private:
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    // A frame boundary within the time tolerance counts as reached.
    std::size_t frameAt(double seconds) const {
        // update() has already returned for an empty list, so this cannot wrap below zero.
        const std::size_t last = frames_.size() - 1;
        if (secondsPerFrame_ <= 0) {
            return last;
        }
        // With 0.25 s per picture, 0.49995 s becomes 0.50005 / 0.25, so index 2 and not 1. At the
        // end of four pictures 1 s gives index 4, which the clamp brings back to 3.
        const double index = std::floor((seconds + kActionTimeTolerance) / secondsPerFrame_);
        return index <= 0 ? 0 : std::min(last, static_cast<std::size_t>(index));
    }

    std::vector<std::string> frames_;
    double secondsPerFrame_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    TexturePtr original_;
    std::size_t shown_ = kNone;
};

}  // namespace

ActionPtr Animate::create(std::vector<std::string> frames, float secondsPerFrame,
                          bool restoreOriginalFrame) {
    return std::make_shared<FrameAnimation>(std::move(frames), secondsPerFrame,
                                            restoreOriginalFrame);
}

}  // namespace engine
