// A child's play of the eye operation: it waits for each tool to arrive in the slot and
// listens a moment, then drags the tool's working tip onto the red ring that shows, taps
// the rings that ask for a tap, and keeps tapping while the game is still busy.
#include "procedures/eye/eye_autoplay.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "platform/headless/screen_reader.h"
#include "procedures/eye/eye_tables.h"

namespace carewynd::eye {
namespace {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
constexpr const char* kRing = "Red-Round-Indication.png";

class Child {
  public:
    Child(headless::Driver& driver, const StageObserver& onStage)
        : driver_(driver), onStage_(onStage), deadline_(driver.time() + kBudgetSeconds) {}

    AutoplayResult play() {
        const bool finished = menus() && wipe() && needle() && tube() && bandage() && dropper() &&
                              speculum() && syringe() && freezingProbe() && speculumOff() &&
                              recovery() && wellDone();
        return finished ? AutoplayResult{true, ""} : AutoplayResult{false, stage_};
    }

  private:
    // ---- eyes: what a child can see (shown, on the screen, not transparent) ------------
    std::vector<const Sprite*> showing(const char* picture) const {
        std::vector<const Sprite*> seen;
        if (const engine::Scene* scene = driver_.runningScene()) {
            for (const Sprite* sprite : headless::spritesShowing(*scene, picture)) {
                if (sprite->opacity() > 0) {
                    seen.push_back(sprite);
                }
            }
        }
        return seen;
    }
    const Sprite* seen(const char* picture) const {
        const auto all = showing(picture);
        return all.empty() ? nullptr : all.front();
    }
    Vec2 centreOf(const Sprite* sprite) const { return headless::drawnBox(*sprite).center(); }
    const Sprite* nearestRing(Vec2 to) const {
        const Sprite* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Sprite* ring : showing(kRing)) {
            const float distance = (centreOf(ring) - to).length();
            if (distance < best) {
                best = distance;
                nearest = ring;
            }
        }
        return nearest;
    }
    bool sceneIs(const char* name) const {
        return driver_.runningScene() && driver_.runningScene()->name() == name;
    }

    // ---- time --------------------------------------------------------------------------
    void begin(const char* stage) {
        stage_ = stage;
        if (onStage_) {
            onStage_(stage_);
        }
    }
    bool timeLeft() const { return driver_.time() < deadline_ && !driver_.ended(); }
    bool waitFor(const std::function<bool()>& ready) {
        while (!ready()) {
            if (!timeLeft()) {
                return false;
            }
            driver_.stepFrames(1);
        }
        return true;
    }
    void listen(double seconds) { driver_.stepSeconds(seconds); }

    // ---- the finger --------------------------------------------------------------------
    // Taps the sprite until gone() holds, a second apart (the game may still be busy).
    bool tapUntil(const std::function<const Sprite*()>& target, const std::function<bool()>& gone) {
        while (!gone()) {
            if (!timeLeft()) {
                return false;
            }
            if (const Sprite* sprite = target()) {
                driver_.tap(headless::touchPointOn(*sprite));
            }
            listen(1.0);
        }
        return true;
    }
    // One move a frame towards p, pulled onto the screen.
    void glideTo(Vec2 p) {
        const Vec2 to = headless::onScreen(p);
        while ((to - finger_).length() > 0 && timeLeft()) {
            const Vec2 way = to - finger_;
            const float length = way.length();
            finger_ = length <= kFingerSpeed ? to : finger_ + way * (kFingerSpeed / length);
            driver_.move(finger_);
        }
    }
    // Waits for the tool's picture in the slot, listens, and puts the finger on it.
    bool pickUp(const char* picture, double listenSeconds) {
        const auto inSlot = [&] {
            const Sprite* tool = seen(picture);
            return tool && (tool->position() - kToolSlot).length() < 1;
        };
        if (!waitFor(inSlot)) {
            return false;
        }
        listen(listenSeconds);
        const Sprite* tool = seen(picture);
        if (!tool) {
            return false;
        }
        finger_ = headless::touchPointOn(*tool);
        driver_.down(finger_);
        return true;
    }
    void letGo() { driver_.up(finger_); }
    // Drags the held tool's tip onto the nearest ring and lets go.
    bool tipOntoRing(Vec2 tip) {
        driver_.stepFrames(1);
        const Sprite* ring = nearestRing(finger_ + tip);
        if (!ring) {
            letGo();
            return false;
        }
        glideTo(centreOf(ring) - tip);
        letGo();
        return true;
    }

    // ---- the stages --------------------------------------------------------------------
    bool menus() {
        begin("title");
        if (!waitFor([&] { return sceneIs(scene_names::kTitle) && seen("MS_play.png"); })) {
            return false;
        }
        listen(1.5);  // the button slides in
        if (!tapUntil([&] { return seen("MS_play.png"); },
                      [&] { return sceneIs(scene_names::kSelection); })) {
            return false;
        }
        begin("selection");
        if (!waitFor([&] { return seen("Level_3.png") != nullptr; })) {
            return false;
        }
        listen(1.0);
        if (!tapUntil([&] { return seen("Level_3.png"); },
                      [&] { return sceneIs(scene_names::kIntroduction); })) {
            return false;
        }
        begin("introduction");
        listen(3.0);
        return tapUntil([&] { return seen("startingDoctor_Continue.png"); },
                        [&] { return sceneIs(scene_names::kEye1); });
    }

