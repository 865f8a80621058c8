// The last fitting stages: the two archwires laid on the upper and lower brackets, one
// elastic ligature per release on every tooth, then the recovery picture, the dentist's
// advice and the two final continue taps to the well-done screen.
#include "engine/actions/actions.h"
#include "procedures/braces/tooth_braces_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace braces;

namespace {
// Lays the two archwires in a fixed order, ties a ligature to one tooth at a time, and then leads
// through the recovery pages to the scene's end. Placing a part sets its flag at once, while
// animations, tool returns and touches follow through timed actions, so the flags and not the
// pictures decide what may happen next. When the last ligature is tied, finishLigatures hands over
// to the recovery picture and shows the final continue button. From there tapFinalContinue moves
// finalStep from 0 to 10 to 100, one stage per tap.
constexpr int kPlaced = 10;
constexpr int kWirePlacedTag = 1000;
constexpr int kTiedTag = 100000;
}  // namespace

// Wire 2 is tested only after wire 1's flag is set, so the probe can cross the second marker
// during the first pick without placing anything.
void ToothBracesView2::moveArchwire() {
    const engine::Rect tip = probeSprite->boundingBox();
    // The wire's marker need not be shown: only its box and the wire's flag count.
    if (archwire1Placed == 0) {
        if (tip.intersectsRect(archwireMarker[1]->boundingBox())) {
            placeArchwire(1);
        }
    } else if (archwire2Placed == 0) {
        if (tip.intersectsRect(archwireMarker[2]->boundingBox())) {
            placeArchwire(2);
        }
    }
}

void ToothBracesView2::placeArchwire(int wire) {
    using namespace engine;
    // Touches go off before the flag is set, because from then on moveArchwire would test the same
    // tool against the next wire's marker.
    TouchOff();
    (wire == 1 ? archwire1Placed : archwire2Placed) = kPlaced;
    Sprite* marker = archwireMarker[static_cast<std::size_t>(wire)];
    marker->setVisible(false);
    marker->setTag(kWirePlacedTag);
    Sprite* tool = toolIcon[kArchwire];
    // The tool jumps to a point 20 units above its rest and then settles: wire 1 goes to y 735 and
    // down to 715, wire 2 to 416 and down to 396. With both moves at 1.0 s, the fixed wire appears
    // after 2 seconds.
    const Vec2 hop = wire == 1 ? Vec2{373, 735} : Vec2{374, 416};
    const Vec2 rest = wire == 1 ? Vec2{373, 715} : Vec2{374, 396};
    const auto laid = CallFunc::create([this, wire, tool] {
        audio().playEffect("ToothBracketPutting.mp3");
        archwire[static_cast<std::size_t>(wire)]->setOpacity(255);
        // The first wire's tool is parked off to the left as the fixed wire appears, so the two
        // are not seen together and the texture change in the next step goes unnoticed.
        if (wire == 1) {
            tool->setPosition(at(-500, 355));
        }
    });
    // Runs after placeArchwire has returned, so wire and tool are captured by value. Wire 1 brings
    // the tool back for the second pick; wire 2 hides it and closes the stage.
    const auto next = CallFunc::create([this, wire, tool] {
        if (wire == 1) {
            if (archwire1Placed != 0 && archwire2Placed == 0) {
                tool->setTexture("DV_MainTool_9.png");
                toolToShow = kArchwire;
                scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
                selectedTool = 0;
            }
            touchOnAfter(2.0f);
            return;
        }
        if (archwire1Placed != 0 && archwire2Placed != 0) {
            selectedTool = 0;
            tool->setOpacity(0);
            leaveWith(kArchwire, praiseThenAnnounce(31, 32, 10));
        }
        touchOnAfter(15.0f);
    });
    tool->runAction(Sequence::create(JumpTo::create(1.0f, at(hop), 50, 1),
                                     MoveTo::create(1.0f, at(rest)), laid, next));
}

