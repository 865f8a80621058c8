// A child's play of the braces procedure: it looks for the pictures on the screen, listens a
// moment when a tool arrives, and drags, rubs and drops with one finger at a brisk, steady
// speed, going to the marks that shine.
#include "procedures/braces/braces_autoplay.h"

#include <limits>
#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "platform/headless/screen_reader.h"
#include "procedures/braces/braces_tables.h"

namespace carewynd::braces {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
// The middle of the open mouth, where the rinsing, drying and polishing tips are swept.
constexpr Rect kMouth{{220, 420}, {330, 220}};
constexpr const char* kContinue = "startingDoctor_Continue.png";
constexpr const char* kMarker = "teeth-indication.png";

class Player {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : driver_(driver), onStage_(onStage), deadline_(driver.time() + kBudgetSeconds) {}

    AutoplayResult play() {
        const bool finished = title() && selection() && introduction() && polishing() &&
                              molarBands() && rinsing() && suction() && drying() && bonding() &&
                              brackets() && curing() && archwires() && ligatures() && recovery() &&
                              wellDone();
        return finished ? AutoplayResult{true, ""} : AutoplayResult{false, stage_};
    }

  private:
    // ---- looking (a sprite counts when it is shown, drawn and not fully transparent) -----
    std::vector<const engine::Sprite*> allSeen(const char* picture) const {
        std::vector<const engine::Sprite*> shown;
        if (const engine::Scene* scene = driver_.runningScene()) {
            for (const engine::Sprite* s : headless::spritesShowing(*scene, picture)) {
                if (s->opacity() > 0) {
                    shown.push_back(s);
                }
            }
        }
        return shown;
    }
    const engine::Sprite* seen(const char* picture) const {
        const auto found = allSeen(picture);
        return found.empty() ? nullptr : found.front();
    }
    // The one nearest to p, or null.
    const engine::Sprite* nearest(const char* picture, Vec2 p) const {
        const engine::Sprite* best = nullptr;
        float distance = std::numeric_limits<float>::max();
        for (const engine::Sprite* s : allSeen(picture)) {
            const float d = (headless::drawnBox(*s).center() - p).length();
            if (d < distance) {
                distance = d;
                best = s;
            }
        }
        return best;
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
    // Small circles of the tip around p for a number of moves.
    void rubAt(Vec2 p, Vec2 tip, int moves, const std::function<bool()>& done) {
        static constexpr Vec2 kWiggle[4] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}};
        for (int k = 0; k < moves && !done() && timeLeft(); ++k) {
            finger_ = headless::onScreen(p - tip + kWiggle[k % 4]);
            driver_.move(finger_);
        }
    }
    // Sweeps the tool's tip row by row over the area, back and forth, until done() holds.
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
    // Waits for the continue button and taps it until it goes (a tap while the scene still
    // listens to nothing is lost).
    bool tapContinue() {
        while (timeLeft()) {
            if (!waitUntil([&] { return seen(kContinue) != nullptr; })) {
                return false;
            }
            wait(1.0);
            if (const engine::Sprite* button = seen(kContinue)) {
                tap(button);
            }
            wait(0.2);
            if (!seen(kContinue)) {
                return true;
            }
        }
        return false;
    }
    // Picks up a tool where it is, after the child has listened for a moment.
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
    bool gone(const char* picture) const { return seen(picture) == nullptr; }
    // A finished tool flies off to the left.
    static bool leftScreen(const engine::Sprite* tool) {
        return !headless::drawnBox(*tool).intersectsRect({{0, 0}, {768, 1024}});
    }

