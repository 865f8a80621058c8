// The recovery advice: a layer over the scene where the doctor gives six pages of advice,
// paged by the continue button, then a closing page and the well-done screen.
#include <string>

#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "procedures/eye/eye_operation_view2.h"

namespace carewynd {

using engine::Vec2;

namespace {
// Lays the advice layer over the running scene, then turns one page for each accepted tap until
// the scene is replaced. recoveryPage drives it all: the builder sets it to 1, the tap raises it
// first, and the page change then reads it to pick the picture and the voice. The tap turns
// touches off and a timer of the page change turns them on again, so the two belong together.
constexpr int kAdvicePages = 6;
// Below the 254 that tapRecoveryContinue asks for, so the dimmed button takes no more taps.
constexpr std::uint8_t kSpentOpacity = 150;
}  // namespace

void EyeOperationView2::Eye_RecoveryInstruction() {
    using namespace engine;
    // From here onTouchEnded calls tapRecoveryContinue, which uses continueButton without a null
    // check, so the button must exist by the end of this method.
    recoveryActive = true;
    recoveryLayer = addChild(Layer::create(), 50);
    addScaledSprite("LV_Bg.png", at(384, 512), 0, recoveryLayer);
    addScaledSprite("Recovery_Character.png", at(384, 482), 0, recoveryLayer);
    advicePanel = addScaledSprite("Rec_Text_1_1.png", at(-616, 142), 15, recoveryLayer);
    advicePanel->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseBackInOut::create(MoveTo::create(1.0f, at(390, 142)))));
    addSprite("PopUp_Mask.png", {89, 170}, 15, advicePanel);
    Sprite* blink = addSprite("_Doctor-Eyeblink.png", {88, 193}, 0, advicePanel);
    blink->setScale(0.48f);
    runBlinkLoop(blink, 0.2f, 2.2f);
    continueButton =
        addScaledSprite("startingDoctor_Continue.png", at(-597, 277), 0, recoveryLayer);
    continueButton->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseBackInOut::create(MoveTo::create(1.0f, at(622, 277)))));
    recoveryPatientBlink = addSprite("EyeDrop_Eyeblink.png", at(394, 764), 10, recoveryLayer);
    recoveryPatientBlink->setScale(0.78f * POSX, 0.78f * POSY);
    runBlinkLoop(recoveryPatientBlink, 0.1f, 2.2f);
    recoveryPage = 1;
    // The panel waits 1 s and slides for 1 s, so the first voice starts 1 s after it has arrived.
    scheduleOnce("recovery_sound1", 3.0f, [this] { recovery_sound(1); });
}

void EyeOperationView2::recovery_sound(int number) {
    recoveryVoice = number;
    stopBackGround_music();
    engine::audio().playMusic(eye::numbered("Rec_Vocal1_%d.mp3", number), false);
}

void EyeOperationView2::tapRecoveryContinue(Vec2 p) {
    if (!continueButton->boundingBox().containsPoint(p) || !continueButton->isVisible() ||
        continueButton->opacity() <= 253) {
        return;
    }
    using namespace engine;
    Tap_Sound();
    TouchOff();
    continueButton->runAction(Sequence::create(ScaleTo::create(0.2f, 0.95f * POSX, 0.95f * POSY),
                                               ScaleTo::create(0.2f, POSX, POSY)));
    // On page 6 the tap makes this 7: the button dims, the scene change is booked, and the page
    // change below still runs to show the closing page.
    ++recoveryPage;
    if (recoveryPage > kAdvicePages) {
        continueButton->setOpacity(kSpentOpacity);
        scheduleOnce("RedirectView_WeldonHere", 3.0f, [this] { RedirectView_WeldonHere(); });
    }
    Recovery_popChangeHere();
}

void EyeOperationView2::Recovery_popChangeHere() {
    using namespace engine;
    // Cancels a voice still waiting, so a quick tap cannot let the old page's voice start over the
    // new page.
    for (int n = 1; n <= kAdvicePages; ++n) {
        unschedule(eye::numbered("recovery_sound%d", n));
    }
    const std::string page = eye::numbered("Rec_Text_1_%d.png", recoveryPage);
    // The panel jumps off the left edge before its picture is swapped, so the change is not seen.
    advicePanel->runAction(
        Sequence::create(Place::create(at(-616, 142)),
                         CallFunc::create([this, page] { advicePanel->setTexture(page); }),
                         MoveTo::create(1.0f, at(384, 142))));
    engine::audio().stopEffect(effectHandle);
    if (recoveryPage <= kAdvicePages) {
        const int number = recoveryPage;
        // The slide takes 1.0 s; the voice follows at 1.1 s and touches return at 1.2 s.
        scheduleOnce(eye::numbered("recovery_sound%d", number), 1.1f,
                     [this, number] { recovery_sound(number); });
    } else {
        recoveryVoice = 7;
        stopBackGround_music();
        engine::audio().playMusic("you-did-a-great-job-.mp3", false);
    }
    scheduleOnce("TouchOn", 1.2f, [this] { TouchOn(); });
}

void EyeOperationView2::RedirectView_WeldonHere() {
    // Cuts the closing voice.
    stopBackGround_music();
    replaceSceneWith(scene_names::kWellDone);
}

}  // namespace carewynd
