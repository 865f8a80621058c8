// A child's play of the laser procedure: it looks for the pictures on the screen, waits a
// little after each tool arrives (the instruction is spoken first), and drags, rubs and
// taps with one finger at a brisk, steady speed.
#include "procedures/laser/laser_autoplay.h"

#include <cmath>
#include <limits>

#include "app/game_scene_reach.h"
#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "platform/headless/screen_reader.h"
#include "procedures/laser/laser_tables.h"
#include "ui/game_player.h"

namespace carewynd::laser {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
// The patient's back, where the tips are swept (design units).
constexpr Rect kBack{{40, 100}, {690, 760}};

// Each stage below waits for a picture to prove that the previous step has taken effect, acts with
// the finger, then reports whether its own closing sign showed. Sprites are looked up again by
// picture name after a wait, not kept across it.
class Player : public GamePlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : GamePlayer(driver, kBudgetSeconds, kFingerSpeed, onStage) {}

    AutoplayResult play() {
        // The && chain runs the stages in the scene's fixed tool order and stops at the first that
        // returns false, so no later stage starts on a screen it does not expect.
        const bool finished = playMenus("Level_4.png", scene_names::kLaser) && introduction() &&
                              goggles() && cream() && razor() && ointment() && explanation() &&
                              laserTargets() && iceBag() && wellDone();
        return result(finished);
    }

  private:
    // Picks a tool up where it arrived, after the child has listened for a moment.
    bool pickArrived(const char* picture, double listenSeconds) {
        if (!waitUntil([&] { return seen(picture) != nullptr; })) {
            return false;
        }
        wait(listenSeconds);
        // Looked up afresh because the screen goes on changing during the wait and the picture may
        // have gone.
        const engine::Sprite* tool = seen(picture);
        if (!tool) {
            return false;
        }
        press(tool);
        return true;
    }

    // ---- the stages ----------------------------------------------------------------------
    bool introduction() {
        begin("introduction");
        wait(2.0);
        if (const engine::Sprite* button = seen("startingDoctor_Continue.png")) {
            tap(button);
        }
        // Also holds at once when no button was found above, so a missing button does not fail the
        // stage.
        return waitUntil([&] { return seen("startingDoctor_Continue.png") == nullptr; });
    }

    bool goggles() {
        begin("goggles");
        if (!pickArrived("LV_MainTools_1.png", 2.5)) {
            return false;
        }
        // The eyes, where the patient's blink is drawn.
        const engine::Sprite* eyes = seen("LV_Charecter_eyeblinklaser.png", headless::Seen::Placed);
        if (eyes) {
            glideTo(headless::drawnBox(*eyes).center(), [] { return false; });
        }
        release();
        // The scene shows the back 3 s after the goggles settle on the eyes, so seeing it confirms
        // that they landed.
        return waitUntil([&] { return seen("LV_back-character.png") != nullptr; });
    }

    bool cream() {
        begin("shaving cream");
        if (!pickArrived("LV_MainTools_2.png", 2.0)) {
            return false;
        }
        // Shaken in small circles until the meter's five bars show.
        const auto shaken = [&] {
            return headless::spritesShowing(*driver().runningScene(), "Shaving_meter.png").size() ==
                   5;
        };
        const Vec2 centre{384, 480};
        // The scene counts at most one shake per 2.3 s of movement, so five bars take at least
        // four pauses, 9.2 s, and the circling has to go on that long. Steps of 0.5 radian at
        // radius 60 are about 30 units apart, some three frames at finger speed 10.
        for (int k = 0; !shaken(); ++k) {
            const float angle = static_cast<float>(k) * 0.5f;
            if (!glideTo(centre + Vec2{std::cos(angle), std::sin(angle)} * 60, shaken) &&
                !timeLeft()) {
                return false;
            }
        }
        // The bottle leaves the screen once all ten checkpoints are touched, which ends the sweep.
        sweep(kCreamTip, kBack, 100, [&] { return seen("SavingToolUse.png") == nullptr; });
        release();
        return seen("SavingToolUse.png") == nullptr;
    }

