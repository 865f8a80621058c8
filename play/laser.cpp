// The laser procedure played by sight alone: each step is known by the tool waiting in
// its slot (or the explanation's pink close-up), and every tool is aimed by its drawn
// working end at what the screen shows: the eyes of the face, the hairs, the red rings.
#include "play/laser.h"

#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/drawn_points.h"
#include "play/sight_player.h"

namespace carewynd::laser {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
// Goggles drawn this near the eyes are on them.
constexpr float kOnTheEyes = 30;

class Player : public SightPlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : SightPlayer(driver, kBudgetSeconds, kFingerSpeed, onStage, "Level_4.png") {}

    AutoplayResult play() {
        const auto lying = [this](const Tool& tool) {
            return [this, &tool] { return sceneIs(scene_names::kLaser) && find(tool); };
        };
        const bool finished = playToWellDone({
            {"laser overlay", [this] { return firstShown("Laser_bg.png") != nullptr; },
             [this] { explanation(); }},
            {"introduction",
             [this] {
                 return sceneIs(scene_names::kLaser) && firstShown("startingDoctor_Continue.png");
             },
             [this] { tapButton("startingDoctor_Continue.png"); }},
            {"goggles", [this] { return sceneIs(scene_names::kLaser) && gogglesToPutOn(); },
             [this] { goggles(); }},
            {"shaving cream", lying(kCream), [this] { cream(); }},
            {"razor", lying(kRazor), [this] { rubOver(kRazor, "LV_back-character.png", 80); }},
            {"ointment", lying(kOintment),
             [this] { rubOver(kOintment, "LV_back-character.png", 80); }},
            {"laser", lying(kLaser), [this] { zapNearestRing(); }},
            {"ice bag", lying(kIceBag), [this] { rubOver(kIceBag, "LV_back-character.png", 120); }},
        });
        return result(finished);
    }

  private:
    inline static const Tool kGoggles{"LV_MainTools_1.png", {"EyeGlassUse.png"}};
    inline static const Tool kCream{"LV_MainTools_2.png", {"SavingToolUse.png"}};
    inline static const Tool kRazor{"LV_MainTools_3.png", {"razorUse.png", "razor-with-form.png"}};
    inline static const Tool kOintment{"LV_MainTools_4.png", {"anesthicUse.png"}};
    inline static const Tool kLaser{"LV_MainTools_5.png", {"laserUse.png"}};
    inline static const Tool kIceBag{"LV_MainTools_6.png", {"ice-beg.png"}};

    std::optional<Vec2> eyes() {
        const engine::Sprite* face = firstShown("LV_chararacter.png");
        return face ? headless::DrawnPoints::ofAssets().onScreen(*face, headless::DrawnPoint::Eyes)
                    : std::nullopt;
    }

    // Goggles seen anywhere but on the eyes, where they stay once put on.
    bool gogglesToPutOn() {
        const engine::Sprite* goggles = find(kGoggles);
        if (!goggles) {
            return false;
        }
        const auto at = centreOf(*goggles);
        const auto onEyes = eyes();
        return !at || !onEyes || (*at - *onEyes).length() > kOnTheEyes;
    }

    void goggles() {
        if (!pick(kGoggles)) {
            return;
        }
        bringEndTo([this] { return eyes(); });
        release();
    }

    // Shaken in circles until the meter's five bars show (or its card has gone: it was
    // shaken before), then spread over the hairs.
    void cream() {
        if (!pick(kCream)) {
            return;
        }
        const auto shaken = [this] {
            return shown("Shaving_meter.png").size() == 5 || !firstShown("Shaving_bg.png");
        };
        circleEndAround({384, 520}, 60, shaken);
        spread("LV_Backhair.png", 100, [this] { return heldTool() == nullptr; });
        release();
    }

    // The tool goes back by itself once the step is done.
    void rubOver(const Tool& tool, const char* area, float rowGap) {
        if (!pick(tool)) {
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

    // One shot per pick-up: picked up, the rings show; the laser's nozzle onto the nearest,
    // let go.
    void zapNearestRing() {
        if (!pick(kLaser, 0)) {
            return;
        }
        bringEndTo([this]() -> std::optional<Vec2> {
            const auto end = workingEnd();
            return end ? centreNearest("Red-Round-Indication.png", *end) : std::nullopt;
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
    registerAutoplay("laser", playLaserBySight);
}

}  // namespace carewynd::laser
