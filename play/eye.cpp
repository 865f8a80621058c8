// The eye operation played by sight alone. Each step is known by its tool, waiting in the
// slot or lying where it was let go; the child takes it up and, when it follows the
// finger, brings its drawn working end onto the red ring that shows; when it does not (it
// is already in place), the child taps the ring instead. Later steps are looked for first,
// so the play goes on from whatever screen shows.
#include "play/eye.h"

#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/sight_player.h"

namespace carewynd::eye {
namespace {

using engine::Sprite;
using engine::Vec2;
// A tool's pictures: waiting in the slot, and as drawn once taken.
using Pictures = std::vector<const char*>;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
constexpr const char* kRing = "Red-Round-Indication.png";
constexpr float kNudge = 4;           // design units: enough to see a tool follow
constexpr float kFollowSlack = 1.5f;  // design units the end may lag the finger
constexpr float kOutrun = 4;          // an end moving faster than this has left the hand
constexpr int kStillGlances = 20;     // two seconds for a moving tool to come to rest
// Design units a tool at rest may seem to move in a glance (a pulse shifts the middle of
// what is seen of a lopsided picture a little; a tool flying away moves ten times as far).
constexpr float kStillSlack = 8;

class Player : public SightPlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : SightPlayer(driver, kBudgetSeconds, kFingerSpeed, onStage, "Level_3.png") {}

    AutoplayResult play() {
        const auto in = [this](const char* scene, const Pictures& tool) {
            return [this, scene, tool] { return sceneIs(scene) && toolShown(tool) != nullptr; };
        };
        const char* sedation = scene_names::kEye1;
        const char* retina = scene_names::kEye2;
        const Pictures wipe{"EyeButtonMain_1.png", "alcohole-wipe-use.png"};
        const Pictures needle{"EyeButtonMain_2.png", "EyeView_needle.png"};
        const Pictures tube{"EyeButtonMain_3.png", "ivtube.png"};
        const Pictures bandage{"EyeButtonMain_4.png", "Hand_bandage.png"};
        const Pictures dropper{"EyeButtonMain_5.png", "EV_dropper1.png", "EV_dropper2.png"};
        const Pictures speculum{"EyeButtonMain_6.png", "Speculam-use.png"};
        const Pictures syringe{
            "EyeButtonMain_7.png",     "EyeInjection_Anim_1.png", "EyeInjection_Anim_2.png",
            "EyeInjection_Anim_3.png", "EyeInjection_Anim_4.png", "EyeInjection_Anim_5.png",
            "EyeInjection_Anim_6.png", "EyeInjection_Anim_7.png", "EyeInjection_Anim_8.png"};
        const Pictures probe{"EyeButtonMain_8.png", "FreezingProbeUsetool.png"};
        const bool finished = playToWellDone({
            {"recovery",
             [this, retina] {
                 return sceneIs(retina) && firstShown("startingDoctor_Continue.png");
             },
             [this] { nextPage(); }},
            {"speculum off",
             [this, retina, probe] {
                 return sceneIs(retina) && firstShown("speculam-upper.png") && firstShown(kRing) &&
                        !toolShown(probe);
             },
             [this] { tapRing(); }},
            {"freezing probe", in(retina, probe), [this, probe] { freeze(probe); }},
            {"syringe", in(retina, syringe), [this, syringe] { useOrTap(syringe, 1.5); }},
            {"speculum", in(retina, speculum), [this, speculum] { useOrTap(speculum, 0); }},
            {"dropper", in(retina, dropper), [this, dropper] { useOrTap(dropper, 0); }},
            {"bandage", in(sedation, bandage), [this, bandage] { useOrTap(bandage, 0); }},
            {"iv tube", in(sedation, tube), [this, tube] { useOrTap(tube, 0); }},
            {"needle", in(sedation, needle), [this, needle] { useOrTap(needle, 0); }},
            {"wipe", in(sedation, wipe), [this, wipe] { rubWipe(wipe); }},
        });
        return result(finished);
    }

  private:
    // ---- what is seen --------------------------------------------------------------------
    const Sprite* toolShown(const Pictures& pictures) {
        for (const char* picture : pictures) {
            if (const Sprite* tool = firstShown(picture)) {
                return tool;
            }
        }
        return nullptr;
    }
    std::vector<const Sprite*> allShown(const Pictures& pictures) {
        std::vector<const Sprite*> found;
        for (const char* picture : pictures) {
            const auto each = shown(picture);
            found.insert(found.end(), each.begin(), each.end());
        }
        return found;
    }

