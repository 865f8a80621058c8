// The braces procedure played by sight alone: each stage is known by the tool waiting in
// its slot (or lying where it was let go), and every tool is aimed by its drawn working
// end at what the screen shows: the dirt and the open mouth, the shining yellow markers.
#include "play/braces.h"

#include <algorithm>
#include <vector>

#include "app/scene_registry.h"
#include "platform/headless/driver.h"
#include "play/sight_player.h"

namespace carewynd::braces {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr double kBudgetSeconds = 10 * 60;
constexpr float kFingerSpeed = 10;  // design units per frame
constexpr const char* kContinue = "startingDoctor_Continue.png";
constexpr const char* kMarker = "teeth-indication.png";
// Rows this far apart cover the mouth with the tools' broad working ends.
constexpr float kRowGap = 60;
// Little circles at a tooth until its glue dab is full (it grows with every move).
constexpr int kDabMoves = 20;
// A tied ligature's middle is seen this near its bracket's (part of either may be hidden).
constexpr float kOnABracket = 12;

class Player : public SightPlayer {
  public:
    Player(headless::Driver& driver, const StageObserver& onStage)
        : SightPlayer(driver, kBudgetSeconds, kFingerSpeed, onStage, "Level_1.png") {}

    AutoplayResult play() {
        const auto lying = [this](const Tool& tool) {
            return [this, &tool] { return inProcedure() && find(tool); };
        };
        const bool finished = playToWellDone({
            {"recovery", [this] { return firstShown("DV_recovrybg.png") && firstShown(kContinue); },
             [this] { tapButton(kContinue); }},
            {"continue", [this] { return inProcedure() && firstShown(kContinue); },
             [this] { tapButton(kContinue); }},
            {"polishing", lying(kPolisher), [this] { polish(); }},
            {"molar bands", lying(kBand), [this] { placeOnMarker(kBand); }},
            {"rinsing", lying(kWaterPick), [this] { rubMouth(kWaterPick); }},
            {"suction", lying(kSuction), [this] { placeOnMarker(kSuction); }},
            {"drying", lying(kAirSyringe), [this] { rubMouth(kAirSyringe); }},
            {"bonding agent", lying(kBonding), [this] { visitMarkers(kBonding, kDabMoves); }},
            {"brackets", lying(kBracket), [this] { placeOnMarker(kBracket); }},
            {"curing light", lying(kCuringLight), [this] { visitMarkers(kCuringLight, 2); }},
            {"archwires", lying(kArchwire), [this] { placeOnMarker(kArchwire); }},
            {"ligatures", [this] { return inProcedure() && ligatureWaiting(); },
             [this] { tieLigature(); }},
        });
        return result(finished);
    }

  private:
    inline static const Tool kPolisher{
        "DV_MainTool_1.png",
        {"DV_Polisher_1.png", "DV_Polisher_2.png", "DV_Polisher_3.png", "DV_Polisher_4.png"}};
    inline static const Tool kBand{"DV_MainTool_2.png", {"molarband-pick-use.png"}};
    // The water pick and the three-way syringe look alike in the hand.
    inline static const Tool kWaterPick{"DV_MainTool_3.png",
                                        {"DV_DentalWater2.png", "DV_DentalWater1.png"}};
    inline static const Tool kSuction{"DV_MainTool_4.png", {"Water_suction.png"}};
    inline static const Tool kAirSyringe{"DV_MainTool_5.png", {}};
    inline static const Tool kBonding{"DV_MainTool_6.png", {"bondigagentapply-tool.png"}};
    inline static const Tool kBracket{"DV_MainTool_7.png", {"DV_Brackets.png"}};
    inline static const Tool kCuringLight{"DV_MainTool_8.png",
                                          {"DV_Curing_1.png", "DV_Curing_2.png"}};
    inline static const Tool kArchwire{"DV_MainTool_9.png",
                                       {"archwire_1_1.png", "archwire_2_2.png"}};

    bool inProcedure() const {
        return sceneIs(scene_names::kBraces1) || sceneIs(scene_names::kBraces2);
    }

    // Picks up the sprite after listening a moment and starts to drag it (a tool may show
    // its picture in the hand only once it moves); false when it went meanwhile.
    bool pickAndNudge(const std::function<const engine::Sprite*()>& seen) {
        wait(1.0);
        const engine::Sprite* tool = seen();
        if (!tool) {
            return false;
        }
        press(tool);
        moveFinger(finger() + Vec2{0, 2});
        return true;
    }
    bool pickAndNudge(const Tool& tool) {
        return pickAndNudge([this, &tool] { return find(tool); });
    }

