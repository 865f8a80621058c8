// The autoplay's eyes, clock and finger, shared by every procedure's autoplay.
#include "play/autoplay_player.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/headless/driver.h"

namespace headless {

using engine::Vec2;

std::function<void(const std::string& stage)> screenshotEachStage(Driver& driver,
                                                                  const std::string& folder) {
    std::error_code ignored;
    // A failure here is not reported at once; it shows when a picture cannot be written.
    std::filesystem::create_directories(folder, ignored);
    // The driver is held by reference and must outlive the observer, while the folder is copied.
    // The count lives inside the lambda, so numbering runs on from call to call.
    return [&driver, folder, count = 0](const std::string& stage) mutable {
        std::string name = stage;
        std::replace(name.begin(), name.end(), ' ', '-');
        char number[16];
        // The count rises before it is printed: a third stage named "molar bands" is saved as
        // "03-molar-bands.png".
        std::snprintf(number, sizeof number, "%02d-", ++count);
        const auto path = std::filesystem::path(folder) / (number + name + ".png");
        if (!driver.saveScreenshot(path.string())) {
            std::fprintf(stderr, "carewynd: could not write %s\n", path.c_str());
        }
    };
}

AutoplayPlayer::AutoplayPlayer(Driver& driver, double budgetSeconds, float fingerSpeed,
                               StageObserver onStage)
    : driver_(driver),
      onStage_(std::move(onStage)),
      deadline_(driver.time() + budgetSeconds),
      fingerSpeed_(fingerSpeed) {}

const engine::Sprite* AutoplayPlayer::seen(const char* picture, Seen how) const {
    const engine::Scene* scene = driver_.runningScene();
    if (!scene) {
        return nullptr;
    }
    const auto found = spritesShowing(*scene, picture, how);
    return found.empty() ? nullptr : found.front();
}

bool AutoplayPlayer::sceneIs(const char* name) const {
    return driver_.runningScene() && driver_.runningScene()->name() == name;
}

void AutoplayPlayer::begin(const char* stage) {
    stage_ = stage;
    if (onStage_) {
        onStage_(stage_);
    }
}

// Also false once the driver has ended, so the waiting loops stop even with budget to spare.
bool AutoplayPlayer::timeLeft() const {
    return driver_.time() < deadline_ && !driver_.ended();
}

bool AutoplayPlayer::waitUntil(const std::function<bool()>& ready) {
    // The condition is tested before the clock, so one that already holds succeeds without a step,
    // even past the deadline.
    while (!ready()) {
        if (!timeLeft()) {
            return false;
        }
        driver_.stepFrames(1);
    }
    return true;
}

// Steps the whole span without looking at the deadline; callers that loop check timeLeft() between
// waits.
void AutoplayPlayer::wait(double seconds) {
    driver_.stepSeconds(seconds);
}

void AutoplayPlayer::lookAround(const TopView&) {}

void AutoplayPlayer::noteUnseen(const std::string& what) {
    unseen_.push_back(stage_ + ": " + what);
}

Vec2 AutoplayPlayer::aimAt(const engine::Sprite& sprite) {
    const engine::Scene* scene = driver_.runningScene();
    if (!scene) {
        return touchPointOn(sprite);
    }
    // A quarter of a pixel a design unit is enough to judge and aim a touch.
    const TopView view(*scene, 0.25f);
    // Comes before the sprite's own check, so whatever an override notes stands ahead of it in the
    // unseen list.
    lookAround(view);
    // A sprite with no drawn pixels is not noted, and neither is one exactly half seen; a share of
    // 0.4 is noted as "40%".
    if (view.drawnPixels(sprite) > 0 && view.shownShare(sprite) < 0.5f) {
        char share[16];
        std::snprintf(share, sizeof share, "%.0f%%", 100.0 * view.shownShare(sprite));
        const std::string picture = sprite.texture() ? sprite.texture()->name : "a sprite";
        noteUnseen(picture + " touched with " + share + " of it seen");
    }
    const auto centre = view.shownCentre(sprite);
    return centre ? onScreen(*centre) : touchPointOn(sprite);
}

// The sprite must not be null; results of seen() need checking first, as tapUntil() does with its
// target.
void AutoplayPlayer::tap(const engine::Sprite* sprite) {
    driver_.tap(aimAt(*sprite));
}

bool AutoplayPlayer::tapUntil(const std::function<const engine::Sprite*()>& target,
                              const std::function<bool()>& done) {
    while (!done()) {
        if (!timeLeft()) {
            return false;
        }
        // The target is looked up afresh each round because the scene may have changed during the
        // wait. Finding none is no failure: the round just passes a second.
        if (const engine::Sprite* sprite = target()) {
            tap(sprite);
        }
        wait(1.0);
    }
    return true;
}

void AutoplayPlayer::press(const engine::Sprite* sprite) {
    // Remembered so that release() lifts the finger where it last was, after any moves.
    finger_ = aimAt(*sprite);
    driver_.down(finger_);
}

void AutoplayPlayer::press(Vec2 p) {
    finger_ = onScreen(p);
    driver_.down(finger_);
}

void AutoplayPlayer::release() {
    driver_.up(finger_);
}

// Goes to p in one jump, neither limited by the finger speed nor pulled onto the screen as press()
// does with a point.
void AutoplayPlayer::moveFinger(Vec2 p) {
    finger_ = p;
    driver_.move(finger_);
}

}  // namespace headless
