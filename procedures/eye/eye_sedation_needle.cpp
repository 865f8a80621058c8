// The alcohol wipe rubbed over the vein, the needle that goes in under the skin and
// fills with sedative, and the tap that pulls it out again.
#include "engine/actions/actions.h"
#include "engine/progress/progress_bar.h"
#include "procedures/eye/eye_operation_view.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

namespace {
// Each rubbing move adds 1, so a liquid starting at 0 needs 253 moves in contact.
constexpr std::uint8_t kRubbedOpacity = 253;
// Below the pick threshold: a used tool stays where it is.
constexpr std::uint8_t kNeedleUsedOpacity = 251;
}  // namespace

// Progress is kept in the liquid's own opacity, and only moves with the probe on the liquid count.
// Reaching the limit just sets wipeDone; the next move calls finishWipe.
void EyeOperationView::rubWipe(Vec2 p) {
    const Vec2 h = holdPoint(p, kWipeGrip.tip);
    toolIcon[kWipe]->setPosition(at(h + kWipeGrip.tool));
    probeSprite->setPosition(at(h + kWipeGrip.tip));
    if (wipeDone && !wipeFinished) {
        // The first move after the liquid is full, wherever the finger is.
        finishWipe();
        return;
    }
    if (wipeDone || !probeSprite->boundingBox().intersectsRect(alcoholLiquid->boundingBox())) {
        return;
    }
    handHint->setOpacity(0);
    alcoholLiquid->setOpacity(static_cast<std::uint8_t>(alcoholLiquid->opacity() + 1));
    // At most one rub sound per 0.2 s.
    if (background->numberOfRunningActions() == 0) {
        // The delay serves only as a timer: while it runs, the background's action count is not
        // zero and no new sound starts. Another action on the background would silence the rub as
        // well.
        background->runAction(engine::DelayTime::create(0.2f));
        engine::audio().playEffect("spreading mask.mp3");
    }
    if (alcoholLiquid->opacity() >= kRubbedOpacity) {
        wipeDone = true;
    }
}

// Sends the wipe off and hands over to the needle. wipeFinished keeps later moves from repeating
// this, while wipeDone stays true because moveNeedle requires it. Touches return at 1.0 s, as the
// wipe's exit ends; the needle's turn comes at 2.0 s and its instruction at 2.5 s.
void EyeOperationView::finishWipe() {
    using namespace engine;
    TouchOff();
    selectedTool = 0;
    wipeFinished = true;
    ivTargetMarker->setVisible(false);
    toolIcon[kWipe]->runAction(
        Spawn::create(MoveBy::create(1.0f, {-1000 * POSX, 0}), RotateTo::create(0.3f, 720)));
    callLater("complate_partical", 1.0f, &EyeOperationView::complate_partical);
    callLater("TouchOn", 1.0f, &EyeOperationView::TouchOn);
    toolToShow = kNeedle;
    callLater("WhichMainTool_Current", 2.0f, &EyeOperationView::WhichMainTool_Current);
    mainInstructionStep = 4;
    callLater("main_Instruction", 2.5f, &EyeOperationView::main_Instruction);
}

void EyeOperationView::moveNeedle(Vec2 p) {
    const Vec2 h = holdPoint(p, kNeedleGrip.tip);
    toolIcon[kNeedle]->setPosition(at(h + kNeedleGrip.tool));
    probeSprite->setPosition(at(h + kNeedleGrip.tip));
    // wipeDone is the needle's permission: it is set by a full rub and cleared by insertNeedle, so
    // further moves do not insert the needle again. The ring's box counts even while the ring is
    // hidden.
    if (wipeDone && probeSprite->boundingBox().intersectsRect(ivTargetMarker->boundingBox())) {
        insertNeedle();
    }
}

