// The operating view: the syringe inserted over the retina and tapped to inject an air
// bubble that pushes the retina back, the tear sealed by freezing-probe shots, and the
// speculum tapped away.
#include "engine/actions/actions.h"
#include "procedures/eye/eye_operation_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

namespace {
// Opacity doubles as the stage's state here. The values lie so close to 255 that the picture looks
// unchanged, but code compares them exactly: retinaView goes from 255 (needle not in) to 252
// (inserted) to 250 (injected). Fading retinaView or giving it another opacity would shut the
// gates in insertSyringe and injectBubble.
constexpr std::uint8_t kFaceOperating = 250;
constexpr std::uint8_t kInserted = 252;
constexpr std::uint8_t kInjected = 250;
constexpr std::uint8_t kProbeAway = 252;
constexpr int kShotsToGive = 5;
constexpr int kFrozen = 1000;
// Tags on the two speculum halves: removeSpeculum accepts a tap on a half only while its tag is
// kHalvesTappable.
constexpr int kHalvesTappable = 100;
constexpr int kHalvesUsed = 10000;
}  // namespace

// Touch stays off while the view is built: the operating layer comes at 0.5 s, touch returns at
// 4.5 s and the syringe is called at 5.5 s. Eye_Operates must run before any syringe handling,
// since it creates retinaView, bubble and syringeTarget, which the methods below use unchecked.
void EyeOperationView2::Specular_DirectCall() {
    TouchOff();
    zoomedFace->setOpacity(kFaceOperating);
    callLater("Eye_Operates", 0.5f, &EyeOperationView2::Eye_Operates);
    callLater("TouchOn", 4.5f, &EyeOperationView2::TouchOn);
    speculumHintMarker->setVisible(false);
    if (firstTime(Once::SyringeStage)) {
        secondInstructionStep = 21;
        recallLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
    }
    toolToShow = kSyringe;
    callLater("WhichMainTool_Current", 5.5f, &EyeOperationView2::WhichMainTool_Current);
}

void EyeOperationView2::Eye_Operates() {
    syringeAllowed = true;
    operatingLayer = addChild(engine::Layer::create(), 30);
    addScaledSprite("EyeDropbg.png", at(384, 512), 0, operatingLayer);
    retinaView = addScaledSprite("OperateEye_1.png", at(318, 559), 0, operatingLayer);
    bubble = addSprite("bubble1.png", at(377, 706), 0, operatingLayer);
    // Scale 0 keeps the bubble unseen until injectBubble grows it. With the anchor at 0.8 of the
    // width and 0.6 of the height it spreads mostly to the left of its position.
    bubble->setScale(0);
    bubble->setAnchorPoint({0.8f, 0.6f});
    syringeTarget = addScaledSprite("Red-Round-Indication.png", at(442, 716), 15, operatingLayer);
    runPulse(syringeTarget, 0.95f, 0.2f, POSX, POSY);
    // Transparent until the syringe is picked; the pulse already runs, and opacity has no effect
    // on the bounding box that insertSyringe tests.
    syringeTarget->setOpacity(0);
}

// The ring is shown on every pick; the texture change and the new instruction belong to the first
// pick alone.
void EyeOperationView2::pickSyringe() {
    syringeTarget->setOpacity(255);
    if (!syringeFirstPick) {
        return;
    }
    syringeFirstPick = false;
    freezingMark->setPosition(at(526, 545));
    engine::Sprite* syringe = toolIcon[kSyringe];
    syringe->stopAllActions();
    syringe->setTexture("EyeInjection_Anim_1.png");
    secondInstructionStep = 23;
    unschedule("ThirdMain_Instruction");
    callLater("SecondMain_Instruction", 0.2f, &EyeOperationView2::SecondMain_Instruction);
}

// Returns true only when the needle goes in. Otherwise nothing has changed and the player can try
// again. The probe's box need only touch the ring's box, but its position must lie inside the
// retina's box.
bool EyeOperationView2::insertSyringe() {
    // Over the eye means the needle's point over the retina: with the point on the ring the
    // finger lies beyond the retina picture's corner.
    if (!probeSprite->boundingBox().intersectsRect(syringeTarget->boundingBox()) ||
        !retinaView->boundingBox().containsPoint(probeSprite->position()) ||
        retinaView->opacity() != 255) {
        return false;
    }
    using namespace engine;
    Tap_Sound();
    selectedTool = 0;
    Sprite* syringe = toolIcon[kSyringe];
    syringe->setOpacity(kInserted);
    // Leaving 255 makes a second insertion fail and at the same time opens injectBubble, which
    // asks for exactly this value.
    retinaView->setOpacity(kInserted);
    syringe->runAction(
        Spawn::create(MoveTo::create(0.5f, at(530, 840)), RotateTo::create(0.5f, -130)));
    syringeTarget->setOpacity(0);
    secondInstructionStep = 24;
    recallLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
    injectionMarker->setPosition(at(656, 938));
    injectionMarker->setVisible(true);
    return true;
}