    // ---- the hand ------------------------------------------------------------------------
    // Waits for the tool to come to rest (it slides into the slot, or flies away), then
    // listens a moment: the doctor names it first.
    bool settled(const Sprite& tool) {
        std::optional<Vec2> before = centreOf(tool);
        for (int glance = 0; glance < kStillGlances && before && timeLeft(); ++glance) {
            driver().stepFrames(6);
            const auto now = centreOf(tool);
            if (now && (*now - *before).length() < kStillSlack) {
                wait(1.0);
                return centreOf(tool).has_value();
            }
            before = now;
        }
        return false;
    }
    // Puts the finger down on the tool and moves it a little: true when the tool's drawn
    // end follows the finger (it is in the hand); else the finger is lifted again.
    bool takeUp(const Sprite& tool) {
        // A child reaches only for what is mostly in view (a needle under the skin is not
        // for taking).
        if (!settled(tool) || view()->shownShare(tool) < 0.5f) {
            return false;
        }
        press(&tool);
        wait(0.6);  // a tool may turn as it is taken
        moveFinger(finger() + Vec2{kNudge, 0});
        (void)follows();  // this first look notes where the end is
        moveFinger(finger() + Vec2{kNudge, 0});
        if (follows()) {
            return true;
        }
        release();
        return false;
    }
    // The tool in the hand still follows the finger (a step done takes it away): since the
    // last look its end went the finger's way at least as far, and at most a few times as
    // far (near an edge a tool slides on the finger, its end outrunning it).
    bool follows() {
        const auto end = workingEnd();
        const Vec2 fingerMove = finger() - lastFinger_;
        const Vec2 endMove = end ? *end - lastEnd_ : Vec2{};
        lastFinger_ = finger();
        lastEnd_ = end.value_or(Vec2{});
        if (!end) {
            return false;
        }
        const float moved = fingerMove.length();
        if (moved <= kFollowSlack) {
            return (endMove - fingerMove).length() <= kFollowSlack;
        }
        const float along = endMove.x * fingerMove.x + endMove.y * fingerMove.y;
        return along >= (moved - kFollowSlack) * moved &&
               endMove.length() <= kOutrun * moved + kFollowSlack;
    }
    // The first of the tools seen that can be taken up.
    bool takeAny(const Pictures& pictures) {
        for (const Sprite* tool : allShown(pictures)) {
            if (takeUp(*tool)) {
                return true;
            }
        }
        return false;
    }

    // ---- the steps -----------------------------------------------------------------------
    // The tool taken up goes with its end onto the ring nearest it and is let go there; a
    // tool that no longer comes with the finger is in place: its ring asks for a tap.
    void useOrTap(const Pictures& tool, double listenSeconds) {
        if (takeAny(tool)) {
            bringEndTo([this]() -> std::optional<Vec2> {
                const auto end = workingEnd();
                return end ? centreNearest(kRing, *end) : std::nullopt;
            });
            release();
            return;
        }
        if (firstShown(kRing)) {
            wait(listenSeconds);
            tapRing();
        }
    }

    void tapRing() {
        if (const Sprite* ring = firstShown(kRing)) {
            tap(ring);
            wait(1.0);
        }
    }

    // Rubbed over the skin above the vein until the wipe is taken away.
    void rubWipe(const Pictures& wipe) {
        if (!takeAny(wipe)) {
            return;
        }
        const Sprite* skin = firstShown("hand-upper-skin.png");
        if (const auto area = skin ? boxOf(*skin) : std::nullopt) {
            rubEndOver(*area, 30, [this] { return !follows(); });
        }
        release();
    }

    // The cold point held on the guide ring, wiggled a little, until the probe is taken
    // away; the guide bobs and blinks, so the child aims where it was seen last.
    void freeze(const Pictures& probe) {
        if (!takeAny(probe)) {
            return;
        }
        std::optional<Vec2> guide;
        const auto seeGuide = [this, &guide] {
            if (const auto end = workingEnd()) {
                if (const auto ring = centreNearest(kRing, *end)) {
                    guide = ring;
                }
            }
            return guide;
        };
        if (lookUntil([&] { return seeGuide().has_value() || !follows(); }) && guide) {
            bringEndTo(seeGuide);
            circleEndAround(*guide, 8, [this] { return !follows(); });
        }
        release();
    }

    // Each recovery page's voice is heard out before Continue.
    void nextPage() {
        wait(3.5);
        if (const Sprite* button = firstShown("startingDoctor_Continue.png")) {
            tap(button);
        }
    }

    // Finger and working end at the last look whether the tool follows.
    Vec2 lastFinger_;
    Vec2 lastEnd_;
};

}  // namespace

AutoplayResult playEyeBySight(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerEyeBySight() {
    registerAutoplay("eye", playEyeBySight);
}

}  // namespace carewynd::eye
