// The fitting scene's controller: the continue taps that open the stages, the tool bar
// (arrival, pick rules, drag offsets, release rules) and the routing of moves to the stages.
#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress/progress_bar.h"
#include "procedures/braces/tooth_braces_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace braces;

// Puts the tool numbered by toolToShow into its slot and starts its pulse. The field is read when
// the call runs, a second after tapContinue or openStage schedules it, so it must keep its value
// until then. A number outside 1 to toolCount is ignored, because it indexes toolIcon, toolBack
// and kSlotPositions.
void ToothBracesView2::WhichMainTool_Current(int) {
    if (toolToShow < 1 || toolToShow > toolCount) {
        return;
    }
    const auto k = static_cast<std::size_t>(toolToShow);
    engine::Sprite* tool = toolIcon[k];
    tool->setPosition(at(kSlotPositions[k]));
    toolBack[k]->setPosition(at(plateSlot));
    runPulse(tool, 0.9f, 0.3f, POSX, POSY);
    // kBracket, for example, gives which = 1 and so DV_MainTool_7.png. Tools other than these
    // three keep the texture and visibility they already have.
    if (toolToShow == kMolarBand || toolToShow == kBracket || toolToShow == kLigature) {
        static constexpr const char* kSlotPictures[] = {"DV_MainTool_2.png", "DV_MainTool_7.png",
                                                        "DV_Elastic.png"};
        const int which = toolToShow == kMolarBand ? 0 : toolToShow == kBracket ? 1 : 2;
        tool->setTexture(kSlotPictures[which]);
        tool->setVisible(true);
    }
}

void ToothBracesView2::onTouchBegan(Vec2 p, const engine::Touch&) {
    if (continueButton->isVisible() && continueButton->boundingBox().containsPoint(p)) {
        tapContinue();
    } else if (finalContinueButton->isVisible() &&
               finalContinueButton->boundingBox().containsPoint(p)) {
        tapFinalContinue();
    }
    for (int k = 1; k <= toolCount; ++k) {
        const engine::Sprite* tool = toolIcon[static_cast<std::size_t>(k)];
        // The loop goes on after a hit, so where icons overlap canPick is asked again for the
        // later one, with selectedTool already set.
        if (tool->boundingBox().containsPoint(p) && canPick(tool)) {
            pickTool(k, p);
        }
    }
}

// Uses continuePhase to choose what the tap opens. The button, sound and instruction change happen
// on each tap, while the continueDone flag lets a phase open its stage once.
void ToothBracesView2::tapContinue() {
    continueButton->setVisible(false);
    Tap_Sound();
    WhichDocInstruction_ComeCurrent(2);
    const auto phase = static_cast<std::size_t>(continuePhase);
    // The cast turns a negative phase into a huge index, so this one comparison rejects values
    // below zero as well as those past the end.
    if (phase >= continueDone.size() || continueDone[phase] != 0) {
        return;
    }
    // Phases 9 and 11 have no stage of their own.
    static constexpr int kStageTool[] = {0,        kMolarBand,   kWaterPick, kBonding,
                                         kBracket, kCuringLight, kArchwire,  kLigature};
    // Runs parallel to kStageTool, both indexed by phase: phase 4 opens kBracket with main step
    // 21. Entry 0 is filler, as the range test below starts at 1.
    static constexpr int kStageStep[] = {0, 6, 10, 18, 21, 24, 29, 34};
    if (continuePhase >= 1 && continuePhase <= 7) {
        continueDone[phase] = 1;
        openStage(kStageTool[phase], kStageStep[phase]);
    } else if (continuePhase == 8) {
        // Unlike openStage, this phase shows its text at once through thirdInstructionStep, and
        // just the tool waits a second.
        continueDone[phase] = 1;
        TouchOff();
        toolToShow = kAirSyringe;
        scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
        thirdInstructionStep = 15;
        ThirdMain_Instruction();
        touchOnAfter(1.5f);
        IntructionIN();
    } else if (continuePhase == 10) {
        continueDone[phase] = 1;
        TouchOff();
        // Sends the next continue tap to phase 7, which opens kLigature with main step 34. No tool
        // is brought in here; the tap only puts step 33 in between.
        continuePhase = 7;
        secondInstructionStep = 33;
        callLater("SecondMain_Instruction", 1.0f, &ToothBracesView2::SecondMain_Instruction);
        showContinueAfter(8.0f);
        touchOnAfter(1.5f);
    }
}

