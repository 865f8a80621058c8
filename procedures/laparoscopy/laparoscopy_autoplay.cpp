// A child's play of the laparoscopy: it looks for the pictures on the screen, listens a
// little after each tool arrives, brings the tool's working end onto the red ring it is
// shown and keeps it there, and taps the continue buttons when they come.
#include "procedures/laparoscopy/laparoscopy_autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game_scene.h"
#include "app/game_scene_reach.h"
#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "platform/headless/screen_reader.h"
#include "procedures/laparoscopy/laparoscopy_tables.h"
#include "ui/game_player.h"

namespace carewynd::laparoscopy {
namespace {

using engine::Vec2;
using headless::Seen;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
constexpr const char* kRing = "Red-Round-Indication.png";
constexpr const char* kContinue = "startingDoctor_Continue.png";

class Player : public GamePlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : GamePlayer(driver, kBudgetSeconds, kFingerSpeed, onStage) {}

    AutoplayResult play() {
        const bool finished = playMenus("Level_2.png", scene_names::kLaparoscopy1) &&
                              preparation() && clipping() && closing() && stage("well-done") &&
                              waitForScene(scene_names::kWellDone);
        return result(finished);
    }

  private:
    // ---- looking -------------------------------------------------------------------------
    // Red rings a child can see (a ring at opacity 0 is not there for the eye).
    std::vector<const engine::Sprite*> rings() const { return visible(kRing); }
    // Where the finger goes so that a tool's tip, `tip` scene units from the finger, lands
    // on the screen point: the scene may be zoomed (the inflated belly).
    Vec2 fingerFor(Vec2 screenPoint, Vec2 tip) const {
        const GameScene* layer = driver().find<GameScene>();
        if (!layer) {
            return screenPoint;
        }
        const Vec2 plain = layer->convertToWorldSpace(layer->convertToNodeSpace(screenPoint) - tip);
        return fingerForTip(screenPoint, screenPoint - plain);
    }

    // ---- time ----------------------------------------------------------------------------
    bool stage(const char* name) {
        begin(name);
        return true;
    }
    bool waitForScene(const char* name) {
        return waitUntil([&] { return sceneIs(name); });
    }

    // ---- the finger ----------------------------------------------------------------------
    // Small circles around p until done() holds; false when time ran out.
    bool rubAround(Vec2 p, float radius, const std::function<bool()>& done) {
        for (int k = 0; !done(); ++k) {
            if (!timeLeft()) {
                return false;
            }
            const float angle = static_cast<float>(k) * 0.7f;
            moveFinger(headless::onScreen(p + Vec2{std::cos(angle), std::sin(angle)} * radius));
        }
        return true;
    }
    bool tapWhenShown(const char* picture, double listenSeconds) {
        if (!waitUntil([&] { return seen(picture) != nullptr; })) {
            return false;
        }
        wait(listenSeconds);
        const engine::Sprite* sprite = seen(picture);
        if (!sprite) {
            return false;
        }
        tap(sprite);
        return true;
    }
    // Picks a tool up where it arrived, after listening to its instruction. Every tool
    // changes its picture when it is taken; while touches are still closed it does not,
    // and the child tries again a moment later.
    bool pickArrived(const char* picture) {
        if (!waitUntil([&] { return seen(picture) != nullptr; })) {
            return false;
        }
        wait(1.5);
        while (const engine::Sprite* tool = seen(picture)) {
            if (!timeLeft()) {
                return false;
            }
            press(tool);
            if (!seen(picture)) {
                return true;
            }
            release();
            wait(0.5);
        }
        return false;
    }
    // The held tool's tip onto the first ring shown, held there until done(). The child
    // first listens to what the tool is for (it is said 0.5 s after the pick).
    bool tipOntoRing(Vec2 tip, const std::function<bool()>& done) {
        if (!waitUntil([&] { return !rings().empty(); })) {
            return false;
        }
        wait(1.0);
        const auto shown = rings();
        if (shown.empty()) {  // taken away while the child listened
            return false;
        }
        const Vec2 target = headless::drawnBox(*shown.front()).center();
        glideTo(fingerFor(target, tip), done);
        return rubAround(finger(), 2, done);
    }
    bool tapContinue() { return tapWhenShown(kContinue, 0.5); }

