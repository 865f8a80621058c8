// The laparoscopy played by sight alone: each step is known by the tool waiting in its slot
// or lying where it was let go, and every tool is aimed by its drawn working end at what
// the screen shows: the navel's pen mark, the red rings, the bouncing arrow. A tool that
// has done its work stays on the screen (the gas tube on its trocar, the camera in its
// port, the clamp holding the liver), so the later tools are looked for first, and a tool
// is known to be in the hand when its ring comes.
#include "play/laparoscopy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/drawn_points.h"
#include "play/sight_player.h"

namespace carewynd::laparoscopy {
namespace {

using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
constexpr const char* kRing = "Red-Round-Indication.png";
constexpr const char* kContinue = "startingDoctor_Continue.png";
constexpr const char* kArrow = "Common_Arrow.png";
// A ring this near the working end of the clamp resting in place is on the clamp.
constexpr float kOnTheClamp = 80;
// A tool lying about is one to take when at least this share of it is seen.
constexpr float kWholeEnough = 0.5f;
// How long a child waits for a ring (or the arrow) to come after taking a tool, and keeps
// the end on a ring.
constexpr double kMarkerComesSeconds = 1.5;
constexpr double kHoldOnRingSeconds = 3.0;

class Player : public SightPlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : SightPlayer(driver, kBudgetSeconds, kFingerSpeed, onStage, "Level_2.png") {}

    AutoplayResult play() {
        const auto lying = [this](const char* scene, const Tool& tool) {
            return [this, scene, &tool] { return sceneIs(scene) && findToTake(tool); };
        };
        const bool finished = playToWellDone({
            {"continue", [this] { return inProcedure() && firstShown(kContinue); },
             [this] { tapButton(kContinue, 0.5); }},
            // ---- the preparation: the later tools first -------------------------------------
            {"camera", lying(scene_names::kLaparoscopy1, kCamera),
             [this] { onRing(kCamera, 1.5); }},
            {"carbon dioxide", lying(scene_names::kLaparoscopy1, kCo2Tube),
             [this] { onRing(kCo2Tube, 1.5); }},
            {"incision", [this] { return sceneIs(scene_names::kLaparoscopy1) && cutMade(); },
             [this] { strokeLeft(); }},
            {"scalpel", lying(scene_names::kLaparoscopy1, kScalpel),
             [this] { onRing(kScalpel, 1.5); }},
            {"iodine", lying(scene_names::kLaparoscopy1, kIodine), [this] { iodine(); }},
            // ---- inside the belly ---------------------------------------------------------
            {"liver lift", [this] { return sceneIs(scene_names::kLaparoscopy2) && clampInPlace(); },
             [this] { tapButton(kRing, 0.5); }},
            {"electrocautery", lying(scene_names::kLaparoscopy2, kCautery), [this] { cautery(); }},
            {"scissors", lying(scene_names::kLaparoscopy2, kScissors),
             [this] { onRing(kScissors, 1.5); }},
            {"clips", lying(scene_names::kLaparoscopy2, kClipApplier),
             [this] { onRing(kClipApplier, 1.5); }},
            {"clamp", lying(scene_names::kLaparoscopy2, kClamp), [this] { onRing(kClamp, 1.5); }},
            // ---- the closing --------------------------------------------------------------
            {"staples", lying(scene_names::kLaparoscopy3, kStapler), [this] { staples(); }},
            {"removal", [this] { return sceneIs(scene_names::kLaparoscopy3) && firstShown(kRing); },
             [this] { tapButton(kRing, 1.5); }},
        });
        return result(finished);
    }

  private:
    inline static const Tool kIodine{"LG_MainTool_1.png", {"LG_Apply_tool1.png"}};
    inline static const Tool kScalpel{"LG_MainTool_2.png", {"LG_scalpel.png"}};
    inline static const Tool kCo2Tube{"LG_MainTool_3.png", {"LG_co2-tube.png"}};
    inline static const Tool kCamera{"LG_MainTool_4.png", {"LG_camera.png"}};
    inline static const Tool kClamp{"LG_MainTool_5.png", {"clampsMove.png"}};
    inline static const Tool kClipApplier{"LG_MainTool_6.png",
                                          {"ForceptsMove1.png", "ForceptsMove.png"}};
    inline static const Tool kScissors{
        "LG_MainTool_7.png", {"Chaku_1.png", "Chaku_2.png", "Chaku_3.png", "Chaku_4.png"}};
    inline static const Tool kCautery{"LG_MainTool_8.png", {"electronic-device.png"}};
    inline static const Tool kStapler{"LG_MainTool_9.png", {"Use_staple.png"}};

    bool inProcedure() const {
        return sceneIs(scene_names::kLaparoscopy1) || sceneIs(scene_names::kLaparoscopy2) ||
               sceneIs(scene_names::kLaparoscopy3);
    }

    // One mostly hidden has done its work (the tube in its trocar, the camera in its
    // port) or is a grasper behind the organs: not one to take.
    const engine::Sprite* findToTake(const Tool& tool) { return find(tool, kWholeEnough); }

    // Looks a tenth of a second apart until ready() holds or the seconds have passed.
    bool lookFor(double seconds, const std::function<bool()>& ready) {
        const double until = driver().time() + seconds;
        return lookUntil([&] { return ready() || driver().time() >= until; }) && ready();
    }