// Touch is switched off first and asked back after 1.5 seconds, later than the one second the tool
// and its text wait, so nothing can be picked before it is in place.
void ToothBracesView2::openStage(int tool, int mainStep) {
    TouchOff();
    toolToShow = tool;
    scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
    mainInstructionStep = mainStep;
    callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
    touchOnAfter(1.5f);
}

// Puts tool k in the hand, slides its plate away and shows the targets that are still open. k must
// lie within 1 to toolCount. Later picks repeat the marker work, because releaseTool hides the
// markers, but skip the instruction.
void ToothBracesView2::pickTool(int k, Vec2 p) {
    const auto i = static_cast<std::size_t>(k);
    engine::Sprite* tool = toolIcon[i];
    selectedTool = k;
    Tap_Sound();
    takeInHand(tool);
    // The target is worked out from where plate 1 stands at this moment, whichever tool is picked,
    // and not from plateSlot.
    const Vec2 plate = toolBack[1]->position();
    toolBack[i]->runAction(engine::MoveTo::create(0.5f, {plate.x - 500 * POSX, plate.y}));
    // Must be read before firstPick sets the flag for this tool.
    const bool first = toolTaken[i] == 0;
    switch (k) {
        case kMolarBand:
            for (std::size_t m = 1; m <= 2; ++m) {
                // Markers tagged 100 are passed over here and in releaseTool, so neither a pick
                // nor a release changes their visibility.
                if (placeMarker[m]->tag() != 100) {
                    placeMarker[m]->setVisible(true);
                }
            }
            if (first) {
                tool->setTexture("molarband-pick-use.png");
                firstPick(k, 7);
            } else if (bandRepick != 0) {
                // A one-time request: the pick that swaps the texture also clears it, so further
                // picks leave the picture alone until it is set again.
                bandRepick = 0;
                tool->setTexture("molarband-pick-use.png");
            }
            break;
        case kWaterPick:
            tool->setTexture("DV_DentalWater2.png");
            if (first) {
                firstPick(k, 11);
                spray->setVisible(true);
            }
            break;
        case kSuction:
            placeMarker[3]->setVisible(true);
            placeMarker[3]->setPosition(at(kSuctionMarker));
            if (first) {
                tool->setTexture("Water_suction.png");
                suctionTube->setVisible(true);
                firstPick(k, 13);
            }
            break;
        case kAirSyringe:
            if (first) {
                airStream->setVisible(true);
                firstPick(k, 16);
            }
            break;
        case kBonding:
            // A tooth whose bonding spot has reached full opacity gets no marker.
            showToothMarkers([this](std::size_t j) { return bondingSpot[j]->opacity() != 255; });
            if (first) {
                tool->setTexture("bondigagentapply-tool.png");
                firstPick(k, 19);
                // Places the tool and the probe straight away with offsets of their own; from the
                // first move on, onTouchMoved uses the kGrips entry instead.
                const Vec2 h = holdPoint(p, at(kBondingFirstPick.tip));
                tool->setPosition(h + at(kBondingFirstPick.tool));
                probeSprite->setPosition(h + at(kBondingFirstPick.tip));
            }
            break;
        case kBracket:
            // The tag on a tooth marker decides which tool it is offered to: 100 for the bracket
            // here, 1000 for the curing light below.
            showToothMarkers([this](std::size_t j) { return toothMarker[j]->tag() == 100; });
            if (first) {
                tool->setTexture("DV_Brackets.png");
                firstPick(k, 22);
            }
            break;
        case kCuringLight:
            tool->setTexture("DV_Curing_1.png");
            curingCable->setVisible(true);
            showToothMarkers([this](std::size_t j) { return toothMarker[j]->tag() == 1000; });
            if (first) {
                firstPick(k, 25);
            }
            break;
        case kArchwire:
            // One tool number serves two wires in turn. The first is in hand until archwire1Placed
            // is set, then the second; with both placed, a pick changes no texture or marker.
            if (archwire1Placed == 0) {
                tool->setTexture("archwire_1_1.png");
                if (archwireMarker[1]->tag() == 10) {
                    archwireMarker[1]->setVisible(true);
                }
                if (archwireFirstPick == 0) {
                    archwireFirstPick = 1;
                    // Passing 0 leaves toolTaken for the archwire unset, so the second wire still
                    // counts as a first pick below and shows step 30 again. archwireFirstPick
                    // keeps this branch from repeating.
                    firstPick(0, 30);
                }
            } else if (archwire2Placed == 0) {
                tool->setTexture("archwire_2_2.png");
                if (archwireMarker[2]->tag() == 10) {
                    archwireMarker[2]->setVisible(true);
                }
                if (first) {
                    firstPick(k, 30);
                }
            }
            break;
        case kLigature:
            showToothMarkers([this](std::size_t j) { return toothMarker[j]->opacity() == 255; });
            if (first) {
                tool->setTexture("DV_Elastic.png");
                firstPick(k, 35);
            }
            break;
        default:
            break;
    }
}

