// A child's play of the braces procedure: it looks for the pictures on the screen, listens a
// moment when a tool arrives, and drags, rubs and drops with one finger at a brisk, steady
// speed, going to the marks that shine.
#include "procedures/braces/braces_autoplay.h"

#include <limits>
#include <vector>

#include "app/game_scene_reach.h"
#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "platform/headless/screen_reader.h"
#include "procedures/braces/braces_tables.h"
#include "ui/game_player.h"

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

class Player : public GamePlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : GamePlayer(driver, kBudgetSeconds, kFingerSpeed, onStage) {}

    AutoplayResult play() {
        const bool finished = playMenus("Level_1.png", scene_names::kBraces1) && polishing() &&
                              molarBands() && rinsing() && suction() && drying() && bonding() &&
                              brackets() && curing() && archwires() && ligatures() && recovery() &&
                              wellDone();
        return result(finished);
    }

  private:
    // ---- looking (a sprite counts when it is shown, drawn and not fully transparent) -----
    const engine::Sprite* seen(const char* picture) const { return firstVisible(picture); }
    // The one nearest to p, or null.
    const engine::Sprite* nearest(const char* picture, Vec2 p) const {
        const engine::Sprite* best = nullptr;
        float distance = std::numeric_limits<float>::max();
        for (const engine::Sprite* s : visible(picture)) {
            const float d = (headless::drawnBox(*s).center() - p).length();
            if (d < distance) {
                distance = d;
                best = s;
            }
        }
        return best;
    }

    // ---- the finger ----------------------------------------------------------------------
    // Small circles of the tip around p for a number of moves.
    void rubAt(Vec2 p, Vec2 tip, int moves, const std::function<bool()>& done) {
        static constexpr Vec2 kWiggle[4] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}};
        for (int k = 0; k < moves && !done() && timeLeft(); ++k) {
            moveFinger(headless::onScreen(fingerForTip(p, tip) + kWiggle[k % 4]));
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
            const engine::Sprite* mark = nearest(kMarker, finger());
            if (!mark) {
                return false;
            }
            const Vec2 at = headless::drawnBox(*mark).center();
            glideTo(fingerForTip(at, kGrips[kMolarBand].tip), [&] { return !mark->isVisible(); });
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
        glideTo(fingerForTip(at, kGrips[kSuction].tip), [&] { return !mark->isVisible(); });
        release();
        return waitUntil([&] { return gone("Water_suction.png"); });
    }

    bool drying() {
        begin("drying");
        if (!tapContinue() || !pickArrived("DV_MainTool_5.png", 1.0)) {
            return false;
        }
        const engine::Sprite* tool = nearest("DV_MainTool_5.png", finger());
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
            for (const engine::Sprite* m : visible(kMarker)) {
                marks.push_back(headless::drawnBox(*m).center());
            }
            const auto placed = [&] { return onePerPick && !t->isVisible(); };
            for (const Vec2& mark : marks) {
                if (!glideTo(fingerForTip(mark, tip), placed)) {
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
            glideTo(fingerForTip(at, kGrips[kArchwire].tip), [&] { return !mark->isVisible(); });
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
            // A ligature the game keeps refusing must not loop past the budget.
            if (!timeLeft() ||
                !waitUntil([&] { return tool() != nullptr || seen("DV_recovrybg.png"); })) {
                return false;
            }
            if (seen("DV_recovrybg.png")) {
                break;
            }
            wait(0.5);
            const engine::Sprite* picked = tool();
            if (!picked) {
                continue;
            }
            press(picked);
            const engine::Sprite* mark = nearest(kMarker, finger());
            if (mark) {
                glideTo(fingerForTip(headless::drawnBox(*mark).center(), kGrips[kLigature].tip),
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
};

}  // namespace

AutoplayResult playBracesProcedure(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerBracesAutoplay() {
    registerAutoplay("braces", playBracesProcedure);
}

}  // namespace carewynd::braces