    bool razor() {
        begin("razor");
        if (!pickArrived("LV_MainTools_3.png", 1.0)) {
            return false;
        }
        // The held razor may show under either picture, so the step is over only when neither is
        // seen.
        const auto gone = [&] { return !seesAny({"razorUse.png", "razor-with-form.png"}); };
        sweep(kRazorTip, kBack, 80, gone);
        release();
        return gone();
    }

    bool ointment() {
        begin("ointment");
        if (!pickArrived("LV_MainTools_4.png", 1.0)) {
            return false;
        }
        const auto gone = [&] { return seen("anesthicUse.png") == nullptr; };
        // Reaches further left than kBack because foam dots lie beyond it. With the tip 130 left
        // of the finger, tip x from -80 to 640 means finger x from about 50 to 770.
        sweep(kOintmentTip, Rect{{-80, 20}, {720, 840}}, 80, gone);
        release();
        return gone();
    }

    bool explanation() {
        begin("laser overlay");
        if (!waitUntil([&] { return seen("Laser_bg.png") != nullptr; })) {
            return false;
        }
        wait(3.0);
        if (const engine::Sprite* button = seen("startingDoctor_Continue.png")) {
            tap(button);
        }
        if (!waitUntil([&] { return seen("Red-Round-Indication.png") != nullptr; })) {
            return false;
        }
        // The hairs are collected once, before the first tap, so this pass taps those showing at
        // that moment.
        for (const engine::Sprite* hair :
             headless::spritesShowing(*driver().runningScene(), "Laser_hair.png")) {
            tap(hair);
            wait(3.0);  // the beam closes every input for 2.5 s
        }
        return waitUntil([&] { return seen("Laser_bg.png") == nullptr; });
    }

    bool laserTargets() {
        begin("laser");
        // The held picture is tried first, then the icon in the slot; null means the laser has
        // left, which ends the loop below.
        const auto laserTool = [&] {
            const engine::Sprite* tool = seen("laserUse.png");
            return tool ? tool : seen("LV_MainTools_5.png");
        };
        if (!waitUntil([&] { return laserTool() != nullptr; })) {
            return false;
        }
        wait(1.0);
        // One shot per pick-up: pick, aim the tip at the nearest ring, let go.
        while (const engine::Sprite* tool = laserTool()) {
            // Without this check, shots that hit nothing would repeat for as long as the laser
            // stays.
            if (!timeLeft()) {
                return false;
            }
            press(tool);
            const engine::Sprite* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const engine::Sprite* ring :
                 headless::spritesShowing(*driver().runningScene(), "Red-Round-Indication.png")) {
                // Measured from the finger, not the laser's tip. On equal distances the ring
                // listed first is kept.
                const float distance = (headless::drawnBox(*ring).center() - finger()).length();
                if (distance < best) {
                    best = distance;
                    nearest = ring;
                }
            }
            if (nearest) {
                // Converts the ring's centre into the finger position that puts the tip there.
                // With no ring showing, the laser is just let go and picked up again.
                glideTo(fingerForTip(headless::drawnBox(*nearest).center(), kLaserTip),
                        [] { return false; });
            }
            release();
            wait(0.7);  // a shot closes every input for 0.6 s
        }
        return true;
    }

    bool iceBag() {
        begin("ice bag");
        if (!pickArrived("LV_MainTools_6.png", 1.5)) {
            return false;
        }
        const auto gone = [&] { return seen("ice-beg.png") == nullptr; };
        sweep(kIceBagTip, kBack, 120, gone);
        release();
        return gone();
    }

    bool wellDone() {
        begin("well-done");
        // Success is the change of scene itself, not a picture.
        return waitUntil([&] { return sceneIs(scene_names::kWellDone); });
    }
};

}  // namespace

AutoplayResult playLaserProcedure(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerLaserAutoplay() {
    // The by-sight player registers under the same name, "laser", but through
    // registerBySightPlayer.
    registerAutoplay("laser", playLaserProcedure);
}

}  // namespace carewynd::laser
