// The first stages inside the belly: the clamp placed at its ring and tapped to lift the
// liver, then the clip applier putting three clips on the duct, strictly in order.
#include "engine/actions/actions.h"
#include "procedures/laparoscopy/laparoscopic_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

// Drives the clamp and the clip applier through tags, target rings and timed calls. A pick shows
// the ring that is due and, the first time, queues a voice-over. A move carries the tool and its
// probe; when the probe meets the ring, touch is blocked, the tool is let go and a scripted
// sequence takes over. The tags on the rings and the clamp decide which step may run, and the step
// number is stored before main_Instruction is scheduled.
void LaparoscopicView2::pickClamp() {
    if (clampTarget->tag() == kClampPlaced) {
        return;
    }
    engine::Sprite* clamp = toolIcon[kClamp];
    if (clamp->tag() != kClampInPlace) {
        clampTarget->setVisible(true);
    }
    if (toolTaken[kClamp]) {
        return;
    }
    toolTaken[kClamp] = 1;
    clamp->setTexture("clampsMove.png");
    clamp->setAnchorPoint({0.95f, 0.25f});
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 18;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

// Carries the clamp until its tip meets the ring, then fixes it at its rest place. The
// kClampInPlace tag makes later moves return at once, so the clamp cannot be dragged off again.
void LaparoscopicView2::moveClamp(Vec2 p) {
    using namespace engine;
    Sprite* clamp = toolIcon[kClamp];
    if (clamp->tag() == kClampInPlace) {
        return;
    }
    const Vec2 h = holdPoint(p, at(kClampTip));
    clamp->setPosition(h);
    probeSprite->setPosition(h + at(kClampTip));
    // A hidden sprite still has a bounding box, so visibility is tested too: a pick must have
    // shown the ring first.
    if (!probeSprite->boundingBox().intersectsRect(clampTarget->boundingBox()) ||
        !clampTarget->isVisible()) {
        return;
    }
    TouchOff();
    clampTarget->setVisible(false);
    clampTarget->setTag(kClampPlaced);
    clamp->setPosition(at(kClampRest));
    clamp->setTag(kClampInPlace);
    selectedTool = 0;
    scheduleOnce("TouchOn", 0.5f, [this] { TouchOn(); });
    mainInstructionStep = 19;
    scheduleOnce("main_Instruction", 0, [this] { main_Instruction(); });
    // The player now taps the ring to lift the liver.
    clampTarget->runAction(Sequence::create(DelayTime::create(1.0f), Show::create()));
}

// Raises the organs and the clamp together in 2 s, waits 1 s and calls clampExit, whose slide
// takes 0.5 s. That makes 3.5 s, so the 4 s touch pause covers the whole sequence.
void LaparoscopicView2::liftLiver() {
    using namespace engine;
    TouchOff();
    scheduleOnce("TouchOn", 4.0f, [this] { TouchOn(); });
    selectedTool = 0;
    clampTarget->setTag(kLiverLifted);
    // A tap before the ring has shown again must not leave its pending show behind (a dead
    // ring would pulse for the rest of the scene).
    clampTarget->stopAllActions();
    clampTarget->setVisible(false);
    Sprite* clamp = toolIcon[kClamp];
    clamp->setTag(kClampLifted);
    cutOverlay->setVisible(false);
    organ[1]->setVisible(true);
    organ[3]->runAction(MoveBy::create(2.0f, {0, 570}));
    organ[1]->runAction(MoveBy::create(2.0f, {0, 330}));
    clamp->runAction(Sequence::create(MoveBy::create(2.0f, {0, 560}), DelayTime::create(1.0f),
                                      CallFunc::create([this] { clampExit(); })));
    // A second, slightly different pulse on top of the one from creation.
    runPulse(organ[1], 0.99f, 0.5f, POSX, POSY);
}

// Slides the clamp out to the left at its raised height, since the position is read here, after
// the lift. Steps 20 and 21 are called 0.5 s and 5.5 s after the slide, which gives the first one
// 5 s.
void LaparoscopicView2::clampExit() {
    using namespace engine;
    WhichDocInstruction_ComeCurrent(2);
    Sprite* clamp = toolIcon[kClamp];
    clamp->setOpacity(kFinishedTool);
    const Vec2 from = clamp->position();
    clamp->runAction(Sequence::create(
        MoveTo::create(0.5f, {from.x - 2000, from.y}), CallFunc::create([this] {
            scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
            mainInstructionStep = 20;
            scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
            secondInstructionStep = 21;
            scheduleOnce("SecondMain_Instruction", 5.5f, [this] { SecondMain_Instruction(); });
        })));
}

void LaparoscopicView2::pickClipApplier() {
    // placeClip tags the next ring but leaves it hidden; the following pick shows it.
    for (std::size_t k = 1; k <= kClipCount; ++k) {
        if (clipTarget[k]->tag() == kNextClip) {
            clipTarget[k]->setVisible(true);
        }
    }
    engine::Sprite* applier = toolIcon[kClipApplier];
    // Set on each pick, ahead of the first-pick test, because placeClip leaves the jaws closed.
    applier->setRotation(-15);
    applier->setTexture("ForceptsMove1.png");  // open
    applier->setAnchorPoint({0.8f, 0.25f});
    if (toolTaken[kClipApplier]) {
        return;
    }
    toolTaken[kClipApplier] = 1;
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 23;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

// Tests all three rings, but only one tagged kNextClip reacts, which keeps the clips in order.
void LaparoscopicView2::moveClipApplier(Vec2 p) {
    using namespace engine;
    Sprite* applier = toolIcon[kClipApplier];
    const Vec2 h = holdPoint(p, at(kClipApplierTip));
    applier->setPosition(h + at(kClipApplierHeld));
    probeSprite->setPosition(h + at(kClipApplierTip));
    for (int k = 1; k <= kClipCount; ++k) {
        Sprite* ring = clipTarget[static_cast<std::size_t>(k)];
        if (!probeSprite->boundingBox().intersectsRect(ring->boundingBox()) ||
            ring->tag() != kNextClip) {
            continue;
        }
        TouchOff();
        scheduleOnce("TouchOn", 2.0f, [this] { TouchOn(); });
        selectedTool = 0;
        WhichDocInstruction_ComeCurrent(2);
        ring->setVisible(false);
        // placeClip runs later from the action and reads the clip number from here. Clips count
        // from 1 and path rows from 0: clip 1 takes row 0, going to (247, 310) and then (357,
        // 319).
        clipIndex = k;
        const auto& path = kClipApplierPaths[static_cast<std::size_t>(k - 1)];
        // For clips 1 and 2 the moves and the wait add up to 0.5 + 1.0 + 0.5 = 2 s, as long as the
        // touch pause.
        applier->runAction(Sequence::create(MoveTo::create(0.5f, at(path[0])),
                                            MoveTo::create(1.0f, at(path[1])),
                                            k < kClipCount ? DelayTime::create(0.5f) : nullptr,
                                            CallFunc::create([this] { placeClip(); })));
    }
}

void LaparoscopicView2::placeClip() {
    using namespace engine;
    const auto k = static_cast<std::size_t>(clipIndex);
    clipBack[k]->setVisible(true);
    clipFront[k]->setVisible(true);
    Sprite* applier = toolIcon[kClipApplier];
    applier->setTexture("ForceptsMove.png");  // closed
    audio().playEffect("Elastic Band putting.mp3");
    if (clipIndex < kClipCount) {
        startDropPulse(applier);
        // After clip 1, ring 2 becomes kNextClip and rings 1 and 3 kClipsDone; after clip 2 the
        // turn passes to ring 3.
        for (std::size_t ring = 1; ring <= kClipCount; ++ring) {
            clipTarget[ring]->setTag(ring == k + 1 ? kNextClip : kClipsDone);
        }
        return;
    }
    // The scissors look for kClipsDone on ring 1, so this tag lets the cut follow.
    for (std::size_t ring = 1; ring <= kClipCount; ++ring) {
        clipTarget[ring]->setTag(kClipsDone);
    }
    WhichDocInstruction_ComeCurrent(2);
    applier->setOpacity(kFinishedTool);
    const Vec2 from = applier->position();
    applier->runAction(Sequence::create(
        DelayTime::create(1.0f), MoveTo::create(1.0f, {from.x - 2000, from.y}),
        CallFunc::create([this] {
            scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
            mainInstructionStep = 24;
            scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
            secondInstructionStep = 25;
            scheduleOnce("SecondMain_Instruction", 5.5f, [this] { SecondMain_Instruction(); });
        })));
}

}  // namespace carewynd