// Needs a tap inside the visible injection marker after insertSyringe. Both the new retina opacity
// and the hidden marker then turn further taps away, so the long sequence below starts once per
// insertion.
void EyeOperationView2::injectBubble(Vec2 p) {
    if (!injectionMarker->boundingBox().containsPoint(p) || retinaView->opacity() != kInserted ||
        !injectionMarker->isVisible()) {
        return;
    }
    using namespace engine;
    Tap_Sound();
    retinaView->setOpacity(kInjected);
    bubble->runAction(ScaleTo::create(3.0f, POSX, POSY));
    pickMarker->setOpacity(0);
    injectionMarker->setVisible(false);

    Sprite* syringe = toolIcon[kSyringe];
    std::vector<std::string> push;
    // Starts at frame 2 because pickSyringe has already set frame 1 as the texture.
    for (int frame = 2; frame <= 8; ++frame) {
        push.push_back(numbered("EyeInjection_Anim_%d.png", frame));
    }
    syringe->runAction(Animate::create(std::move(push), 0.3f));
    engine::audio().playEffect("injection press.mp3");

    // The guide bobs over the tear, unseen until the probe is picked.
    bobA = {532, 551};
    bobB = {531, 540};
    runBob();
    pickMarker->setOpacity(0);
    if (firstTime(Once::BubbleGrows)) {
        secondInstructionStep = 25;
        callLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
    }
    auto wobble = Repeat::create(
        Sequence::create(SkewTo::create(0.5f, -2, 3), SkewTo::create(0.5f, 2, -3)), 3);
    // Times from the tap: at 2.5 s the bubble changes picture, while its 3 s growth is still
    // ending; the wobble (3 x 1 s) outlasts the 2 s move, so the retina changes at 5.5 s; the
    // syringe leaves at 6 s and retinaStep runs at 10 s. Growth, skew and move change different
    // properties, so they can overlap.
    bubble->runAction(Sequence::create(
        DelayTime::create(2.5f), CallFunc::create([this] { bubble->setTexture("bubble-2.png"); }),
        Spawn::create(std::move(wobble), MoveTo::create(2.0f, at(347, 761))),
        CallFunc::create([this] { retinaView->setTexture("OperateEye_2.png"); }),
        DelayTime::create(0.5f), CallFunc::create([this, syringe] {
            if (firstTime(Once::RetinaBack)) {
                secondInstructionStep = 26;
                callLater("SecondMain_Instruction", 3.0f,
                          &EyeOperationView2::SecondMain_Instruction);
            }
            syringe->runAction(MoveBy::create(1.0f, {1500 * POSX, 0}));
        }),
        DelayTime::create(4.0f), CallFunc::create([this] { retinaStep(); })));
}

void EyeOperationView2::retinaStep() {
    using namespace engine;
    // The layer is only shrunk to nothing, not removed, so retinaView and bubble remain valid
    // pointers.
    operatingLayer->runAction(ScaleTo::create(0.5f, 0));
    operatingEyeball->runAction(
        Sequence::create(DelayTime::create(1.0f), MoveTo::create(1.0f, at(313, 422))));
    complate_partical();
    // Counter 27 also leaves the freezing mark hidden at the tear.
    secondInstructionStep = 27;
    callLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
    toolToShow = kFreezingProbe;
    callLater("WhichMainTool_Current", 13.0f, &EyeOperationView2::WhichMainTool_Current);
}

void EyeOperationView2::pickFreezingProbe() {
    pickMarker->setOpacity(255);
    if (!probeFirstPick) {
        return;
    }
    probeFirstPick = false;
    probeCable->setVisible(true);
    toolIcon[kFreezingProbe]->setTexture("FreezingProbeUsetool.png");
    secondInstructionStep = 29;
    // A call still pending from an earlier step would otherwise fire after the counter has moved
    // on to 29.
    unschedule("SecondMain_Instruction");
    unschedule("ThirdMain_Instruction");
    callLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
    engine::AudioEngine& audio = engine::audio();
    // The spoken line plays on the music channel without looping, so the running effect and music
    // are stopped first to keep them from sounding over it.
    audio.stopEffect(effectHandle);
    audio.stopMusic();
    audio.playMusic("use-the-freezing-probe-where-indicated.mp3", false);
}

