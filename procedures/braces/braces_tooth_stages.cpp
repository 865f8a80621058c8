// The per-tooth stages: bonding agent painted on every tooth, one bracket per pick on each
// bonded tooth, and the curing light over every bracket. Each move tests the probe against
// every tooth's bonding spot.
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "procedures/braces/tooth_braces_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace braces;

namespace {
// Runs three passes over the teeth, with the opacity of the bonding spot carrying each tooth from
// one pass to the next. Painting raises it to 255, a bracket is accepted only at 255, and curing
// needs 255 and then sets it to 0, so the passes have to run in that order. Each pass also fills
// its own flag array; once allSet holds for it, a done flag lets the closing steps run a single
// time and the tool leaves. The tags record on a tooth's marker which pass reached it last.
constexpr int kBondedTag = 100;
constexpr int kBracketTag = 1000;
constexpr int kCuredTag = 10000;

void logTooth(int j) {
    engine::Log::print("img_BracesTeethIndcation[%d]===%d", j, j);
}
}  // namespace

// Compares whole bounding boxes, so the probe can touch two neighbouring teeth at once and the
// callers' loops must cope with several hits in one move. Takes tooth numbers from 1, like the
// arrays.
bool ToothBracesView2::probeOnSpot(int tooth) const {
    return probeSprite->boundingBox().intersectsRect(
        bondingSpot[static_cast<std::size_t>(tooth)]->boundingBox());
}

void ToothBracesView2::moveBonding() {
    using namespace engine;
    for (int j = 1; j <= kToothCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        Sprite* spot = bondingSpot[i];
        if (!probeOnSpot(j) || spot->opacity() == 255) {
            continue;
        }
        // The empty delay serves as a timer: while it runs, painting goes on but the sound is not
        // started again, which limits it to one start per 1.5 seconds.
        if (background->numberOfRunningActions() == 0) {
            background->runAction(DelayTime::create(1.5f));
            audio().playEffect("spreading mask.mp3");
        }
        toothMarker[i]->setTag(kBondedTag);
        toothMarker[i]->setVisible(false);
        // The steps must land exactly on 255, the value that ends painting here and admits the
        // later passes. From 0, 17 moves of 15 do so; steps of 20 would go from 240 to 260, which
        // the cast stores as 4, and would miss 255.
        spot->setOpacity(static_cast<std::uint8_t>(spot->opacity() + 15));
        logTooth(j);
        if (spot->opacity() == 255) {
            bonded[i] = 1;
        }
    }
    // Painted teeth are skipped above, yet this test still runs on later moves, so bondingDone is
    // what stops the closing steps from starting again.
    if (bondingDone || !allSet(bonded)) {
        return;
    }
    bondingDone = true;
    selectedTool = 0;
    toolIcon[kBonding]->setOpacity(250);
    leaveWith(kBonding, {stageDone(20, 9.0f, 4)});
}

void ToothBracesView2::moveBracket() {
    using namespace engine;
    for (int j = 1; j <= kToothCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        // The spot keeps its 255 after the bracket is on, so the marker's tag is what prevents a
        // second bracket on the same tooth.
        if (probeOnSpot(j) && bondingSpot[i]->opacity() == 255 &&
            toothMarker[i]->tag() != kBracketTag) {
            placeBracket(j);
        }
    }
    if (bracketsDone || !allSet(bracketed)) {
        return;
    }
    bracketsDone = true;
    // Two brackets in one move: the return the last-but-one scheduled would bring the
    // finished tool back to the slot for the rest of the scene.
    unschedule("WhichMainTool_Current");
    TouchOff();
    IntructionOut();
    touchOnAfter(2.0f);
    selectedTool = 0;
    toolIcon[kBracket]->setOpacity(250);
    leaveWith(kBracket, {stageDone(23, 6.0f, 5)});
}

void ToothBracesView2::placeBracket(int j) {
    using namespace engine;
    const auto i = static_cast<std::size_t>(j);
    TouchOff();
    toothMarker[i]->setTag(kBracketTag);
    toothMarker[i]->setVisible(false);
    Sprite* placed = bracket[i];
    // The scales are read before the action starts because ScaleTo takes absolute targets: a
    // bracket at 0.5 swells to 0.6 and must return to 0.5.
    const float sx = placed->scaleX(), sy = placed->scaleY();
    placed->runAction(Sequence::create(Show::create(), ScaleTo::create(0.5f, sx + 0.1f, sy + 0.1f),
                                       ScaleTo::create(0.5f, sx, sy)));
    logTooth(j);
    audio().playEffect("Brackets put.mp3");
    hideToothMarkers();
    ++bracketCount;
    bracketed[i] = 1;
    toolIcon[kBracket]->setVisible(false);
    // Brackets 1 to 23 bring the tool back after 1.0 s and touches after 1.5 s, so the tool is in
    // its slot before it can be picked. The 24th leaves the ending to moveBracket.
    if (bracketCount <= kToothCount - 1) {
        toolToShow = kBracket;
        scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
        touchOnAfter(1.5f);
        selectedTool = 0;
    }
}

void ToothBracesView2::moveCuringLight() {
    using namespace engine;
    for (int j = 1; j <= kToothCount; ++j) {
        if (probeOnSpot(j) && bondingSpot[static_cast<std::size_t>(j)]->opacity() == 255) {
            cureTooth(j);
        }
    }
    if (curingDone || !allSet(cured)) {
        return;
    }
    curingDone = true;
    TouchOff();
    IntructionOut();
    curingCable->setVisible(false);
    selectedTool = 0;
    toolIcon[kCuringLight]->setOpacity(250);
    // Touches went off above, so the steps handed to leaveWith must end by turning them on again.
    std::vector<std::shared_ptr<Action>> after = praiseThenAnnounce(26, 28, 6);
    after.push_back(DelayTime::create(1.0f));
    after.push_back(CallFunc::create([this] { TouchOn(); }));
    leaveWith(kCuringLight, std::move(after));
}

void ToothBracesView2::cureTooth(int j) {
    using namespace engine;
    const auto i = static_cast<std::size_t>(j);
    // Clearing the spot also takes the tooth out of moveCuringLight's test, so a tooth is cured
    // once however long the light stays on it.
    bondingSpot[i]->setOpacity(0);
    toothMarker[i]->setTag(kCuredTag);
    toothMarker[i]->setVisible(false);
    logTooth(j);
    audio().playEffect("Cursing Light.mp3");
    toolIcon[kCuringLight]->runAction(
        Repeat::create(Animate::create({"DV_Curing_2.png", "DV_Curing_1.png"}, 0.1f), 2));
    cured[i] = 1;
}

}  // namespace carewynd