    // ---- menus ---------------------------------------------------------------------------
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
        if (!waitUntil([&] { return seen("Level_1.png") != nullptr; })) {
            return false;
        }
        wait(1.0);
        tap(seen("Level_1.png"));
        return waitUntil([&] { return sceneIs(scene_names::kIntroduction); });
    }

    bool introduction() {
        begin("introduction");
        wait(2.0);
        if (const engine::Sprite* button = seen(kContinue)) {
            tap(button);
        }
        return waitUntil([&] { return sceneIs(scene_names::kBraces1); });
    }

    // ---- polishing -----------------------------------------------------------------------
    bool polishing() {
        begin("polishing");
        if (!tapContinue() || !pickArrived("DV_MainTool_1.png", 1.5)) {
            return false;
        }
        // Rubbed until the polisher leaves by itself; a lost grip is picked up again.
        const auto clean = [&] {
            return sceneIs(scene_names::kBraces2) || gone("DV_Teeth_dirt.png");
        };
        while (!clean() && timeLeft()) {
            sweep(kPolisherTip, kMouth, 60, clean);
        }
        release();
        return waitUntil([&] { return sceneIs(scene_names::kBraces2); });
    }

    // ---- the fitting scene ---------------------------------------------------------------
    bool molarBands() {
        begin("molar bands");
        if (!tapContinue()) {
            return false;
        }
        for (int band = 0; band < 2; ++band) {
            if (!pickArrived("DV_MainTool_2.png", band == 0 ? 1.0 : 0.5)) {
                return false;
            }
            const engine::Sprite* mark = nearest(kMarker, finger_);
            if (!mark) {
                return false;
            }
            const Vec2 at = headless::drawnBox(*mark).center();
            glideTo(at - kGrips[kMolarBand].tip, [&] { return !mark->isVisible(); });
            release();
            wait(1.5);
        }
        return waitUntil([&] { return seen("DV_Teeth3.png") != nullptr; });
    }

    bool rinsing() {
        begin("rinsing");
        if (!tapContinue() || !pickArrived("DV_MainTool_3.png", 1.0)) {
            return false;
        }
        const engine::Sprite* tool = seen("DV_DentalWater2.png");
        const auto done = [&] { return !tool || leftScreen(tool); };
        sweep(kGrips[kWaterPick].tip, kMouth, 60, done);
        release();
        return done();
    }

    bool suction() {
        begin("suction");
        if (!pickArrived("DV_MainTool_4.png", 1.0)) {
            return false;
        }
        const engine::Sprite* mark = nearest(kMarker, {386, 256});
        if (!mark) {
            return false;
        }
        const Vec2 at = headless::drawnBox(*mark).center();
        glideTo(at - kGrips[kSuction].tip, [&] { return !mark->isVisible(); });
        release();
        return waitUntil([&] { return gone("Water_suction.png"); });
    }

    bool drying() {
        begin("drying");
        if (!tapContinue() || !pickArrived("DV_MainTool_5.png", 1.0)) {
            return false;
        }
        const engine::Sprite* tool = nearest("DV_MainTool_5.png", finger_);
        const auto done = [&] { return !tool || leftScreen(tool); };
        sweep(kGrips[kAirSyringe].tip, kMouth, 60, done);
        release();
        return done();
    }

    // Picks the tool (its slot picture or its held picture) and visits the shining marks
    // with the tip, rubbing each for `moves`; again until the tool has left the screen.
    bool visitMarks(const char* slotPicture, const char* heldPicture, Vec2 tip, int moves,
                    bool onePerPick) {
        const auto tool = [&] {
            const engine::Sprite* held = seen(heldPicture);
            return held ? held : seen(slotPicture);
        };
        if (!waitUntil([&] { return tool() != nullptr; })) {
            return false;
        }
        wait(1.0);
        while (const engine::Sprite* t = tool()) {
            if (!timeLeft()) {
                return false;
            }
            if (t->opacity() <= 252) {
                wait(0.5);  // finished: it is leaving
                continue;
            }
            press(t);
            std::vector<Vec2> marks;
            for (const engine::Sprite* m : allSeen(kMarker)) {
                marks.push_back(headless::drawnBox(*m).center());
            }
            const auto placed = [&] { return onePerPick && !t->isVisible(); };
            for (const Vec2& mark : marks) {
                if (!glideTo(mark - tip, placed)) {
                    break;
                }
                rubAt(mark, tip, moves, placed);
                if (onePerPick) {
                    break;
                }
            }
            release();
            wait(onePerPick ? 1.6 : 0.3);
        }
        return true;
    }

    bool bonding() {
        begin("bonding agent");
        return tapContinue() && visitMarks("DV_MainTool_6.png", "bondigagentapply-tool.png",
                                           kGrips[kBonding].tip, 20, false);
    }

    bool brackets() {
        begin("brackets");
        return tapContinue() &&
               visitMarks("DV_MainTool_7.png", "DV_Brackets.png", kGrips[kBracket].tip, 2, true);
    }

    bool curing() {
        begin("curing light");
        return tapContinue() && visitMarks("DV_MainTool_8.png", "DV_Curing_1.png",
                                           kGrips[kCuringLight].tip, 2, false);
    }

    bool archwires() {
        begin("archwires");
        if (!tapContinue()) {
            return false;
        }
        static constexpr const char* kHeld[2] = {"archwire_1_1.png", "archwire_2_2.png"};
        for (int wire = 0; wire < 2; ++wire) {
            if (!pickArrived("DV_MainTool_9.png", 1.0)) {
                return false;
            }
            const engine::Sprite* mark = seen(kMarker);
            if (!mark) {
                return false;
            }
            const Vec2 at = headless::drawnBox(*mark).center();
            glideTo(at - kGrips[kArchwire].tip, [&] { return !mark->isVisible(); });
            release();
            if (!waitUntil([&] { return gone(kHeld[wire]); })) {
                return false;
            }
        }
        return true;
    }

    bool ligatures() {
        begin("ligatures");
        // The first tap only announces the ligatures; the second brings them.
        if (!tapContinue() || !tapContinue()) {
            return false;
        }
        const Vec2 slot = kSlotPositions[kLigature];
        const auto tool = [&]() -> const engine::Sprite* {
            const engine::Sprite* s = nearest("DV_Elastic.png", slot);
            return s && (headless::drawnBox(*s).center() - slot).length() < 60 && s->opacity() > 252
                       ? s
                       : nullptr;
        };
        while (!seen("DV_recovrybg.png")) {
            if (!waitUntil([&] { return tool() != nullptr || seen("DV_recovrybg.png"); })) {
                return false;
            }
            if (seen("DV_recovrybg.png")) {
                break;
            }
            wait(0.5);
            press(tool());
            const engine::Sprite* mark = nearest(kMarker, finger_);
            if (mark) {
                glideTo(headless::drawnBox(*mark).center() - kGrips[kLigature].tip,
                        [] { return false; });
            }
            release();
            wait(1.2);
        }
        return true;
    }

    bool recovery() {
        begin("recovery");
        return tapContinue() && tapContinue();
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

AutoplayResult playBracesProcedure(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerBracesAutoplay() {
    registerAutoplay("braces",
                     [](headless::Driver& driver) { return playBracesProcedure(driver); });
}

}  // namespace carewynd::braces