void EyeOperationView::insertNeedle() {
    using namespace engine;
    TouchOff();
    wipeDone = false;
    selectedTool = 0;
    ivTargetMarker->setVisible(false);
    Sprite* needle = toolIcon[kNeedle];
    // The first MoveTo below goes to this same point, so it acts as a 0.5 s pause before the push.
    needle->setPosition(at(240, 647));
    // It slides under the upper skin, fills and injects, and waits to be tapped out.
    needle->setLocalZOrder(2);
    // Timeline: the bar starts at 1.0 s and is full at 1.9 s, the press sounds at 2.1 s, the blood
    // shows at 3.1 s and the tap is armed at 4.1 s. TouchOn at 4.5 s must stay later than that, so
    // change these durations together.
    needle->runAction(Sequence::create(
        MoveTo::create(0.5f, at(240, 647)), MoveTo::create(0.5f, at(290, 631)),
        CallFunc::create([this, needle] {
            auto bar = ProgressBar::create("needle_Bloody.png");
            bar->setMidpoint({0, 0});
            bar->setBarChangeRate({0, 1});
            bar->setAnchorPoint({0.5f, 0});
            bar->setColor({255, 0, 0});
            bar->setPosition(170, 2);
            bar->setPercentage(0);
            // The needle takes over the bar as its child; syringeFill only points to it, for
            // tapNeedleOut to drain later.
            syringeFill = needle->addChild(std::move(bar), 31);
            syringeFill->runAction(ProgressTo::create(0.9f, 100));
        }),
        DelayTime::create(1.1f),
        CallFunc::create([] { engine::audio().playEffect("injection press.mp3"); }),
        MoveTo::create(1.0f, at(339, 616)),
        CallFunc::create([this] { injectionBlood->setVisible(true); }), DelayTime::create(1.0f),
        CallFunc::create([this, needle] {
            needle->setOpacity(kNeedleUsedOpacity);
            needleOutMarker->setTag(10);
            needleOutMarker->setVisible(true);
        })));
    secondInstructionStep = 6;
    // Drops a pending call, which would otherwise show step 6 before its time.
    unschedule("SecondMain_Instruction");
    callLater("SecondMain_Instruction", 4.0f, &EyeOperationView::SecondMain_Instruction);
    callLater("TouchOn", 4.5f, &EyeOperationView::TouchOn);
}

// Acts only on a visible ring with tag 10, the state set at the end of insertNeedle's sequence.
// The needle then leaves by the way it came, and the IV tube's turn is prepared once it is gone.
void EyeOperationView::tapNeedleOut(Vec2 p) {
    if (!needleOutMarker->boundingBox().containsPoint(p) || needleOutMarker->tag() != 10 ||
        !needleOutMarker->isVisible()) {
        return;
    }
    using namespace engine;
    Tap_Sound();
    // Disarms the ring at once, since the exit takes 2.0 s and a second tap would start it again.
    needleOutMarker->setTag(100);
    needleOutMarker->setVisible(false);
    // The mark is also the target that moveTube tests for the IV tube.
    scheduleOnce("punctureMark", 0.3f, [this] { punctureMark->setVisible(true); });
    // Null until insertNeedle's sequence has made the bar.
    if (syringeFill) {
        syringeFill->runAction(ProgressTo::create(0.3f, 0));
    }
    Sprite* needle = toolIcon[kNeedle];
    needle->runAction(Sequence::create(
        MoveTo::create(1.0f, at(240, 647)), MoveBy::create(1.0f, {-1000 * POSX, 0}),
        CallFunc::create([this, needle] {
            // Raised only after the exit, so the needle stays under the upper skin while it is
            // drawn out.
            needle->setLocalZOrder(100);
            callLater("complate_partical", 1.0f, &EyeOperationView::complate_partical);
            toolToShow = kIvTube;
            callLater("WhichMainTool_Current", 1.0f, &EyeOperationView::WhichMainTool_Current);
            mainInstructionStep = 34;
            // Both instruction timers are cleared so that no prompt from the needle step appears
            // over the tube's, due 1.5 s from here.
            unschedule("main_Instruction");
            unschedule("SecondMain_Instruction");
            callLater("main_Instruction", 1.5f, &EyeOperationView::main_Instruction);
        })));
}

}  // namespace carewynd
