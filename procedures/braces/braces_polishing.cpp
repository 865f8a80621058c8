// The polishing scene: its layout and hand demonstration, the continue tap that brings the
// polisher, and the rubbing that fades the debris one step per move until the teeth shine.
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions/actions.h"
#include "procedures/braces/braces_tables.h"
#include "procedures/braces/tooth_braces_view.h"
#include "ui/setting_panel.h"

namespace carewynd {

using engine::Vec2;
using namespace braces;

ToothBracesView::ToothBracesView() : BracesScene(scene_names::kBraces1) {}

// init runs once the layer is owned by a shared pointer, and before that ownership moves into the
// scene.
std::shared_ptr<engine::Scene> ToothBracesView::createScene() {
    auto layer = std::make_shared<ToothBracesView>();
    layer->init();
    return makeSceneWith(std::move(layer));
}

// Sets the tool count, slots and first step before building, because buildLayout fills index 1 of
// the tool lists and the delayed main_Instruction reads its step from the field. The text comes
// after 1 second, the continue button after 8.5.
void ToothBracesView::init() {
    beginSkeleton();
    addSettingPanel(*this, _settToothBrace1, 1000);
    finishSkeleton();
    reserveTools(1);
    toolSlot = kPolishToolSlot;
    plateSlot = kPolishPlateSlot;
    mainInstructionStep = 1;
    buildLayout();
    callLater("main_Instruction", 1.0f, &ToothBracesView::main_Instruction);
    scheduleOnce("showContinueButton", 8.5f, [this] { continueButton->setVisible(true); });
}

void ToothBracesView::buildLayout() {
    using namespace engine;
    background = addScaledSprite("", at(384, 512));
    teeth = addScaledSprite("DV_Teeth1.png", at(384, 512));
    lips = addScaledSprite("DV_BlackImages_lips1.png", at(384, 512), 2);
    dirt = addScaledSprite("DV_Teeth_dirt.png", at(372, 524), 2);
    toolBack[1] = addScaledSprite("DV_MainToolBack_1.png", at(kToolParked), 40);
    toolIcon[1] = addScaledSprite("DV_MainTool_1.png", at(kToolParked), 100);
    const Size icon = toolIcon[1]->contentSize();
    // As a child of the tool icon the tube moves with it, and the negative z-order draws it
    // behind. It stays hidden until pickPolisher shows it.
    polisherTube =
        addSprite("Water_tube.png", {icon.width - 350, icon.height - 560}, -1, toolIcon[1]);
    polisherTube->setFlippedX(true);
    polisherTube->setVisible(false);

    PanelSpec panel;
    panel.picture = "DentalBrac_PopText_1.png";
    panel.start = {-619, 142};
    panel.zOrder = 50;
    panel.blinkPicture = "ToothGirl_Doctor-Eyeblink.png";
    panel.blinkPosition = {109, 178};
    panel.blinkScale = 0.32f;
    panel.maskPosition = {110, 156};
    buildInstructionPanel(panel);

    continueButton = addScaledSprite("startingDoctor_Continue.png", at(622, 262));
    continueButton->setVisible(false);
    runPulse(continueButton, 0.95f, 0.2f, POSX, POSY);
    handHint = addScaledSprite("ComonHand_indication.png", at(kPolishHandPath[0]), 2);
    // The loop starts now but works with Show and Hide, which leave opacity alone. Opacity is
    // therefore the separate switch by which the touch methods reveal or conceal the hand.
    handHint->setOpacity(0);
    runHandLoop();
    probeSprite = addScaledSprite("DummyMove.png", at(kProbeParked), 1000);
    // Never seen, but its bounding box is the polisher's contact point in onTouchMoved; jawArea
    // below is the hidden area it is tested against.
    probeSprite->setVisible(false);
    jawArea = addSprite("OpenJaw_1.png", at(395, 513), -10);
    jawArea->setScale(0.85f * POSX, 0.7f * POSY);
    jawArea->setVisible(false);
    jawArea->setTag(10);
}

// Repeats two strokes of 1.5 seconds with a half-second gap, 3.5 seconds a round. Each stroke is
// turned and placed before Show, so in the second one the hand does not appear to jump across.
void ToothBracesView::runHandLoop() {
    using namespace engine;
    Sprite* hand = handHint;
    const auto turn = [hand](float degrees) {
        return CallFunc::create([hand, degrees] { hand->setRotation(degrees); });
    };
    hand->runAction(RepeatForever::create(
        Sequence::create(turn(40), Place::create(at(kPolishHandPath[0])), Show::create(),
                         MoveTo::create(1.5f, at(kPolishHandPath[1])), Hide::create(),
                         DelayTime::create(0.5f), turn(-40), Place::create(at(kPolishHandPath[2])),
                         Show::create(), MoveTo::create(1.5f, at(kPolishHandPath[3])))));
}

// Shows whatever step the field holds when the timer fires, so callers set mainInstructionStep
// along with scheduling it.
void ToothBracesView::main_Instruction(int) {
    WhichDocInstruction_ComeCurrent(1);
    showStep(mainInstructionStep);
}

void ToothBracesView::SecondMain_Instruction(int) {
    showStep(secondInstructionStep);
    // Step 4 is the closing text set by finishPolishing; it alone sends the panel out again, one
    // second later.
    if (secondInstructionStep == 4) {
        scheduleOnce("IntructionOut", 1.0f, [this] { IntructionOut(); });
    }
}

void ToothBracesView::RedirectView() {
    replaceSceneWith(scene_names::kBraces2);
}

void ToothBracesView::onTouchBegan(Vec2 p, const engine::Touch&) {
    if (continueButton->isVisible() && continueButton->boundingBox().containsPoint(p)) {
        tapContinue();
    }
    for (int k = 1; k <= toolCount; ++k) {
        engine::Sprite* tool = toolIcon[static_cast<std::size_t>(k)];
        if (tool->boundingBox().containsPoint(p) && canPick(tool)) {
            selectedTool = k;
            takeInHand(tool);
            const Vec2 plate = toolBack[1]->position();
            toolBack[static_cast<std::size_t>(k)]->runAction(
                engine::MoveTo::create(0.5f, {plate.x - 500 * POSX, plate.y}));
            if (k == 1) {
                pickPolisher();
            }
        }
    }
}

// Brings in the polisher once: toolBarShown[1] stops a repeat. Touch returns after 1.5 seconds,
// half a second after the tool is due in its slot.
void ToothBracesView::tapContinue() {
    continueButton->setVisible(false);
    Tap_Sound();
    WhichDocInstruction_ComeCurrent(2);
    if (toolStep != 1 || toolBarShown[1] != 0) {
        return;
    }
    TouchOff();
    toolBarShown[1] = 1;
    toolToShow = 1;
    scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
    mainInstructionStep = 2;
    callLater("main_Instruction", 1.0f, &ToothBracesView::main_Instruction);
    touchOnAfter(1.5f);
    handHint->setOpacity(255);
}

// Reveals the hand hint at each pick; the texture, tube and step 3 belong to the first pick alone.
void ToothBracesView::pickPolisher() {
    Tap_Sound();
    handHint->setOpacity(255);
    if (toolTaken[1] != 0) {
        return;
    }
    toolIcon[1]->setTexture("DV_Polisher_1.png");
    toolTaken[1] = 1;
    polisherTube->setVisible(true);
    secondInstructionStep = 3;
    // Drops a main_Instruction still waiting, which would otherwise replace step 3 with the main
    // step.
    unschedule("main_Instruction");
    SecondMain_Instruction();
}

// Rubbing counts while the probe's box meets jawArea and the dirt's opacity is above 1. Any other
// move ends the sound and animation.
void ToothBracesView::onTouchMoved(Vec2 p, const engine::Touch&) {
    using namespace engine;
    if (selectedTool != 1) {
        return;
    }
    Sprite* polisher = toolIcon[1];
    const Vec2 h = holdPoint(p, at(kPolisherTip));
    polisher->setPosition(h);
    probeSprite->setPosition(h + at(kPolisherTip));
    const bool onTeeth =
        probeSprite->boundingBox().intersectsRect(jawArea->boundingBox()) && dirt->opacity() > 1;
    if (!onTeeth) {
        stopRubbing();
        return;
    }
    handHint->setOpacity(0);
    // The short delay on teeth is a throttle: while it runs, further moves do not fade the dirt.
    // Opacity thus falls by one at most every 0.01 seconds, and because it was above 1 the
    // subtraction cannot wrap.
    if (teeth->numberOfRunningActions() == 0) {
        teeth->runAction(DelayTime::create(0.01f));
        dirt->setOpacity(static_cast<std::uint8_t>(dirt->opacity() - 1));
    }
    // Without the flag each move would start another copy of the looping sound.
    if (!rubSoundOn) {
        rubSoundOn = true;
        rubSoundId = audio().playEffect("Polisher Rub.mp3", true);
    }
    // The long delay on background does nothing visible; its presence records that the polisher's
    // frames are already running.
    if (background->numberOfRunningActions() == 0) {
        background->runAction(DelayTime::create(100.0f));
        polisher->runAction(RepeatForever::create(Animate::create(
            {"DV_Polisher_1.png", "DV_Polisher_2.png", "DV_Polisher_3.png", "DV_Polisher_4.png"},
            0.1f)));
    }
    // Equality is enough because the fade goes in single steps. From 2 it can still reach 1, but
    // at 1 the contact test fails, so kCleanDirtOpacity must be at least 1 and below the starting
    // opacity.
    if (dirt->opacity() == kCleanDirtOpacity) {
        finishPolishing();
    }
}

void ToothBracesView::stopRubbing() {
    engine::audio().stopEffect(rubSoundId);
    rubSoundOn = false;
    // At opacity 0 polishing is finished and the polisher is sliding out; stopping its actions
    // then would halt it midway.
    if (dirt->opacity() != 0) {
        background->stopAllActions();
        toolIcon[1]->stopAllActions();
    }
}

// Ends the scene on timers: particles at 0.5 seconds, step 4 at 1, panel out at 2, touch back at
// 4, scene change at 4.5.
void ToothBracesView::finishPolishing() {
    TouchOff();
    dirt->setOpacity(0);
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    const Vec2 from = toolIcon[1]->position();
    toolIcon[1]->runAction(engine::MoveTo::create(1.0f, {from.x - 1500 * POSX, from.y}));
    // Empties the hand, so later moves and the release of this same touch skip their tool work and
    // leave the slide undisturbed.
    selectedTool = 0;
    engine::audio().stopEffect(rubSoundId);
    secondInstructionStep = 4;
    unschedule("main_Instruction");
    callLater("SecondMain_Instruction", 1.0f, &ToothBracesView::SecondMain_Instruction);
    touchOnAfter(4.0f);
    callLater("RedirectView", 4.5f, &ToothBracesView::RedirectView);
}

// With the polisher in hand, hides the hint, ends the rubbing and clears the selection. The touch
// is logged even when nothing was held.
void ToothBracesView::onTouchEnded(Vec2 p, const engine::Touch&) {
    if (selectedTool > 0) {
        handHint->setOpacity(0);
        background->stopAllActions();
        stopRubbing();
        bringBackIfUnseen(toolIcon[1], toolSlot);
        selectedTool = 0;
    }
    logTouch(p);
}

}  // namespace carewynd
