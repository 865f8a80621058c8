// The anaesthetic drops (the dropper placed near the eye and tapped once), the zoom into
// the eye, and the speculum dropped on the eye and tapped to hold it open.
#include "engine/actions/actions.h"
#include "engine/particles/particle_system.h"
#include "procedures/eye/eye_operation_view2.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

namespace {
// Opacities just below 255 double as step state: the sprite still looks solid, but the drop and
// tap tests compare for the exact number. Fading one of these sprites or resetting it to 255 would
// also change the step.
constexpr std::uint8_t kPlacedOpacity = 252;
constexpr std::uint8_t kSpeculumOnEye = 250;
// Differs from kSpeculumOnEye so that tapSpeculum refuses a second tap.
constexpr std::uint8_t kSpeculumHolding = 249;
// placeSpeculum asks for exactly 255, so 253 keeps the speculum from being placed again.
constexpr std::uint8_t kFaceSpeculumOn = 253;
}  // namespace

void EyeOperationView2::pickDropper() {
    if (dropperFirstPick) {
        dropperFirstPick = false;
        toolIcon[kDropper]->setTexture("EV_dropper1.png");
        secondInstructionStep = 14;
        recallLater("SecondMain_Instruction", 0, &EyeOperationView2::SecondMain_Instruction);
    }
    // A release hides the ring; every pick shows it again, so a retry is not blind.
    pickMarker->setVisible(true);
    // releaseTool also sets the opacity to 0, so making the ring visible would not be enough.
    pickMarker->setOpacity(255);
}

// Dropper and probe follow one hold point, and the probe's box, not the dropper's, decides contact
// with the ring. The first contact fixes the dropper in place and arms tapDropper.
void EyeOperationView2::moveDropper(Vec2 p) {
    engine::Sprite* dropper = toolIcon[kDropper];
    const Vec2 h = holdPoint(p, kDropperGrip.tip);
    dropper->setPosition(at(h + kDropperGrip.tool));
    probeSprite->setPosition(at(h + kDropperGrip.tip));
    if (dropperPlaced || !probeSprite->boundingBox().intersectsRect(pickMarker->boundingBox())) {
        return;
    }
    using namespace engine;
    // The slide ends at 0.5 + 1.0 = 1.5 s and the tap ring shows at 1.8 s; TouchOn follows at 3.0
    // s, after both.
    TouchOff();
    dropper->setOpacity(kPlacedOpacity);
    dropperPlaced = true;
    dropper->setPosition(at(521, 815));
    pickMarker->stopAllActions();
    pickMarker->setOpacity(0);
    dropper->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, at(527, 845))));
    // Tag 10 arms the tap; tapDropper checks the tag, not the ring's visibility.
    dropperTapMarker->setTag(10);
    scheduleOnce("dropperTapMarker", 1.8f, [this] { dropperTapMarker->setVisible(true); });
    // With no tool selected, releaseTool returns early and does not start its pulse on the placed
    // dropper.
    selectedTool = 0;
    patientBlink->setOpacity(0);
    secondInstructionStep = 15;
    recallLater("SecondMain_Instruction", 0, &EyeOperationView2::SecondMain_Instruction);
    callLater("TouchOn", 3.0f, &EyeOperationView2::TouchOn);
}

// onTouchEnded calls this whichever tool was held, so the tag, the ring's box and the dropper's
// opacity must all agree before a tap counts.
void EyeOperationView2::tapDropper(Vec2 p) {
    engine::Sprite* dropper = toolIcon[kDropper];
    if (dropperTapMarker->tag() != 10 || !dropperTapMarker->boundingBox().containsPoint(p) ||
        dropper->opacity() != kPlacedOpacity) {
        return;
    }
    using namespace engine;
    Tap_Sound();
    ++dropCount;
    drops->setVisible(true);
    dropper->runAction(Animate::create({"EV_dropper2.png", "EV_dropper1.png"}, 0.2f));
    if (firstTime(Once::DropsDone)) {
        secondInstructionStep = 16;
        callLater("SecondMain_Instruction", 2.0f, &EyeOperationView2::SecondMain_Instruction);
    }
    // One tap is enough: the dropper leaves and the view zooms in.
    dropperTapMarker->setTag(100);
    dropperTapMarker->setVisible(false);
    // The exit lasts 0.5 + 1.0 + 1.0 + 1.0 = 3.5 s, so its callback sets step 17 only after the
    // call for step 16 at 2.0 s. Both use secondInstructionStep, so a much shorter exit would
    // overwrite 16 too early.
    dropper->runAction(Sequence::create(
        DelayTime::create(0.5f), MoveTo::create(1.0f, at(527, 845)),
        MoveBy::create(1.0f, {1500 * POSX, 0}), DelayTime::create(1.0f), CallFunc::create([this] {
            zoomIn();
            // The speculum's turn.
            toolToShow = kSpeculum;
            // Outlasts the zoom, whose longest part, the glance, ends at 3.0 + 0.7 + 0.3 + 1.0 =
            // 5.0 s.
            callLater("WhichMainTool_Current", 6.0f, &EyeOperationView2::WhichMainTool_Current);
            secondInstructionStep = 17;
            callLater("SecondMain_Instruction", 0.5f, &EyeOperationView2::SecondMain_Instruction);
            thirdInstructionStep = 18;
            callLater("ThirdMain_Instruction", 6.0f, &EyeOperationView2::ThirdMain_Instruction);
        })));
}