    // ---- the preparation -----------------------------------------------------------------
    bool preparation() {
        stage("anaesthesia");
        if (!tapContinue()) {
            return false;
        }
        stage("iodine");
        if (!pickArrived("LG_MainTool_1.png")) {
            return false;
        }
        // Rubbed round the navel, where the stain starts, until the applicator leaves.
        const engine::Sprite* navel = lowest("LG_markk.png");
        const auto applied = [&] { return seen("LG_Apply_tool1.png") == nullptr; };
        if (!navel) {
            return false;
        }
        glideTo(fingerFor(headless::drawnBox(*navel).center(), kIodineTip), applied);
        if (!rubAround(finger(), 8, applied)) {
            return false;
        }
        release();

        stage("scalpel");
        if (!pickArrived("LG_MainTool_2.png")) {
            return false;
        }
        const auto cut = [&] { return seen("LG_upper-skin.png") != nullptr; };
        if (!tipOntoRing(kScalpelTip, cut)) {
            return false;
        }
        release();
        wait(1.0);  // the scalpel settles in the wound
        const engine::Sprite* scalpel = seen("LG_scalpel.png");
        if (!scalpel) {
            return false;
        }
        press(scalpel);
        glideTo(finger() - Vec2{30, 0}, [] { return false; });
        release();
        if (!waitUntil([&] { return seen("LG_scalpel.png") == nullptr; })) {
            return false;
        }

        stage("first trocar");
        if (!tapContinue()) {
            return false;
        }
        stage("carbon dioxide");
        const auto noRing = [&] { return rings().empty(); };
        if (!pickArrived("LG_MainTool_3.png") || !tipOntoRing(kCo2TubeTip, noRing)) {
            return false;
        }
        release();
        stage("camera");
        if (!tapContinue() || !pickArrived("LG_MainTool_4.png") ||
            !tipOntoRing(kCameraTip, noRing)) {
            return false;
        }
        release();
        return waitForScene(scene_names::kLaparoscopy2);
    }
    const engine::Sprite* lowest(const char* picture) const {
        const engine::Sprite* best = nullptr;
        for (const engine::Sprite* s :
             headless::spritesShowing(*driver().runningScene(), picture, Seen::OnScreen)) {
            if (!best || headless::drawnBox(*s).center().y < headless::drawnBox(*best).center().y) {
                best = s;
            }
        }
        return best;
    }

    // ---- inside the belly ----------------------------------------------------------------
    bool clipping() {
        stage("clamp");
        const auto noRing = [&] { return rings().empty(); };
        if (!tapContinue() || !pickArrived("LG_MainTool_5.png") ||
            !tipOntoRing(kClampTip, noRing)) {
            return false;
        }
        release();
        stage("liver lift");
        if (!tapWhenShown(kRing, 0.5)) {
            return false;
        }
        stage("clips");
        if (!tapContinue() || !pickArrived("LG_MainTool_6.png")) {
            return false;
        }
        for (int clip = 1; clip <= kClipCount; ++clip) {
            if (clip > 1) {
                // The applier waits where it clipped; it is picked up again there.
                wait(1.0);
                const engine::Sprite* applier = seen("ForceptsMove.png");
                if (!applier) {
                    return false;
                }
                press(applier);
            }
            if (!tipOntoRing(kClipApplierTip, noRing)) {
                return false;
            }
            release();
            wait(1.5);
        }
        stage("scissors");
        if (!tapContinue() || !pickArrived("LG_MainTool_7.png") ||
            !tipOntoRing(kScissorsTip, noRing)) {
            return false;
        }
        release();
        stage("electrocautery");
        if (!tapContinue() || !pickArrived("LG_MainTool_8.png")) {
            return false;
        }
        const auto gone = [&] { return seen("electronic-device.png") == nullptr; };
        if (!waitUntil([&] { return seen("Common_Arrow.png") != nullptr; })) {
            return false;
        }
        const Vec2 arrow = headless::drawnBox(*seen("Common_Arrow.png")).center();
        glideTo(fingerFor(arrow, kCauteryTip), gone);
        if (!rubAround(finger(), 3, gone)) {
            return false;
        }
        release();
        stage("extraction");
        return waitForScene(scene_names::kLaparoscopy3);
    }

    // ---- the closing ---------------------------------------------------------------------
    bool closing() {
        stage("removal");
        if (!tapWhenShown(kRing, 1.5)) {
            return false;
        }
        stage("staples");
        if (!tapContinue() || !pickArrived("LG_MainTool_9.png")) {
            return false;
        }
        while (!rings().empty()) {
            const engine::Sprite* ring = rings().front();
            const auto stapled = [&] {
                const auto shown = rings();
                return std::find(shown.begin(), shown.end(), ring) == shown.end();
            };
            glideTo(fingerFor(headless::drawnBox(*ring).center(), kStaplerTip), stapled);
            if (!rubAround(finger(), 2, stapled)) {
                return false;
            }
        }
        release();
        stage("recovery");
        const auto roomOpen = [&] {
            const engine::Sprite* room = seen("DV_recovrybg.png");
            return room && headless::drawnBox(*room).size.width >= 760;
        };
        return waitUntil(roomOpen) && tapWhenShown(kContinue, 1.0);
    }
};

}  // namespace

AutoplayResult playLaparoscopy(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerLaparoscopyAutoplay() {
    registerAutoplay("laparoscopy", playLaparoscopy);
}

}  // namespace carewynd::laparoscopy