void EyeOperationView2::moveFreezingProbe(Vec2 p) {
    // Picture and probe are both placed from the same hold point, which keeps the drawn tip and
    // the tested tip together.
    const Vec2 h = holdPoint(p, kFreezingProbeGrip.tip);
    toolIcon[kFreezingProbe]->setPosition(at(h + kFreezingProbeGrip.tool));
    probeSprite->setPosition(at(h + kFreezingProbeGrip.tip));
    // The mark is hidden; its box still counts. Its delay keeps shots 0.7 s apart.
    if (freezingMark->numberOfRunningActions() > 0 ||
        !probeSprite->boundingBox().intersectsRect(freezingMark->boundingBox())) {
        return;
    }
    // From a count of 0, five spaced contacts each fire a shot; the sixth finds 5 and ends the
    // stage without a flash.
    if (freezeCount >= kShotsToGive && freezeCount != kFrozen) {
        finishFreezing();
        return;
    }
    using namespace engine;
    freezingMark->runAction(DelayTime::create(0.7f));
    auto opacity = [this](std::uint8_t o) {
        return CallFunc::create([this, o] { freezingFlash->setOpacity(o); });
    };
    // Three blinks in 0.5 s, ending transparent before the 0.7 s delay lets the next shot start.
    freezingFlash->runAction(Sequence::create(
        opacity(255), DelayTime::create(0.1f), opacity(10), DelayTime::create(0.1f), opacity(255),
        DelayTime::create(0.1f), opacity(10), DelayTime::create(0.1f), opacity(255),
        DelayTime::create(0.1f), opacity(0)));
    AudioEngine& audio = engine::audio();
    audio.stopEffect(laserSoundId);
    laserSoundId = audio.playEffect("Lasor Sound.mp3");
    ++freezeCount;
}

void EyeOperationView2::finishFreezing() {
    using namespace engine;
    TouchOff();
    freezeCount = kFrozen;
    selectedTool = 0;
    // The bob over the tear must end before runBob starts the one at the speculum, or two moves
    // would drive the same marker. The delayed fade has to come after this line too, or it would
    // be stopped with them.
    pickMarker->stopAllActions();
    bobA = {360, 763};
    bobB = {360, 768};
    pickMarker->setOpacity(0);
    runBob();
    // At 2 s the eyeball has finished its move and touch returns, so the guide appears just when a
    // tap can work.
    pickMarker->runAction(Sequence::create(DelayTime::create(2.0f), FadeTo::create(0, 255)));
    operatingEyeball->runAction(
        Sequence::create(DelayTime::create(1.0f), MoveTo::create(1.0f, at(393, 493))));
    Sprite* probe = toolIcon[kFreezingProbe];
    probe->setOpacity(kProbeAway);
    probe->runAction(MoveBy::create(1.0f, {-1500 * POSX, 0}));
    callLater("TouchOn", 2.0f, &EyeOperationView2::TouchOn);
    callLater("complate_partical", 1.0f, &EyeOperationView2::complate_partical);
    speculumUpper->setTag(kHalvesTappable);
    speculumLower->setTag(kHalvesTappable);
    probeCable->setVisible(false);
    if (firstTime(Once::TearRepaired)) {
        secondInstructionStep = 30;
        unschedule("ThirdMain_Instruction");
        recallLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
    }
}

// Returns whether the tap was used. Either half will do, and both are marked used at once, so a
// tap on the other half cannot start the removal again.
bool EyeOperationView2::removeSpeculum(Vec2 p) {
    const bool onHalf =
        (speculumUpper->boundingBox().containsPoint(p) &&
         speculumUpper->tag() == kHalvesTappable) ||
        (speculumLower->boundingBox().containsPoint(p) && speculumLower->tag() == kHalvesTappable);
    if (!onHalf) {
        return false;
    }
    Tap_Sound();
    speculumUpper->setTag(kHalvesUsed);
    speculumLower->setTag(kHalvesUsed);
    IntructionOut();
    callLater("Scular_GoneWithItself", 1.0f, &EyeOperationView2::Scular_GoneWithItself);
    return true;
}

// Puts the whole speculum icon in place of the two halves, then slides it away: it waits 3 s,
// moves for 2 s, and recovery begins 1.5 s later, 6.5 s after this call. The instruction at 4 s
// falls during the slide.
void EyeOperationView2::Scular_GoneWithItself() {
    using namespace engine;
    zoomedFace->setTexture("ZoomCharecter.png");
    Sprite* speculum = toolIcon[kSpeculum];
    speculum->setVisible(true);
    speculumUpper->setVisible(false);
    speculumLower->setVisible(false);
    operatingEyeball->setVisible(false);
    zoomedEyeball->setPosition(399, 491);
    zoomedEyeball->setVisible(true);
    pickMarker->stopAllActions();
    pickMarker->setOpacity(0);
    speculumTapMarker->setVisible(false);
    speculumTapMarker->setTag(100001);
    if (firstTime(Once::Done)) {
        secondInstructionStep = 33;
        callLater("SecondMain_Instruction", 4.0f, &EyeOperationView2::SecondMain_Instruction);
    }
    speculum->runAction(Sequence::create(
        DelayTime::create(3.0f), MoveBy::create(2.0f, {1500 * POSX, 0}), DelayTime::create(1.5f),
        CallFunc::create([this] { Eye_RecoveryInstruction(); })));
}

}  // namespace carewynd