void ToothBracesView2::placeLigature() {
    using namespace engine;
    const Rect tip = probeSprite->boundingBox();
    for (int j = 1; j <= kToothCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        Sprite* marker = toothMarker[i];
        // Opacity, not visibility, marks a tooth as still free: it is set to 0 below, so a tied
        // tooth is passed over on later releases.
        if (!marker->boundingBox().intersectsRect(tip) || marker->opacity() != 255) {
            continue;
        }
        marker->setTag(kTiedTag);
        marker->setVisible(false);
        marker->setOpacity(0);
        Sprite* elastic = ligature[i];
        elastic->setVisible(true);
        // The final scale is saved first, since the elastic is then set to the base scale and
        // animated from there to its own size in 0.5 s.
        const float sx = elastic->scaleX(), sy = elastic->scaleY();
        elastic->setScale(POSX, POSY);
        elastic->runAction(ScaleTo::create(0.5f, sx, sy));
        ++ligatureCount;
        audio().playEffect("Elastic Band putting.mp3");
        toolIcon[kLigature]->setVisible(false);
        tied[i] = 1;
        // Ligatures 1 to 23 call the tool back; after the 24th nothing is scheduled, so the
        // finished tool does not return while finishLigatures sends it away.
        if (ligatureCount <= kToothCount - 1) {
            toolToShow = kLigature;
            scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
            touchOnAfter(1.5f);
            selectedTool = 0;
        }
        break;  // one ligature per release
    }
    if (allSet(tied) && !ligaturesDone) {
        finishLigatures();
    }
}

void ToothBracesView2::finishLigatures() {
    using namespace engine;
    ligaturesDone = true;
    IntructionOut();
    TouchOff();
    selectedTool = 0;
    toolIcon[kLigature]->setOpacity(250);
    // Counted from the moment the tool has left: step 36 at 0 s, the recovery picture at 3 s, its
    // set-up at 4 s, step 37 at 5 s, touches on at 8 s and the continue button at 9 s. A changed
    // delay shifts everything after it in this list.
    leaveWith(kLigature,
              {CallFunc::create([this] {
                   scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
                   mainInstructionStep = 36;
                   cancelPendingSteps();
                   main_Instruction();
               }),
               DelayTime::create(3.0f), CallFunc::create([this] {
                   IntructionOut();
                   recoveryLayer->runAction(ScaleTo::create(0.5f, 1));
               }),
               DelayTime::create(1.0f), CallFunc::create([this] {
                   recoverySetUp();
                   mainInstructionStep = 37;
                   cancelPendingSteps();
                   callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
                   scheduleOnce("showFinalContinue", 5.0f,
                                [this] { finalContinueButton->setVisible(true); });
               }),
               DelayTime::create(4.0f), CallFunc::create([this] { TouchOn(); })});
}

// Called when the recovery picture opens and again on the first final tap. It assigns fixed values
// and adds to none, so the repeat gives the same state.
void ToothBracesView2::recoverySetUp() {
    panelDrop = 35;
    doctorBlink->setPosition(75, 217);
    doctorBlink->setScale(POSX, POSY);
    doctorBlink->setTexture("DV_Recovery_eyeBlink.png");
    panelMask->setOpacity(0);
}

void ToothBracesView2::tapFinalContinue() {
    finalContinueButton->setVisible(false);
    Tap_Sound();
    WhichDocInstruction_ComeCurrent(2);
    TouchOff();
    touchOnAfter(3.0f);
    // The first tap plays step 38 and shows the button again after 5 s, when touches have been
    // back for 2 s. The second leaves the scene after 2 s, before touches return at 3 s. At 100
    // neither branch matches, so a further tap cannot schedule the exit twice.
    if (finalStep == 0) {
        unschedule("UseOrthodent_sound");
        mainInstructionStep = 38;
        recoverySetUp();
        cancelPendingSteps();
        callLater("main_Instruction", 1.0f, &ToothBracesView2::main_Instruction);
        scheduleOnce("showFinalContinue", 5.0f, [this] { finalContinueButton->setVisible(true); });
        finalStep = 10;
    } else if (finalStep == 10) {
        finalStep = 100;
        callLater("RedirecteViewWellDone", 2.0f, &ToothBracesView2::RedirecteViewWellDone);
    }
}

}  // namespace carewynd