void EyeOperationView2::zoomIn() {
    using namespace engine;
    // The fade must end at exactly 255, because placeSpeculum refuses the speculum until the face
    // has that opacity.
    for (Sprite* layer : {zoomedFace, zoomedEyeball, eyeSocketBack, darkSurround}) {
        layer->runAction(FadeTo::create(2.5f, 255));
    }
    // The eye glances around.
    zoomedEyeball->runAction(
        Sequence::create(DelayTime::create(3.0f), MoveTo::create(0.7f, {444, 494}),
                         DelayTime::create(0.3f), MoveTo::create(1.0f, {385, 510})));
    patient->runAction(
        Spawn::create(ScaleTo::create(2.0f, 3 * POSX, 3 * POSY), FadeTo::create(3.0f, 0)));
    complate_partical();
}

// Tried first when a touch ends; false passes the touch on to tapSpeculum and then removeSpeculum.
// The probe must meet the target while the finger is on the fully faded-in face.
bool EyeOperationView2::placeSpeculum(Vec2 p) {
    if (!probeSprite->boundingBox().intersectsRect(
            {at(kSpeculumTarget.origin), kSpeculumTarget.size}) ||
        !zoomedFace->boundingBox().containsPoint(p) || zoomedFace->opacity() != 255) {
        return false;
    }
    Tap_Sound();
    selectedTool = 0;
    zoomedFace->setOpacity(kFaceSpeculumOn);
    engine::Sprite* speculum = toolIcon[kSpeculum];
    speculum->setOpacity(kSpeculumOnEye);
    speculumMarker->setOpacity(0);
    speculumTapMarker->setVisible(true);
    speculum->setPosition(at(794, 493));
    if (firstTime(Once::SpeculumPlaced)) {
        secondInstructionStep = 20;
        callLater("SecondMain_Instruction", 0, &EyeOperationView2::SecondMain_Instruction);
    }
    return true;
}

// Runs only after placeSpeculum returned false, so the touch that sets the speculum down cannot
// also open it.
bool EyeOperationView2::tapSpeculum(Vec2 p) {
    engine::Sprite* speculum = toolIcon[kSpeculum];
    if (!speculumTapMarker->boundingBox().containsPoint(p) || !speculumTapMarker->isVisible() ||
        speculum->opacity() != kSpeculumOnEye) {
        return false;
    }
    Tap_Sound();
    speculum->setOpacity(kSpeculumHolding);
    zoomedFace->setTexture("more-zoom-face.png");
    // The upper and lower parts shown next replace the single speculum picture.
    speculum->setVisible(false);
    for (engine::Sprite* shown : {speculumUpper, speculumLower, darkSurround, operatingEyeball}) {
        shown->setVisible(true);
    }
    // The operating eyeball takes the place of the face's own, so only one eye rolls.
    zoomedEyeball->setVisible(false);
    speculum->setPosition(at(783, 489));
    speculumHintMarker->setVisible(false);
    speculumTapMarker->setVisible(false);
    speculumTapMarker->setTag(1000);
    callLater("complate_partical", 1.0f, &EyeOperationView2::complate_partical);
    if (firstTime(Once::SpeculumHolds)) {
        secondInstructionStep = 11;
        callLater("SecondMain_Instruction", 0, &EyeOperationView2::SecondMain_Instruction);
    }
    callLater("Specular_DirectCall", 4.0f, &EyeOperationView2::Specular_DirectCall);
    return true;
}

}  // namespace carewynd