    std::vector<Vec2> markers() {
        std::vector<Vec2> centres;
        for (const engine::Sprite* marker : shown(kMarker)) {
            if (const auto centre = centreOf(*marker)) {
                centres.push_back(*centre);
            }
        }
        return centres;
    }

    // The shining marker nearest the held tool's working end.
    std::optional<Vec2> nearestMarker() {
        const auto end = workingEnd();
        return end ? centreNearest(kMarker, *end) : std::nullopt;
    }

    // The open mouth: what is seen of the teeth picture.
    std::optional<Rect> mouth() {
        for (const char* teeth : {"DV_Teeth1.png", "DV_Teeth2.png", "DV_Teeth3.png"}) {
            if (const engine::Sprite* sprite = firstShown(teeth)) {
                return boxOf(*sprite);
            }
        }
        return std::nullopt;
    }

    // Rubbed over the dirt while it shows, then over the teeth, until the polisher leaves
    // by itself.
    void polish() {
        if (!pickAndNudge(kPolisher)) {
            return;
        }
        const engine::Sprite* dirt = firstShown("DV_Teeth_dirt.png");
        const auto area = dirt ? boxOf(*dirt) : mouth();
        if (area) {
            rubEndOver(*area, kRowGap,
                       [this] { return !sceneIs(scene_names::kBraces1) || heldTool() == nullptr; });
        }
        release();
    }

    // Sprayed or blown over the mouth until the tool leaves by itself.
    void rubMouth(const Tool& tool) {
        if (!pickAndNudge(tool)) {
            return;
        }
        if (const auto area = mouth()) {
            rubEndOver(*area, kRowGap, [this] { return heldTool() == nullptr; });
        }
        release();
    }

    // The tool's end onto the nearest marker (once it takes, the marker goes and the tool
    // stops following the finger), let go; then a look until the tool has gone from view.
    void placeOnMarker(const Tool& tool) {
        if (!pickAndNudge(tool)) {
            return;
        }
        const std::size_t before = markers().size();
        bringEndTo([this] { return nearestMarker(); });
        const bool taken = markers().size() < before;
        release();
        if (taken) {
            lookUntil([this, &tool] {
                return std::none_of(tool.held.begin(), tool.held.end(),
                                    [this](const char* held) { return firstShown(held); });
            });
        }
    }

    // Every marker shown at the pick is visited in turn (a marker hides at the first touch)
    // and rubbed a few moves; the tool leaves by itself once every tooth is done.
    void visitMarkers(const Tool& tool, int moves) {
        if (!pickAndNudge(tool)) {
            return;
        }
        for (const Vec2& marker : markers()) {
            if (!bringEndTo(marker)) {
                break;
            }
            for (int k = 0; k < moves && heldTool(); ++k) {
                static constexpr Vec2 kWiggle[4] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}};
                bringEndTo(marker + kWiggle[k % 4]);
            }
        }
        release();
    }

    // A pink elastic not yet on a tooth: tied ones wrap a bracket, centred on it.
    const engine::Sprite* looseLigature() {
        std::vector<Vec2> brackets;
        for (const engine::Sprite* bracket : shown("DV_BracketUse.png")) {
            if (const auto centre = centreOf(*bracket)) {
                brackets.push_back(*centre);
            }
        }
        for (const engine::Sprite* elastic : shown("DV_Elastic.png")) {
            const auto centre = centreOf(*elastic);
            if (centre && std::none_of(brackets.begin(), brackets.end(), [&](Vec2 bracket) {
                    return (bracket - *centre).length() < kOnABracket;
                })) {
                return elastic;
            }
        }
        return nullptr;
    }
    bool ligatureWaiting() { return looseLigature() != nullptr; }

    // One elastic a pick, let go with its end on the nearest marker.
    void tieLigature() {
        if (!pickAndNudge([this] { return looseLigature(); })) {
            return;
        }
        bringEndTo([this] { return nearestMarker(); });
        release();
    }
};

}  // namespace

AutoplayResult playBracesBySight(headless::Driver& driver, const StageObserver& onStage) {
    return Player(driver, onStage).play();
}

void registerBracesBySight() {
    registerAutoplay("braces", playBracesBySight);
}

}  // namespace carewynd::braces