    // Takes the tool and waits for its marker to come (a tool that has done its work
    // brings none and is let go again); false with the finger up.
    bool takeAndSee(const Tool& tool, const char* marker, double listenSeconds) {
        if (!pick(tool, listenSeconds, kWholeEnough)) {
            return false;
        }
        if (!lookFor(kMarkerComesSeconds,
                     [this, marker] { return firstShown(marker) != nullptr; })) {
            release();
            return false;
        }
        return true;
    }

    // The shown ring nearest the held tool's working end.
    const engine::Sprite* nearestRing() {
        const auto end = workingEnd();
        return end ? nearestShown(kRing, *end) : nullptr;
    }
    bool stillShown(const engine::Sprite* sprite, const char* picture) {
        const auto now = shown(picture);
        return std::find(now.begin(), now.end(), sprite) != now.end();
    }
    // The middle of the sprite while it is still shown (it may have gone with its scene).
    std::function<std::optional<Vec2>()> centreWhileShown(const engine::Sprite* sprite,
                                                          const char* picture) {
        return [this, sprite, picture]() -> std::optional<Vec2> {
            return stillShown(sprite, picture) ? centreOf(*sprite) : std::nullopt;
        };
    }

    // Keeps the working end moving a little round where it is until done() holds or the
    // seconds have passed (the game looks at the tool as it moves).
    bool holdThere(double seconds, const std::function<bool()>& done) {
        const Vec2 at = finger();
        const double until = driver().time() + seconds;
        for (int k = 0; !done(); ++k) {
            if (!timeLeft() || driver().time() >= until) {
                return false;
            }
            const float angle = static_cast<float>(k) * 0.7f;
            moveFinger(headless::onScreen(at + Vec2{std::cos(angle), std::sin(angle)} * 2));
        }
        return true;
    }

    // The tool taken, its ring comes; its working end brought onto the ring until the
    // ring goes.
    void onRing(const Tool& tool, double listenSeconds) {
        if (!takeAndSee(tool, kRing, listenSeconds)) {
            return;
        }
        wait(1.0);  // what the tool is for is said
        const engine::Sprite* ring = nearestRing();
        if (ring) {
            const auto gone = [this, ring] { return !stillShown(ring, kRing); };
            bringEndTo(centreWhileShown(ring, kRing), gone);
            holdThere(kHoldOnRingSeconds, gone);
        }
        release();
    }

    // Rubbed round the pen mark below the navel, where the wash starts, until the
    // applicator leaves.
    void iodine() {
        if (!pick(kIodine, 1.5, kWholeEnough)) {
            return;
        }
        const auto applied = [this] { return !firstShown("LG_Apply_tool1.png"); };
        const auto navel = [this]() -> std::optional<Vec2> {
            std::optional<Vec2> lowest;
            for (const engine::Sprite* mark : shown("LG_markk.png")) {
                const auto centre = centreOf(*mark);
                if (centre && (!lowest || centre->y < lowest->y)) {
                    lowest = centre;
                }
            }
            return lowest;
        };
        if (firstShown("LG_Apply_tool1.png") && bringEndTo(navel, applied)) {
            if (const auto at = navel()) {
                circleEndAround(*at, 8, applied);
            }
        }
        release();
    }

    // The skin flap has lifted over the cut, the scalpel resting in it.
    bool cutMade() { return firstShown("LG_upper-skin.png") && firstShown("LG_scalpel.png"); }
    // The scalpel resting in the cut is drawn to the left to lengthen it.
    void strokeLeft() {
        wait(1.0);
        const engine::Sprite* scalpel = firstShown("LG_scalpel.png");
        if (!scalpel) {
            return;
        }
        press(scalpel);
        if (const auto end = workingEnd()) {
            bringEndTo(*end - Vec2{30, 0});
        }
        release();
        lookFor(5.0, [this] { return !firstShown("LG_scalpel.png"); });
    }

    // The clamp rests at the duct with its ring shown again on its jaws.
    bool clampInPlace() {
        const engine::Sprite* clamp = firstShown("clampsMove.png");
        const engine::Sprite* ring = firstShown(kRing);
        if (!clamp || !ring) {
            return false;
        }
        const auto jaws =
            headless::DrawnPoints::ofAssets().onScreen(*clamp, headless::DrawnPoint::Tip);
        const auto centre = centreOf(*ring);
        return jaws && centre && (*jaws - *centre).length() <= kOnTheClamp;
    }

    // The pen's point kept on the bouncing arrow until the pen leaves.
    void cautery() {
        if (!takeAndSee(kCautery, kArrow, 1.5)) {
            return;
        }
        const auto gone = [this] { return !firstShown("electronic-device.png"); };
        bringEndTo([this] { return centreOf(kArrow); }, gone);
        if (const auto arrow = centreOf(kArrow)) {
            circleEndAround(*arrow, 3, gone);
        }
        release();
    }

    // Every ring gets its staple, the nearest first.
    void staples() {
        if (!takeAndSee(kStapler, kRing, 1.5)) {
            return;
        }
        while (const engine::Sprite* ring = nearestRing()) {
            const auto stapled = [this, ring] { return !stillShown(ring, kRing); };
            bringEndTo(centreWhileShown(ring, kRing), stapled);
            if (!holdThere(kHoldOnRingSeconds, stapled)) {
                break;
            }
        }
        release();
    }
};

}  // namespace

AutoplayResult playLaparoscopyBySight(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerLaparoscopyBySight() {
    registerAutoplay("laparoscopy", playLaparoscopyBySight);
}

}  // namespace carewynd::laparoscopy
