// A child's play of the laser procedure: it looks for the pictures on the screen, waits a
// little after each tool arrives (the instruction is spoken first), and drags, rubs and
// taps with one finger at a brisk, steady speed.
#include "procedures/laser/laser_autoplay.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "procedures/laser/laser_tables.h"
#include "platform/headless/screen_reader.h"

namespace carewynd::laser {
namespace {

using headless::Seen;
using engine::Rect;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
// The patient's back, where the tips are swept (design units).
constexpr Rect kBack{{40, 100}, {690, 760}};

class Player {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : driver_(driver), onStage_(onStage), deadline_(driver.time() + kBudgetSeconds) {}

    AutoplayResult play() {
        const bool finished = title() && selection() && introduction() && goggles() && cream() &&
                              razor() && ointment() && explanation() && laserTargets() &&
                              iceBag() && wellDone();
        return finished ? AutoplayResult{true, ""} : AutoplayResult{false, stage_};
    }

  private:
    // ---- looking -------------------------------------------------------------------------
    const engine::Sprite* seen(const char* picture, Seen how = Seen::OnScreen) const {
        const engine::Scene* scene = driver_.runningScene();
        if (!scene) {
            return nullptr;
        }
        const auto found = headless::spritesShowing(*scene, picture, how);
        return found.empty() ? nullptr : found.front();
    }
    bool seesAny(std::initializer_list<const char*> pictures) const {
        for (const char* picture : pictures) {
            if (seen(picture)) {
                return true;
            }
        }
        return false;
    }
    bool sceneIs(const char* name) const {
        return driver_.runningScene() && driver_.runningScene()->name() == name;
    }

    // ---- time ----------------------------------------------------------------------------
    void begin(const char* stage) {
        stage_ = stage;
        if (onStage_) {
            onStage_(stage_);
        }
    }
    bool timeLeft() const { return driver_.time() < deadline_ && !driver_.ended(); }
    bool waitUntil(const std::function<bool()>& ready) {
        while (!ready()) {
            if (!timeLeft()) {
                return false;
            }
            driver_.stepFrames(1);
        }
        return true;
    }
    void wait(double seconds) { driver_.stepSeconds(seconds); }

    // ---- the finger ----------------------------------------------------------------------
    void tap(const engine::Sprite* sprite) { driver_.tap(headless::touchPointOn(*sprite)); }
    void press(const engine::Sprite* sprite) {
        finger_ = headless::touchPointOn(*sprite);
        driver_.down(finger_);
    }
    void release() { driver_.up(finger_); }
    // One move a frame towards p (pulled onto the screen); false as soon as done() holds
    // or time is up.
    bool glideTo(Vec2 p, const std::function<bool()>& done) {
        const Vec2 to = headless::onScreen(p);
        while ((to - finger_).length() > 0) {
            if (done() || !timeLeft()) {
                return false;
            }
            const Vec2 step = to - finger_;
            const float length = step.length();
            finger_ = length <= kFingerSpeed ? to : finger_ + step * (kFingerSpeed / length);
            driver_.move(finger_);
        }
        return !done();
    }
    // Sweeps the tool's tip (finger + tip) row by row over the area, back and forth, until
    // done() holds or time is up.
    void sweep(Vec2 tip, const Rect& area, float rowGap, const std::function<bool()>& done) {
        bool rightwards = true;
        while (timeLeft()) {
            for (float y = area.maxY(); y >= area.minY(); y -= rowGap) {
                const float from = rightwards ? area.minX() : area.maxX();
                const float to = rightwards ? area.maxX() : area.minX();
                if (!glideTo(Vec2{from, y} - tip, done) || !glideTo(Vec2{to, y} - tip, done)) {
                    return;
                }
                rightwards = !rightwards;
            }
        }
    }
    // Picks a tool up where it arrived, after the child has listened for a moment.
    bool pickArrived(const char* picture, double listenSeconds) {
        if (!waitUntil([&] { return seen(picture) != nullptr; })) {
            return false;
        }
        wait(listenSeconds);
        const engine::Sprite* tool = seen(picture);
        if (!tool) {
            return false;
        }
        press(tool);
        return true;
    }

