// The first four fitting stages: the two molar bands dropped on their marks, the black fade
// to the banded teeth, rinsing until the water is full, one suction pass that empties it,
// and drying with the three-way syringe.
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_bar.h"
#include "procedures/braces/tooth_braces_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace braces;

namespace {
// Plays the early fitting stages, driven by the moves that onTouchMoved passes on once probeSprite
// is placed. The band stage keeps its record in the tags of the two marks, rinsing and drying
// count while the probe is over jawArea, and suction is one scripted pass. Delays running on
// background and teeth serve as timers: as long as one runs, no further count or sound starts. A
// finished stage clears selectedTool, queues a step and leads on through toolToShow or
// continuePhase.
constexpr int kBandPlacedTag = 100;
}

// Hiding the marker makes a hit count once, since later moves skip a hidden marker. The tag stays
// as the record that bandPlaced, pickTool and releaseTool read.
void ToothBracesView2::moveMolarBand() {
    using namespace engine;
    for (int i = 1; i <= 2; ++i) {
        Sprite* marker = placeMarker[static_cast<std::size_t>(i)];
        if (!probeSprite->boundingBox().intersectsRect(marker->boundingBox()) ||
            !marker->isVisible()) {
            continue;
        }
        TouchOff();
        molarTarget = i;
        marker->setTag(kBandPlacedTag);
        marker->setVisible(false);
        Log::print("asd %d", i);
        toolIcon[kMolarBand]->runAction(Sequence::create(
            JumpTo::create(0.5f, at(kBandDropTargets[static_cast<std::size_t>(i - 1)]), 50, 1),
            CallFunc::create([this] { bandPlaced(); })));
    }
}

// Runs when the jump has landed, for either mark. After the first band the tool is called back to
// its slot; once both marks carry the tag, the stage ends instead.
void ToothBracesView2::bandPlaced() {
    using namespace engine;
    audio().playEffect("Brackets put.mp3");
    molarBand[static_cast<std::size_t>(molarTarget)]->setVisible(true);
    Sprite* band = toolIcon[kMolarBand];
    band->setVisible(false);
    // Holds for the first band, while secondBand is 0. It becomes 10 here, so the second landing
    // skips this block although pickTool has cleared bandRepick.
    if (placeMarker[static_cast<std::size_t>(molarTarget)]->tag() == kBandPlacedTag &&
        bandRepick != 1 && secondBand == 0) {
        TouchOff();
        bandRepick = 1;
        secondBand = 10;
        toolToShow = kMolarBand;
        scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
    }
    if (placeMarker[1]->tag() == kBandPlacedTag && placeMarker[2]->tag() == kBandPlacedTag) {
        scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
        const Vec2 from = band->position();
        // The hidden icon is used as a clock: step 8 is queued at 2 s and shown at 3 s, touches
        // return at 6 s and the black picture comes at 7 s.
        band->runAction(Sequence::create(
            DelayTime::create(1.0f), MoveTo::create(1.0f, {from.x - 1500 * POSX, from.y}),
            CallFunc::create([this] {
                secondInstructionStep = 8;
                cancelPendingSteps();
                callLater("SecondMain_Instruction", 1.0f,
                          &ToothBracesView2::SecondMain_Instruction);
            }),
            DelayTime::create(4.0f), CallFunc::create([this] {
                callLater("Change_blackScreen", 1.0f, &ToothBracesView2::Change_blackScreen);
            }),
            CallFunc::create([this] { TouchOn(); })));
    } else {
        band->runAction(Sequence::create(
            DelayTime::create(0.5f), MoveTo::create(0.5f, at(417, 403)), CallFunc::create([this] {
                TouchOn();
                // The slot's return fires a frame before this move ends; the band for the
                // second mark belongs in its slot, not in the middle of the mouth.
                if (toolToShow == kMolarBand && secondBand == 10) {
                    toolIcon[kMolarBand]->setPosition(at(kSlotPositions[kMolarBand]));
                }
            })));
    }
    selectedTool = 0;
}

// The teeth picture is swapped as Black.png is laid over it, and the fade then reveals the new
// one. Phase 2 makes the next continue tap open the water pick.
void ToothBracesView2::Change_blackScreen() {
    blackScreen = addScaledSprite("Black.png", at(384, 512), 200);
    blackScreen->runAction(engine::FadeTo::create(1.0f, 0));
    teeth->setTexture("DV_Teeth3.png");
    mainInstructionStep = 9;
    cancelPendingSteps();
    callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
    showContinueAfter(8.0f);
    continuePhase = 2;
}

// Adds at most 1 percent per 0.1 s, and only when a move arrives: 0 to 100 takes about ten seconds
// of movement, and a resting finger adds nothing. The move after the one that reaches 100 finishes
// the stage, on the teeth or off them.
void ToothBracesView2::moveWaterPick() {
    using namespace engine;
    const bool onTeeth = probeSprite->boundingBox().intersectsRect(jawArea->boundingBox());
    if (onTeeth && waterLevel->percentage() != 100) {
        if (background->numberOfRunningActions() == 0) {
            background->runAction(DelayTime::create(0.1f));
            waterLevel->setPercentage(waterLevel->percentage() + 1);
        }
        // The delay spaces out the shower sound; without it a new copy would start on each move.
        if (teeth->numberOfRunningActions() == 0) {
            teeth->runAction(DelayTime::create(4.2f));
            showerSoundId = audio().playEffect("shower_water.mp3");
        }
        spray->setVisible(true);
    } else if (waterLevel->percentage() == 100 && waterDone != 1) {
        finishRinsing();
    } else {
        spray->setVisible(false);
        teeth->stopAllActions();
        audio().stopEffect(showerSoundId);
    }
}

