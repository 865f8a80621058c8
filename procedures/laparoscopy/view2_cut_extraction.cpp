// The later stages inside the belly: the scissors sever the clipped duct, the
// electrocautery device burns the gallbladder free at the arrow, and the graspers pull it
// out before the scene fades to the closing scene.
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "procedures/laparoscopy/laparoscopic_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

namespace {
// Takes the scene from the cut to the change to the closing scene. One sprite, clipTarget[1],
// serves as the ring for the scissors and then as the arrow for the cautery, and its tag goes from
// kClipsDone to kDuctSevered to kSeparated to open and close each stage. The player's moves start
// the cut and the burns; what follows runs as actions that call the next method when they end.
// bladderCut[1] and grasperA are handed from stage to stage, so their position and angle carry
// over.
constexpr int kBurnsToSeparate = 3;
}  // namespace

void LaparoscopicView2::pickScissors() {
    if (clipTarget[1]->tag() == kClipsDone) {
        clipTarget[1]->setVisible(true);
    }
    toolIcon[kScissors]->setTexture("Chaku_1.png");
    if (toolTaken[kScissors]) {
        return;
    }
    toolTaken[kScissors] = 1;
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 27;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

void LaparoscopicView2::moveScissors(Vec2 p) {
    using namespace engine;
    Sprite* scissors = toolIcon[kScissors];
    const Vec2 h = holdPoint(p, at(kScissorsTip));
    scissors->setPosition(h);
    probeSprite->setPosition(h + at(kScissorsTip));
    if (!probeSprite->boundingBox().intersectsRect(clipTarget[1]->boundingBox()) ||
        clipTarget[1]->tag() != kClipsDone) {
        return;
    }
    TouchOff();
    clipTarget[1]->setVisible(false);
    // Retagged at once, so that another move over the ring does not start the cut again;
    // pickCautery waits for this tag.
    clipTarget[1]->setTag(kDuctSevered);
    scissors->runAction(Sequence::create(
        MoveTo::create(1.0f, at(kScissorsPath[0])), MoveTo::create(1.0f, at(kScissorsPath[1])),
        CallFunc::create([this] {
            // The blades run as a separate action, 4 frames of 0.1 s, so severDuct starts along
            // with the snip and not after it.
            toolIcon[kScissors]->runAction(Animate::create(
                {"Chaku_1.png", "Chaku_2.png", "Chaku_3.png", "Chaku_4.png"}, 0.1f));
            audio().playEffect("Scissor.mp3");
        }),
        CallFunc::create([this] { severDuct(); })));
    selectedTool = 0;
    scheduleOnce("TouchOn", 5.0f, [this] { TouchOn(); });
}

void LaparoscopicView2::severDuct() {
    using namespace engine;
    organ[1]->setVisible(false);
    bladderCut[1]->setVisible(true);
    bladderCut[2]->setVisible(true);
    bladderCut[1]->setPosition(at(263, 645));
    // The duct's halves drop apart with their clips.
    for (std::size_t k = 1; k <= kClipCount; ++k) {
        // True for clips 2 and 3, which vanish after the drop. Clip 1 stays in view, and its front
        // alone calls scissorsExit, so the exit runs once and not three times.
        const bool last = k > 1;
        clipBack[k]->runAction(
            Sequence::create(MoveBy::create(0.2f, {0, -90}), last ? Hide::create() : nullptr));
        clipFront[k]->runAction(
            Sequence::create(MoveBy::create(0.2f, {0, -90}),
                             last ? Hide::create() : CallFunc::create([this] { scissorsExit(); })));
    }
    bladderCut[2]->runAction(MoveBy::create(0.2f, {0, -90}));
    bladderCut[1]->runAction(
        Repeat::create(Sequence::create(ScaleTo::create(0.2f, 0.98f * POSX, 0.98f * POSY),
                                        ScaleTo::create(0.2f, POSX, POSY)),
                       5));
    // The stretch in burn and the 20 degree turn in separationDone pivot on this point.
    bladderCut[1]->setAnchorPoint({0.2f, 0.8f});
}

void LaparoscopicView2::scissorsExit() {
    using namespace engine;
    Sprite* scissors = toolIcon[kScissors];
    scissors->setOpacity(kFinishedTool);
    const Vec2 from = scissors->position();
    scissors->runAction(Sequence::create(
        MoveTo::create(1.0f, {from.x - 2000, from.y}), CallFunc::create([this] {
            // The grasper comes in and takes hold of the cut part on its way.
            grasperA->runAction(
                Spawn::create(MoveTo::create(1.0f, at(40, 739)),
                              Sequence::create(DelayTime::create(0.8f), CallFunc::create([this] {
                                                   grasperA->setTexture("ForceptsMove_CutPart.png");
                                               }))));
        })));
    // At 5 it lies just above the 4 that moveCautery gives the device on the far right, so the
    // device passes behind it.
    bladderCut[1]->setLocalZOrder(5);
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    mainInstructionStep = 28;
    scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
}

void LaparoscopicView2::pickCautery() {
    using namespace engine;
    Sprite* device = toolIcon[kCautery];
    device->setTexture("electronic-device.png");
    device->setAnchorPoint({0.4f, 0.4f});
    deviceWire->setVisible(true);
    Sprite* arrow = clipTarget[1];
    if (arrow->tag() == kDuctSevered) {
        // Ends the ring's pulse and, on a repeated pick, the earlier swing, so that two swings do
        // not run on the arrow at once.
        arrow->stopAllActions();
        arrow->setPosition(at(kArrowPlace));
        arrow->setVisible(true);
        arrow->setLocalZOrder(3);
        arrow->setTexture("Common_Arrow.png");
        arrow->setRotation(30);
        const Vec2 rest = at(kArrowPlace);
        arrow->runAction(RepeatForever::create(Sequence::create(
            MoveTo::create(0.5f, {rest.x - 20, rest.y - 15}), MoveTo::create(0.5f, rest))));
    }
    if (toolTaken[kCautery]) {
        return;
    }
    toolTaken[kCautery] = 1;
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 30;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

// While the tip is on the arrow, a call does one of three things: burn, wait for the last burn, or
// finish. With steady moves on the arrow from 0 s, the burns come at about 0, 2.1 and 4.2 s, and
// the next move that hits calls finishSeparation.
void LaparoscopicView2::moveCautery(Vec2 p) {
    engine::Sprite* device = toolIcon[kCautery];
    const Vec2 h = holdPoint(p, at(kCauteryTip));
    device->setPosition(h);
    // Far right it goes in below the organs.
    device->setLocalZOrder(p.x < kCauteryBelowOrgansFromX ? 100 : 4);
    probeSprite->setPosition(h + at(kCauteryTip));
    if (!probeSprite->boundingBox().intersectsRect(clipTarget[1]->boundingBox()) ||
        clipTarget[1]->tag() != kDuctSevered) {
        return;
    }
    // The delay on the background spaces the burns 2.1 s apart. After the third burn
    // the next touch of the arrow separates, also once that burn's delay has run out
    // (burning on would leave the count past three for good and the step unfinishable).
    if (bloodyBackground->numberOfRunningActions() == 0 && burnCount < kBurnsToSeparate) {
        burn();
    } else if (burnCount >= kBurnsToSeparate) {
        finishSeparation();
    }
}

void LaparoscopicView2::burn() {
    using namespace engine;
    // moveCautery uses the count of actions on this sprite as its timer, so any other action
    // running on bloodyBackground would hold up the burns.
    bloodyBackground->runAction(DelayTime::create(2.1f));
    bladderCut[1]->runAction(Sequence::create(ScaleTo::create(0.5f, 1.1f * POSX, POSY),
                                              DelayTime::create(0.3f),
                                              ScaleTo::create(0.2f, POSX, POSY)));
    smokeEffect->runAction(
        Sequence::create(Show::create(), DelayTime::create(1.0f), Hide::create()));
    // Kept so that finishSeparation can cut off the last burn's sound, as it may come before the
    // 2.1 s are over.
    burnSoundId = audio().playEffect("electrocutery device.mp3");
    ++burnCount;
}

// Ends the player's part: the device slides out for 1 s, separationDone turns the parts for 0.5 s,
// and extract begins 1 s after that call. Touch is switched off here, and the steps down to the
// scene change do not schedule it back on themselves.
void LaparoscopicView2::finishSeparation() {
    using namespace engine;
    audio().stopEffect(burnSoundId);
    TouchOff();
    clipTarget[1]->setTag(kSeparated);
    clipTarget[1]->setVisible(false);
    burnCount = 80;
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    Sprite* device = toolIcon[kCautery];
    device->setOpacity(kFinishedTool);
    const Vec2 from = device->position();
    device->runAction(Sequence::create(MoveTo::create(1.0f, {from.x - 4000, from.y}),
                                       CallFunc::create([this] { separationDone(); }),
                                       DelayTime::create(1.0f),
                                       CallFunc::create([this] { extract(); })));
}

void LaparoscopicView2::separationDone() {
    using namespace engine;
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    mainInstructionStep = 31;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
    // Both turn by the same angle in the same time, so the grasper seems to keep its hold.
    bladderCut[1]->runAction(RotateTo::create(0.5f, 20));
    grasperA->runAction(RotateTo::create(0.5f, 20));
    WhichDocInstruction_ComeCurrent(2);
}

// Nests callbacks because a sequence moves just the sprite it runs on, and three sprites take
// turns here. The pull of 0.2 s, grasperB's 1 s, the wait of 3 s, grasperA's 0.2 s and the last
// delay of 2 s bring the scene change about 6.4 s after the start.
void LaparoscopicView2::extract() {
    using namespace engine;
    grasperA->runAction(MoveTo::create(0.2f, at(41, 638)));
    bladderCut[1]->runAction(Sequence::create(
        MoveBy::create(0.2f, {0, -150}), CallFunc::create([this] {
            grasperB->runAction(Sequence::create(
                MoveTo::create(1.0f, at(63, 93)), CallFunc::create([this] {
                    mainInstructionStep = 32;
                    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
                }),
                DelayTime::create(3.0f), CallFunc::create([this] {
                    // grasperA lets go; grasperB pulls the gallbladder out of the picture.
                    grasperA->runAction(Sequence::create(
                        MoveBy::create(0.2f, {-500, 0}), CallFunc::create([this] {
                            grasperB->runAction(MoveTo::create(1.0f, at(63, -500)));
                            bladderCut[1]->runAction(MoveBy::create(1.5f, {0, -500}));
                            scheduleOnce("RedirecteTo_NextPart3", 2.0f,
                                         [this] { RedirecteTo_NextPart3(); });
                        })));
                })));
        })));
}

}  // namespace carewynd