    // ---- the stages ----------------------------------------------------------------------
    bool title() {
        begin("title");
        if (!waitUntil([&] { return sceneIs(scene_names::kTitle) && seen("MS_play.png"); })) {
            return false;
        }
        wait(1.5);  // the button slides in
        tap(seen("MS_play.png"));
        return waitUntil([&] { return sceneIs(scene_names::kSelection); });
    }

    bool selection() {
        begin("selection");
        if (!waitUntil([&] { return seen("Level_4.png") != nullptr; })) {
            return false;
        }
        wait(1.0);
        tap(seen("Level_4.png"));
        return waitUntil([&] { return sceneIs(scene_names::kLaser); });
    }

    bool introduction() {
        begin("introduction");
        wait(2.0);
        if (const engine::Sprite* button = seen("startingDoctor_Continue.png")) {
            tap(button);
        }
        return waitUntil([&] { return seen("startingDoctor_Continue.png") == nullptr; });
    }

    bool goggles() {
        begin("goggles");
        if (!pickArrived("LV_MainTools_1.png", 2.5)) {
            return false;
        }
        // The eyes, where the patient's blink is drawn.
        const engine::Sprite* eyes = seen("LV_Charecter_eyeblinklaser.png", Seen::Placed);
        if (eyes) {
            glideTo(headless::drawnBox(*eyes).center(), [] { return false; });
        }
        release();
        return waitUntil([&] { return seen("LV_back-character.png") != nullptr; });
    }

    bool cream() {
        begin("shaving cream");
        if (!pickArrived("LV_MainTools_2.png", 2.0)) {
            return false;
        }
        // Shaken in small circles until the meter's five bars show.
        const auto shaken = [&] {
            return headless::spritesShowing(*driver_.runningScene(), "Shaving_meter.png").size() ==
                   5;
        };
        const Vec2 centre{384, 480};
        for (int k = 0; !shaken(); ++k) {
            const float angle = static_cast<float>(k) * 0.5f;
            if (!glideTo(centre + Vec2{std::cos(angle), std::sin(angle)} * 60, shaken) &&
                !timeLeft()) {
                return false;
            }
        }
        sweep(kCreamTip, kBack, 100, [&] { return seen("SavingToolUse.png") == nullptr; });
        release();
        return seen("SavingToolUse.png") == nullptr;
    }

    bool razor() {
        begin("razor");
        if (!pickArrived("LV_MainTools_3.png", 1.0)) {
            return false;
        }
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
        for (const engine::Sprite* hair :
             headless::spritesShowing(*driver_.runningScene(), "Laser_hair.png")) {
            tap(hair);
            wait(3.0);  // the beam closes every input for 2.5 s
        }
        return waitUntil([&] { return seen("Laser_bg.png") == nullptr; });
    }

    bool laserTargets() {
        begin("laser");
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
            if (!timeLeft()) {
                return false;
            }
            press(tool);
            const engine::Sprite* nearest = nullptr;
            float best = std::numeric_limits<float>::max();
            for (const engine::Sprite* ring :
                 headless::spritesShowing(*driver_.runningScene(), "Red-Round-Indication.png")) {
                const float distance = (headless::drawnBox(*ring).center() - finger_).length();
                if (distance < best) {
                    best = distance;
                    nearest = ring;
                }
            }
            if (nearest) {
                glideTo(headless::drawnBox(*nearest).center() - kLaserTip, [] { return false; });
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
        return waitUntil([&] { return sceneIs(scene_names::kWellDone); });
    }

    headless::Driver& driver_;
    const StageObserver& onStage_;
    double deadline_;
    std::string stage_;
    Vec2 finger_;
};

}  // namespace

AutoplayResult playLaserProcedure(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerLaserAutoplay() {
    registerAutoplay("laser", [](headless::Driver& driver) { return playLaserProcedure(driver); });
}

}  // namespace carewynd::laser