// Marks the tool as taken and shows its step immediately. Tool 0 means show the step without
// marking anything. The cancel comes before the new step, which is called directly and so does not
// depend on what was pending.
void ToothBracesView2::firstPick(int tool, int secondStep) {
    if (tool > 0) {
        toolTaken[static_cast<std::size_t>(tool)] = 1;
    }
    cancelPendingSteps();
    secondInstructionStep = secondStep;
    SecondMain_Instruction();
}

// Calls the test with tooth numbers from 1 to kToothCount and shows the markers that pass. It
// never hides one that fails, so it counts on hideToothMarkers having run at the last release.
template <class Test>
void ToothBracesView2::showToothMarkers(Test shows) {
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        if (shows(j)) {
            toothMarker[j]->setVisible(true);
        }
    }
}

void ToothBracesView2::hideToothMarkers() {
    for (std::size_t j = 1; j <= kToothCount; ++j) {
        toothMarker[j]->setVisible(false);
    }
}

// Moves the held tool and the probe first, then lets the stage's own method act, so that method
// works with this move's positions. selectedTool 0 means an empty hand.
void ToothBracesView2::onTouchMoved(Vec2 p, const engine::Touch&) {
    if (selectedTool < 1 || selectedTool > toolCount) {
        return;
    }
    const bool bothWires = archwire1Placed != 0 && archwire2Placed != 0;
    // Once both wires are placed, the archwire icon and the probe no longer follow the finger,
    // though moveArchwire is still called.
    if (selectedTool != kArchwire || !bothWires) {
        const Grip& grip = kGrips[static_cast<std::size_t>(selectedTool)];
        const bool secondWire = selectedTool == kArchwire && archwire1Placed != 0;
        const Vec2 h = holdPoint(p, at(grip.tip));
        // The second wire has its own icon offset but shares the grip's tip, so the probe is
        // placed the same way for both wires.
        toolIcon[static_cast<std::size_t>(selectedTool)]->setPosition(
            h + at(secondWire ? kSecondArchwireHeld : grip.tool));
        probeSprite->setPosition(h + at(grip.tip));
    }
    switch (selectedTool) {
        case kMolarBand:
            moveMolarBand();
            break;
        case kWaterPick:
            moveWaterPick();
            break;
        case kSuction:
            moveSuction();
            break;
        case kAirSyringe:
            moveAirSyringe();
            break;
        case kBonding:
            moveBonding();
            break;
        case kBracket:
            moveBracket();
            break;
        case kCuringLight:
            moveCuringLight();
            break;
        case kArchwire:
            moveArchwire();
            break;
        default:
            break;  // the ligature is placed on release
    }
}