// waterDone is set at once so that this runs a single time. The pick slides for 1 s, step 12 shows
// at 2 s, and the suction, requested at 2 s, reaches its slot at 3 s.
void ToothBracesView2::finishRinsing() {
    using namespace engine;
    TouchOff();
    touchOnAfter(2.0f);
    waterDone = 1;
    selectedTool = 0;
    toolIcon[kWaterPick]->setOpacity(250);
    leaveWith(kWaterPick,
              {CallFunc::create([this] {
                   scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
                   audio().stopEffect(showerSoundId);
                   mainInstructionStep = 12;
                   cancelPendingSteps();
                   callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
               }),
               DelayTime::create(1.0f), CallFunc::create([this] {
                   toolToShow = kSuction;
                   scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
               })});
}

// releaseTool hides the marker, so a hit needs the suction in the hand, and a level below 100
// starts nothing.
void ToothBracesView2::moveSuction() {
    const engine::Sprite* marker = placeMarker[3];
    if (probeSprite->boundingBox().intersectsRect(marker->boundingBox()) && marker->isVisible() &&
        waterLevel->percentage() == 100) {
        runSuction();
    }
}

// A fixed pass with touches off: the tool is in place at 1.5 s and pulls until 5 s. The seven
// pulses take 2.8 s and the level 3 s, so both end within the 3.5 s delay. They run beside this
// sequence, not as parts of it.
void ToothBracesView2::runSuction() {
    using namespace engine;
    TouchOff();
    placeMarker[3]->setVisible(false);
    Sprite* suction = toolIcon[kSuction];
    suction->setPosition(at(400, 20));
    const auto slurp = CallFunc::create([this, suction] {
        suctionSoundId = audio().playEffect("Water suction.mp3", true);
        suction->runAction(
            Repeat::create(Sequence::create(ScaleTo::create(0.2f, 0.99f * POSX, 0.99f * POSY),
                                            ScaleTo::create(0.2f, POSX, POSY)),
                           7));
        waterLevel->runAction(ProgressTo::create(3.0f, 0));
    });
    const auto leave = CallFunc::create([this, suction] {
        audio().stopEffect(suctionSoundId);
        // The emptied level goes with the water: left in place it would lie, drawn as
        // nothing, over the lower front teeth and their markers.
        waterLevel->setVisible(false);
        const Vec2 pick = toolIcon[kWaterPick]->position();
        suction->runAction(Sequence::create(
            DelayTime::create(1.0f), MoveTo::create(1.0f, {pick.x - 1500 * POSX, pick.y}),
            CallFunc::create([this] {
                selectedTool = 0;
                scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
            }),
            DelayTime::create(1.0f), CallFunc::create([this] {
                secondInstructionStep = 14;
                cancelPendingSteps();
                callLater("SecondMain_Instruction", 1.0f,
                          &ToothBracesView2::SecondMain_Instruction);
                showContinueAfter(2.5f);
                continuePhase = 8;
            }),
            CallFunc::create([this] { touchOnAfter(3.5f); })));
    });
    suction->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, at(400, -40)),
                                        slurp, DelayTime::create(3.5f), leave));
}

// Off the teeth the air and its sound stop, but dryingCount is kept, so the next contact goes on
// from there.
void ToothBracesView2::moveAirSyringe() {
    using namespace engine;
    Sprite* syringe = toolIcon[kAirSyringe];
    if (!probeSprite->boundingBox().intersectsRect(jawArea->boundingBox())) {
        airStream->setVisible(false);
        teeth->stopAllActions();
        audio().stopEffect(drySoundId);
        syringe->setTexture("DV_DentalWater1.png");
        return;
    }
    if (teeth->numberOfRunningActions() == 0) {
        teeth->runAction(DelayTime::create(5.0f));
        drySoundId = audio().playEffect("Dry Machine.mp3");
        airStream->setVisible(true);
    }
    syringe->setTexture("DV_DentalWater2.png");
    // One count per 1.1 s of contact: from 0 it reaches 21 after twenty delays, about 22 s, and
    // the next move on the teeth ends the stage.
    if (background->numberOfRunningActions() == 0 && dryingCount <= 20) {
        background->runAction(DelayTime::create(1.1f));
        ++dryingCount;
    } else if (dryingCount > 20 && airDone != 1) {
        finishDrying();
    }
}

void ToothBracesView2::finishDrying() {
    using namespace engine;
    airDone = 1;
    selectedTool = 0;
    audio().stopEffect(drySoundId);
    toolIcon[kAirSyringe]->setOpacity(250);
    // Step 17 shows 1 s after the slide and the button 10 s after it; phase 3 then opens bonding
    // with step 18.
    leaveWith(kAirSyringe, {stageDone(17, 10.0f, 3)});
}

}  // namespace carewynd
