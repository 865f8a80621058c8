// The introduction's per-procedure cast, its story voice and the way on to the procedure.
#include "ui/starting_instruction_view.h"

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/scene/scene.h"
#include "ui/press_effect.h"
#include "ui/setting_panel.h"

namespace carewynd {

namespace {

// Shows the introduction that belongs to whichLevel and leads on to that procedure's first scene.
// One table row holds the pictures, positions, voice and next scene; init builds the cast from it
// and sets two timers, one for the voice and one for the move on. The continue button takes the
// same way earlier, through redirectToView. The row is looked up afresh for the cast, the voice
// and the move, and a level without a row gets none of the three.
struct Blink {
    const char* picture;
    engine::Vec2 position;  // in the owner picture's coordinates
    float scale;            // ignored when byLayout
    bool byLayout = false;  // scaled by the layout factors instead
};

// Patient and doctor positions are passed through at() when the sprites are made; the blink
// positions are used as they stand, because each blink is a child of its figure.
struct Introduction {
    int level;  // whichLevel
    const char* patientPicture;
    engine::Vec2 patientPosition;
    Blink patientBlink;
    const char* doctorPicture;
    engine::Vec2 doctorPosition;
    Blink doctorBlink;
    const char* storyPopUp;
    const char* storyVoice;
    const char* firstScene;
};

// Rows are found by their level and not by index, so their order is free, but a second row with
// the same level would never be reached. The 1 in the braces blinks only fills the place before
// byLayout.
const Introduction kIntroductions[] = {
    {2,
     "Eye_OperationPateient.png",
     {551, 561},
     {"EyeDrop_Eyeblink.png", {221, 588}, 0.35f},
     "startingDoctor_Surgern.png",
     {216, 427},
     {"_Doctor-Eyeblink.png", {222, 852}, 0.9f},
     "Eye_StartPopUp.png",
     "meet-jack--he-is-a-businessman---first-paragraph-.mp3",
     scene_names::kEye1},
    {3,
     "DV_patient.png",
     {541, 590},
     {"ToothPatient-girl-eyeblink.png", {217, 498}, 1, true},
     "DV_doctor.png",
     {248, 398},
     {"ToothGirl_Doctor-Eyeblink.png", {301, 861}, 1, true},
     "DV_popup.png",
     "meet-jess-paragraph.mp3",
     scene_names::kBraces1},
    {4,
     "LG_patient.png",
     {528, 544},
     {"Lapa_patient-eyeblink.png", {228, 649}, 1.0f},
     "LG_surgern.png",
     {218, 448},
     {"Lapa_doctor-eyeblink.png", {221, 794}, 1.0f},
     "LG_PopUpe.png",
     "meet-pitter--he-is-a-rising-sportsman--he-is-experiencing-severe-stomach-pain--nausea-"
     "and-vomiting--from-the-reports-we-have-diagnosed-that-he-is-having-gallbladder-attack--"
     "he-needs--------let-s-begin.mp3",
     scene_names::kLaparoscopy1},
};

// The row of the procedure in progress; null for the laser or before any choice, which
// have no introduction.
const Introduction* introductionFor(int level) {
    for (const Introduction& row : kIntroductions) {
        if (row.level == level) {
            return &row;
        }
    }
    return nullptr;
}

// Marks the continue button as used; it must stay at or below the 253 that onTouchEnded tests
// against.
constexpr std::uint8_t kUsedOpacity = 250;

}  // namespace

Starting_instructionView::Starting_instructionView() : GameScene(scene_names::kIntroduction) {}

std::shared_ptr<engine::Scene> Starting_instructionView::createScene() {
    auto layer = std::make_shared<Starting_instructionView>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

void Starting_instructionView::init() {
    beginSkeleton();
    positionLogCounter = 1;
    addSettingPanel(*this, _settInstruction, 1000);
    finishSkeleton();
    background = addScaledSprite("startingDoctorbg.png", at(384, 512));
    buildPatientAndDoctor();
    continueButton = addScaledSprite("startingDoctor_Continue.png", at(652, 354));
    scheduleOnce("Startoing_instructionSound", 1.0f, [this] { Startoing_instructionSound(); });
    scheduleOnce("redirectToView", 30.0f, [this] { redirectToView(); });
}

void Starting_instructionView::buildPatientAndDoctor() {
    const Introduction* row = introductionFor(whichLevel);
    if (!row) {
        return;
    }
    // The figure is the parent of its blink, so it has to be created first. first and gap go on to
    // runBlinkLoop, and the two figures get different gaps, 2.2 and 3.0.
    auto addBlink = [this](const Blink& blink, engine::Sprite* owner, float first, float gap) {
        engine::Sprite* sprite = addSprite(blink.picture, blink.position, 10, owner);
        if (blink.byLayout) {
            sprite->setScale(POSX, POSY);
        } else {
            sprite->setScale(blink.scale);
        }
        runBlinkLoop(sprite, first, gap);
        return sprite;
    };
    patientPicture = addScaledSprite(row->patientPicture, at(row->patientPosition));
    patientBlink = addBlink(row->patientBlink, patientPicture, 0.1f, 2.2f);
    doctorPicture = addScaledSprite(row->doctorPicture, at(row->doctorPosition));
    doctorPictureBlink = addBlink(row->doctorBlink, doctorPicture, 0.1f, 3.0f);
    storyPopUp = addScaledSprite(row->storyPopUp, at(384, 155));
}

void Starting_instructionView::Startoing_instructionSound() {
    engine::audio().stopAllEffects();
    const Introduction* row = introductionFor(whichLevel);
    // Ends the menu music still playing from the selection.
    stopBackGround_music();
    // The voice plays on the music channel, without looping. With no row the menu music has still
    // been stopped and nothing takes its place.
    if (row) {
        engine::audio().playMusic(row->storyVoice, false);
    }
}

void Starting_instructionView::redirectToView() {
    if (const Introduction* row = introductionFor(whichLevel)) {
        replaceSceneWith(row->firstScene);
    }
}

void Starting_instructionView::onTouchEnded(engine::Vec2 p, const engine::Touch&) {
    // Opacity doubles as the used mark: at 255 the first tap passes, then 250 fails the test and
    // further taps do nothing.
    if (continueButton->boundingBox().containsPoint(p) && continueButton->opacity() > 253) {
        continueButton->setOpacity(kUsedOpacity);
        // For a tap in the first second: the voice timer is still pending and would otherwise
        // start the story over the music resumed below, if the scene were still up.
        unschedule("Startoing_instructionSound");
        // Effects are stopped before the tap sound is made, so that the sound is not cut off with
        // them.
        engine::audio().stopAllEffects();
        // Ends the story voice.
        ResumeBackGround_music(0.1f);
        Tap_Sound();
        runPress(continueButton, 0.95f * POSX, 0.95f * POSY, POSX, POSY);
        redirectToView();
    }
    logTouch(p);
}

}  // namespace carewynd