// Undoes what the pick showed, then empties the hand. The number is copied to k because
// selectedTool may change during the release.
void ToothBracesView2::onTouchEnded(Vec2 p, const engine::Touch&) {
    if (selectedTool > 0) {
        const int k = selectedTool;
        releaseTool(k);
        // Tested again so that a tool whose release cleared the selection is neither brought back
        // nor pulsed.
        if (selectedTool > 0) {
            bringBackIfUnseen(toolIcon[static_cast<std::size_t>(k)],
                              kSlotPositions[static_cast<std::size_t>(k)]);
            runPulse(toolIcon[static_cast<std::size_t>(k)], 0.95f, 0.2f, POSX, POSY);
        }
        selectedTool = 0;
    }
    logTouch(p);
}

void ToothBracesView2::releaseTool(int tool) {
    switch (tool) {
        case kMolarBand:
            for (std::size_t m = 1; m <= 2; ++m) {
                if (placeMarker[m]->tag() != 100) {
                    placeMarker[m]->setVisible(false);
                }
            }
            break;
        case kWaterPick:
            // Ends actions left running on the teeth together with the looping work of the tool,
            // so neither outlasts the touch.
            teeth->stopAllActions();
            engine::audio().stopEffect(showerSoundId);
            spray->setVisible(false);
            break;
        case kSuction:
            placeMarker[3]->setVisible(false);
            break;
        case kAirSyringe:
            airStream->setVisible(false);
            teeth->stopAllActions();
            engine::audio().stopEffect(drySoundId);
            break;
        case kBonding:
        case kBracket:
        case kCuringLight:
            hideToothMarkers();
            break;
        case kArchwire:
            archwireMarker[1]->setVisible(false);
            archwireMarker[2]->setVisible(false);
            break;
        case kLigature:
            // The ligature is placed at release, and before the markers are hidden, so
            // placeLigature still finds them as the pick left them.
            placeLigature();
            hideToothMarkers();
            break;
        default:
            break;
    }
}

// Slides the tool 2000 units left over one second, then runs the given actions. The slide is
// inserted at the front, so nothing in the list starts before the tool has left; an empty list
// gives just the slide.
void ToothBracesView2::leaveWith(int tool, std::vector<std::shared_ptr<engine::Action>> after) {
    engine::Sprite* sprite = toolIcon[static_cast<std::size_t>(tool)];
    const Vec2 from = sprite->position();
    after.insert(after.begin(), engine::MoveTo::create(1.0f, {from.x - 2000 * POSX, from.y}));
    sprite->runAction(engine::Sequence::create(std::move(after)));
}

// Returns an action and changes nothing until that action runs, which lets it stand in a list such
// as the one leaveWith takes. The arguments are captured by value, so they outlive this call.
std::shared_ptr<engine::Action> ToothBracesView2::stageDone(int next, float continueAfter,
                                                            int phase) {
    return engine::CallFunc::create([this, next, continueAfter, phase] {
        scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
        mainInstructionStep = next;
        // Cancelling has to come before the callLater below, or the newly scheduled step could be
        // dropped with the old ones.
        cancelPendingSteps();
        callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
        showContinueAfter(continueAfter);
        continuePhase = phase;
    });
}

// Builds a timed list: praise at 0 seconds, panel call at 2, next step set at 3 and shown at 4.
// The continue button is requested at 3 with a delay of 8, so about second 11.
std::vector<std::shared_ptr<engine::Action>> ToothBracesView2::praiseThenAnnounce(int praise,
                                                                                  int next,
                                                                                  int phase) {
    using namespace engine;
    return {CallFunc::create([this, praise] {
                scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
                mainInstructionStep = praise;
                cancelPendingSteps();
                main_Instruction();
            }),
            DelayTime::create(2.0f), CallFunc::create([this] { IntructionOut(); }),
            DelayTime::create(1.0f), CallFunc::create([this, next, phase] {
                // mainInstructionStep held the praise until now. Setting it earlier would be a
                // risk, since main_Instruction takes its step from the field and not from an
                // argument.
                mainInstructionStep = next;
                cancelPendingSteps();
                callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
                showContinueAfter(8.0f);
                continuePhase = phase;
            })};
}

}  // namespace carewynd