    bool wipe() {
        begin("wipe");
        if (!pickUp("EyeButtonMain_1.png", 1.0)) {
            return false;
        }
        // Rubs along the hand's demonstration until the wipe no longer follows the finger.
        const auto held = [&] {
            const Sprite* wipe = seen("alcohole-wipe-use.png");
            return wipe && (centreOf(wipe) - (finger_ + kWipeGrip.tool)).length() < 1;
        };
        for (int k = 0; timeLeft(); ++k) {
            glideTo(Vec2{k % 2 ? 400.0f : 560.0f, 590} - kWipeGrip.tip);
            if (!held()) {
                break;
            }
        }
        letGo();
        return timeLeft();
    }

    bool needle() {
        begin("needle");
        if (!pickUp("EyeButtonMain_2.png", 1.0) || !tipOntoRing(kNeedleGrip.tip)) {
            return false;
        }
        begin("needle out");
        if (!waitFor([&] { return seen(kRing) != nullptr; })) {
            return false;
        }
        return tapUntil([&] { return seen(kRing); }, [&] { return seen(kRing) == nullptr; });
    }

    bool tube() {
        begin("iv tube");
        return pickUp("EyeButtonMain_3.png", 1.0) && tipOntoRing(kIvTubeGrip.tip);
    }

    bool bandage() {
        // The strip is stuck on the way to its ring: the bandage is held on the ring.
        for (const char* stage : {"bandage 1", "bandage 2"}) {
            begin(stage);
            if (!pickUp("EyeButtonMain_4.png", 1.0) || !tipOntoRing(kBandageGrip.tool)) {
                return false;
            }
        }
        return waitFor([&] { return sceneIs(scene_names::kEye2); });
    }

    bool dropper() {
        begin("dropper");
        if (!pickUp("EyeButtonMain_5.png", 1.0) || !tipOntoRing(kDropperGrip.tip)) {
            return false;
        }
        begin("drops");
        if (!waitFor([&] { return seen(kRing) != nullptr; })) {
            return false;
        }
        return tapUntil([&] { return seen(kRing); }, [&] { return seen(kRing) == nullptr; });
    }

    bool speculum() {
        begin("speculum");
        if (!pickUp("EyeButtonMain_6.png", 1.0) || !tipOntoRing(kSpeculumGrip.tip)) {
            return false;
        }
        begin("speculum tap");
        return tapUntil([&] { return seen(kRing); },
                        [&] { return seen("speculam-upper.png") != nullptr; });
    }

    bool syringe() {
        begin("syringe");
        if (!pickUp("EyeButtonMain_7.png", 1.0)) {
            return false;
        }
        driver_.stepFrames(1);
        const Sprite* ring = nearestRing(finger_);
        const Sprite* retina = seen("OperateEye_1.png");
        if (!ring || !retina) {
            letGo();
            return false;
        }
        // The needle's tip on the ring, the hand kept over the eye.
        const Rect eye = headless::drawnBox(*retina);
        const Vec2 aim = centreOf(ring) - kSyringeGrip.tip;
        glideTo({std::min(aim.x, eye.maxX() - 12), std::min(aim.y, eye.maxY() - 12)});
        letGo();
        begin("injection");
        if (!waitFor([&] { return seen(kRing) != nullptr; })) {
            return false;
        }
        listen(1.5);  // the doctor says what to do with it
        return tapUntil([&] { return seen(kRing); },
                        [&] { return seen("bubble-2.png") != nullptr; });
    }

    bool freezingProbe() {
        begin("freezing probe");
        if (!pickUp("EyeButtonMain_8.png", 1.0)) {
            return false;
        }
        // Small circles around the guide that bobs over the tear, until the probe leaves.
        Vec2 guide{531, 545};
        const auto held = [&] {
            const Sprite* probe = seen("FreezingProbeUsetool.png");
            return probe && (probe->position() - (finger_ + kFreezingProbeGrip.tool)).length() < 1;
        };
        driver_.stepFrames(1);
        if (const Sprite* ring = seen(kRing)) {
            guide = centreOf(ring);
        }
        for (int k = 0; timeLeft(); ++k) {
            const float angle = static_cast<float>(k) * 0.6f;
            glideTo(guide + Vec2{std::cos(angle), std::sin(angle)} * 70 - kFreezingProbeGrip.tip);
            if (k > 0 && !held()) {
                break;
            }
        }
        letGo();
        return timeLeft();
    }

    bool speculumOff() {
        begin("speculum off");
        listen(3.0);  // the tear is repaired; then the doctor asks to remove the speculum
        return tapUntil([&] { return seen("speculam-upper.png"); },
                        [&] { return seen("speculam-upper.png") == nullptr; });
    }

    bool recovery() {
        begin("recovery");
        if (!waitFor([&] { return seen("Recovery_Character.png") != nullptr; })) {
            return false;
        }
        for (int page = 1; page <= 6; ++page) {
            listen(3.5);  // the page's voice
            const Sprite* button = seen("startingDoctor_Continue.png");
            if (!button || !timeLeft()) {
                return false;
            }
            driver_.tap(headless::touchPointOn(*button));
        }
        return true;
    }

    bool wellDone() {
        begin("well-done");
        return waitFor([&] { return sceneIs(scene_names::kWellDone); });
    }

    headless::Driver& driver_;
    const StageObserver& onStage_;
    double deadline_;
    std::string stage_;
    Vec2 finger_;
};

}  // namespace

AutoplayResult playEyeProcedure(headless::Driver& driver, const StageObserver& onStage) {
    return Child(driver, onStage).play();
}

void registerEyeAutoplay() {
    registerAutoplay("eye", [](headless::Driver& driver) { return playEyeProcedure(driver); });
}

}  // namespace carewynd::eye
