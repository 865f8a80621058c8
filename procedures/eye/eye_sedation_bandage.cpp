// The IV tube fixed in the puncture and the two bandage strips stuck over it; the last
// strip ends the scene.
#include "engine/actions/actions.h"
#include "procedures/eye/eye_operation_view.h"

namespace carewynd {

using engine::Vec2;
using namespace eye;

namespace {
constexpr std::uint8_t kPlacedOpacity = 252;
constexpr std::uint8_t kAwayOpacity = 250;
}  // namespace

void EyeOperationView::moveTube(Vec2 p) {
    engine::Sprite* tube = toolIcon[kIvTube];
    const Vec2 h = holdPoint(p, kIvTubeGrip.tip);
    tube->setPosition(at(h + kIvTubeGrip.tool));
    probeSprite->setPosition(at(h + kIvTubeGrip.tip));
    if (tubePlaced || !probeSprite->boundingBox().intersectsRect(punctureMark->boundingBox())) {
        return;
    }
    using namespace engine;
    TouchOff();
    selectedTool = 0;
    tubePlaced = true;
    ivTargetMarker->setVisible(false);
    tube->setOpacity(kPlacedOpacity);
    tube->runAction(Sequence::create(MoveTo::create(0.5f, at(732, 588)),
                                     MoveTo::create(0.5f, at(754, 581)),
                                     CallFunc::create([this, tube] {
                                         tube->setLocalZOrder(12);
                                         tube->setPosition(at(761, 581));
                                     })));
    callLater("complate_partical", 1.0f, &EyeOperationView::complate_partical);
    callLater("TouchOn", 2.0f, &EyeOperationView::TouchOn);
    toolToShow = kBandage;
    callLater("WhichMainTool_Current", 2.0f, &EyeOperationView::WhichMainTool_Current);
    mainInstructionStep = 9;
    callLater("main_Instruction", 2.0f, &EyeOperationView::main_Instruction);
}

void EyeOperationView::moveBandage(Vec2 p) {
    const Vec2 h = holdPoint(p, kBandageGrip.tip);
    toolIcon[kBandage]->setPosition(at(h + kBandageGrip.tool));
    probeSprite->setPosition(at(h + kBandageGrip.tip));
    // The middle of the strip in the hand, its pad, is what a child presses on a ring.
    const Vec2 pad = toolIcon[kBandage]->boundingBox().center();
    for (int k = 1; k <= 2; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A strip still flat: its box is a line the tip must cross. The ring a child is
        // shown lies 50 below strip 1's line, so resting the tip or the pad on the ring
        // counts too (the tip is drawn nowhere).
        const engine::Rect tip = probeSprite->boundingBox();
        const engine::Rect ring = bandageTarget[i]->boundingBox();
        if (!stripDone[i] && bandageTarget[i]->isVisible() &&
            (tip.intersectsRect(bandageStrip[i]->boundingBox()) || tip.intersectsRect(ring) ||
             ring.containsPoint(pad))) {
            applyStrip(k);
            return;
        }
    }
}

void EyeOperationView::applyStrip(int strip) {
    const auto i = static_cast<std::size_t>(strip);
    stripDone[i] = true;
    if (strip == 1) {
        bandageTarget[2]->setTag(20);
    }
    allStripsDone = stripDone[1] && stripDone[2];
    selectedTool = 0;
    for (std::size_t k = 1; k <= 2; ++k) {
        if (k == i || !stripDone[k]) {
            bandageTarget[k]->setVisible(false);
        }
    }
    mainInstructionStep = 9;
    unschedule("main_Instruction");
    callLater("main_Instruction", 1.0f, &EyeOperationView::main_Instruction);

    using namespace engine;
    Sprite* bandage = toolIcon[kBandage];
    bandageStrip[i]->runAction(Sequence::create(
        CallFunc::create([this, bandage] {
            bandage->setOpacity(kAwayOpacity);
            bandage->setVisible(false);
            bandage->setPosition(at(129, 377));
        }),
        CallFunc::create([] { engine::audio().playEffect("bandage.mp3"); }),
        ScaleTo::create(0.5f, POSX, POSY), CallFunc::create([this] { finishStrip(); })));
}

void EyeOperationView::finishStrip() {
    if (!allStripsDone) {
        toolToShow = kBandage;
        WhichMainTool_Current();
        engine::Sprite* bandage = toolIcon[kBandage];
        bandage->setOpacity(255);
        bandage->setVisible(true);
        bandage->setTexture("EyeButtonMain_4.png");
        return;
    }
    // The doctor takes the mask off.
    panelMask->setOpacity(0);
    doctorBlink->setOpacity(0);
    allStripsDone = false;
    // The re-prompt of the last drop would come after this and show a step that does not
    // exist; the step is over.
    unschedule("main_Instruction");
    mainInstructionStep = 11;
    main_Instruction();
    callLater("complate_partical", 1.0f, &EyeOperationView::complate_partical);
    callLater("Redirecte", 3.0f, &EyeOperationView::Redirecte);
}

}  // namespace carewynd
