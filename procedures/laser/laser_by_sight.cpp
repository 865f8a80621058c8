// The laser procedure played by sight alone: each step is known by the tool waiting in
// its slot (or the explanation's pink close-up), and every tool is aimed by its drawn
// working end at what the screen shows: the eyes of the face, the hairs, the red rings.
#include "procedures/laser/laser_by_sight.h"

#include <limits>

#include "app/scene_registry.h"
#include "platform/headless/drawn_points.h"
#include "platform/headless/driver.h"
#include "ui/sight_player.h"

namespace carewynd::laser {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame

class Player : public SightPlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : SightPlayer(driver, kBudgetSeconds, kFingerSpeed, onStage, "Level_4.png") {}

    AutoplayResult play() {
        const auto slot = [this](const char* icon) {
            return [this, icon] { return sceneIs(scene_names::kLaser) && firstShown(icon); };
        };
        const bool finished = playToWellDone({
            {"laser overlay", [this] { return firstShown("Laser_bg.png") != nullptr; },
             [this] { explanation(); }},
            {"introduction",
             [this] {
                 return sceneIs(scene_names::kLaser) && firstShown("startingDoctor_Continue.png");
             },
             [this] { tapButton("startingDoctor_Continue.png"); }},
            {"goggles", slot("LV_MainTools_1.png"), [this] { goggles(); }},
            {"shaving cream", slot("LV_MainTools_2.png"), [this] { cream(); }},
            {"razor", slot("LV_MainTools_3.png"),
             [this] { rubOver("LV_MainTools_3.png", "LV_back-character.png", 80); }},
            {"ointment", slot("LV_MainTools_4.png"),
             [this] { rubOver("LV_MainTools_4.png", "LV_back-character.png", 80); }},
            {"laser", [this] { return sceneIs(scene_names::kLaser) && laserTool(); },
             [this] { zapNearestRing(); }},
            {"ice bag", slot("LV_MainTools_6.png"),
             [this] { rubOver("LV_MainTools_6.png", "LV_back-character.png", 120); }},
        });
        return result(finished);
    }

  private:
    // A child listens a moment before touching what has just come.
    void tapButton(const char* picture) {
        wait(1.0);
        if (const engine::Sprite* button = firstShown(picture)) {
            tap(button);
        }
        wait(1.0);
    }

    // Picks up the tool waiting in its slot, after listening a moment; false when it went.
    bool pick(const char* icon) {
        wait(1.0);
        const engine::Sprite* tool = firstShown(icon);
        if (!tool) {
            return false;
        }
        press(tool);
        return true;
    }

    void goggles() {
        if (!pick("LV_MainTools_1.png")) {
            return;
        }
        bringEndTo([this]() -> std::optional<Vec2> {
            const engine::Sprite* face = firstShown("LV_chararacter.png");
            return face ? headless::DrawnPoints::ofAssets().onScreen(*face,
                                                                     headless::DrawnPoint::Eyes)
                        : std::nullopt;
        });
        release();
    }

    // Shaken in circles until the meter's five bars show, then spread over the hairs.
    void cream() {
        if (!pick("LV_MainTools_2.png")) {
            return;
        }
        const auto shaken = [this] { return shown("Shaving_meter.png").size() == 5; };
        circleEndAround({384, 520}, 60, shaken);
        spread("LV_Backhair.png", 100, [this] { return !firstShown("SavingToolUse.png"); });
        release();
    }

    // The tool goes back by itself once the step is done.
    void rubOver(const char* icon, const char* area, float rowGap) {
        if (!pick(icon)) {
            return;
        }
        spread(area, rowGap, [this] { return heldTool() == nullptr; });
        release();
    }

    // Rubs the held tool's end over what is seen of the picture (or, once the razor's
    // copy of the back covers it, over what is drawn on top in the middle of the screen)
    // until done() holds.
    void spread(const char* area, float rowGap, const std::function<bool()>& done) {
        const engine::Sprite* sprite = firstShown(area);
        std::optional<Rect> box = sprite ? boxOf(*sprite) : std::nullopt;
        if (!box && view()) {
            const engine::Node* middle = view()->topAt({384, 512});
            box = middle ? view()->shownBox(*middle) : std::nullopt;
        }
        if (box) {
            rubEndOver(*box, rowGap, done);
        }
    }

    // The close-up: Continue, then each hair's red ring tapped (the beam closes every
    // input for a moment).
    void explanation() {
        if (firstShown("startingDoctor_Continue.png")) {
            tapButton("startingDoctor_Continue.png");
            return;
        }
        if (const engine::Sprite* ring = firstShown("Red-Round-Indication.png")) {
            tap(ring);
            wait(3.0);
            return;
        }
        wait(0.5);
    }

    const engine::Sprite* laserTool() {
        const engine::Sprite* held = firstShown("laserUse.png");
        return held ? held : firstShown("LV_MainTools_5.png");
    }

    // One shot per pick-up: picked up, the rings show; the laser's nozzle onto the nearest,
    // let go.
    void zapNearestRing() {
        const engine::Sprite* tool = laserTool();
        if (!tool) {
            return;
        }
        press(tool);
        bringEndTo([this]() -> std::optional<Vec2> {
            std::optional<Vec2> nearest;
            float best = std::numeric_limits<float>::max();
            const auto end = workingEnd();
            for (const engine::Sprite* ring : shown("Red-Round-Indication.png")) {
                const auto centre = centreOf(*ring);
                if (centre && end && (*centre - *end).length() < best) {
                    best = (*centre - *end).length();
                    nearest = centre;
                }
            }
            return nearest;
        });
        release();
        wait(0.7);  // a shot closes every input for a moment
    }
};

}  // namespace

AutoplayResult playLaserBySight(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerLaserBySight() {
    registerBySightPlayer("laser", playLaserBySight);
}

}  // namespace carewynd::laser
