// A child's play of the eye operation: it waits for each tool to arrive in the slot and
// listens a moment, then drags the tool's working tip onto the red ring that shows, taps
// the rings that ask for a tap, and keeps tapping while the game is still busy.
#include "procedures/eye/eye_autoplay.h"

#include <cmath>
#include <limits>

#include "app/game_scene_reach.h"
#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "platform/headless/screen_reader.h"
#include "procedures/eye/eye_tables.h"
#include "ui/game_player.h"

namespace carewynd::eye {
namespace {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
constexpr const char* kRing = "Red-Round-Indication.png";

class Child : public GamePlayer {
  public:
    Child(headless::Driver& driver, const StageObserver& onStage)
        : GamePlayer(driver, kBudgetSeconds, kFingerSpeed, onStage) {}

    AutoplayResult play() {
        const bool finished = playMenus("Level_3.png", scene_names::kEye1) && wipe() && needle() &&
                              tube() && bandage() && dropper() && speculum() && syringe() &&
                              freezingProbe() && speculumOff() && recovery() && wellDone();
        return result(finished);
    }

  private:
    // ---- eyes: what a child can see (shown, on the screen, not transparent) ------------
    const Sprite* seen(const char* picture) const { return firstVisible(picture); }
    Vec2 centreOf(const Sprite* sprite) const { return headless::drawnBox(*sprite).center(); }
    const Sprite* nearestRing(Vec2 to) const {
        const Sprite* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Sprite* ring : visible(kRing)) {
            const float distance = (centreOf(ring) - to).length();
            if (distance < best) {
                best = distance;
                nearest = ring;
            }
        }
        return nearest;
    }

    // ---- the finger --------------------------------------------------------------------
    using AutoplayPlayer::glideTo;
    // One move a frame towards p, pulled onto the screen, for as long as time is left.
    void glideTo(Vec2 p) {
        glideTo(p, [] { return false; });
    }
    // Waits for the tool's picture in the slot, listens, and puts the finger on it.
    bool pickUp(const char* picture, double listenSeconds) {
        const auto inSlot = [&] {
            const Sprite* tool = seen(picture);
            return tool && (tool->position() - kToolSlot).length() < 1;
        };
        if (!waitUntil(inSlot)) {
            return false;
        }
        wait(listenSeconds);
        const Sprite* tool = seen(picture);
        if (!tool) {
            return false;
        }
        press(tool);
        return true;
    }
    // Drags the held tool's tip onto the nearest ring and lets go.
    bool tipOntoRing(Vec2 tip) {
        driver().stepFrames(1);
        const Sprite* ring = nearestRing(finger() + tip);
        if (!ring) {
            release();
            return false;
        }
        glideTo(fingerForTip(centreOf(ring), tip));
        release();
        return true;
    }

    // ---- the stages --------------------------------------------------------------------
    bool wipe() {
        begin("wipe");
        if (!pickUp("EyeButtonMain_1.png", 1.0)) {
            return false;
        }
        // Rubs along the hand's demonstration until the wipe no longer follows the finger.
        const auto held = [&] {
            const Sprite* wipe = seen("alcohole-wipe-use.png");
            return wipe && (centreOf(wipe) - (finger() + kWipeGrip.tool)).length() < 1;
        };
        for (int k = 0; timeLeft(); ++k) {
            glideTo(fingerForTip({k % 2 ? 400.0f : 560.0f, 590}, kWipeGrip.tip));
            if (!held()) {
                break;
            }
        }
        release();
        return timeLeft();
    }

    bool needle() {
        begin("needle");
        if (!pickUp("EyeButtonMain_2.png", 1.0) || !tipOntoRing(kNeedleGrip.tip)) {
            return false;
        }
        begin("needle out");
        if (!waitUntil([&] { return seen(kRing) != nullptr; })) {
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
        return waitUntil([&] { return sceneIs(scene_names::kEye2); });
    }

    bool dropper() {
        begin("dropper");
        if (!pickUp("EyeButtonMain_5.png", 1.0) || !tipOntoRing(kDropperGrip.tip)) {
            return false;
        }
        begin("drops");
        if (!waitUntil([&] { return seen(kRing) != nullptr; })) {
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
        driver().stepFrames(1);
        const Sprite* ring = nearestRing(finger());
        const Sprite* retina = seen("OperateEye_1.png");
        if (!ring || !retina) {
            release();
            return false;
        }
        // The needle's tip on the ring, the hand kept over the eye.
        const Rect eye = headless::drawnBox(*retina);
        const Vec2 aim = fingerForTip(centreOf(ring), kSyringeGrip.tip);
        glideTo({std::min(aim.x, eye.maxX() - 12), std::min(aim.y, eye.maxY() - 12)});
        release();
        begin("injection");
        if (!waitUntil([&] { return seen(kRing) != nullptr; })) {
            return false;
        }
        wait(1.5);  // the doctor says what to do with it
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
            const Vec2 hold = heldTipAt(finger(), kFreezingProbeGrip.tip) - kFreezingProbeGrip.tip;
            return probe && (probe->position() - (hold + kFreezingProbeGrip.tool)).length() < 1;
        };
        driver().stepFrames(1);
        if (const Sprite* ring = seen(kRing)) {
            guide = centreOf(ring);
        }
        for (int k = 0; timeLeft(); ++k) {
            const float angle = static_cast<float>(k) * 0.6f;
            glideTo(fingerForTip(guide + Vec2{std::cos(angle), std::sin(angle)} * 70,
                                 kFreezingProbeGrip.tip));
            if (k > 0 && !held()) {
                break;
            }
        }
        release();
        return timeLeft();
    }

    bool speculumOff() {
        begin("speculum off");
        wait(3.0);  // the tear is repaired; then the doctor asks to remove the speculum
        return tapUntil([&] { return seen("speculam-upper.png"); },
                        [&] { return seen("speculam-upper.png") == nullptr; });
    }

    bool recovery() {
        begin("recovery");
        if (!waitUntil([&] { return seen("Recovery_Character.png") != nullptr; })) {
            return false;
        }
        for (int page = 1; page <= 6; ++page) {
            wait(3.5);  // the page's voice
            const Sprite* button = seen("startingDoctor_Continue.png");
            if (!button || !timeLeft()) {
                return false;
            }
            tap(button);
        }
        return true;
    }

    bool wellDone() {
        begin("well-done");
        return waitUntil([&] { return sceneIs(scene_names::kWellDone); });
    }
};

}  // namespace

AutoplayResult playEyeProcedure(headless::Driver& driver, const StageObserver& onStage) {
    return Child(driver, onStage).play();
}

void registerEyeAutoplay() {
    registerAutoplay("eye", playEyeProcedure);
}

}  // namespace carewynd::eye
