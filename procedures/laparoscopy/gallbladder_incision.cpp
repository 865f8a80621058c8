// The first two stages: iodine rubbed on until the stain has grown over the abdomen, then
// the scalpel's cut below the navel and its stroke to the left.
#include "engine/actions/actions.h"
#include "procedures/laparoscopy/laparoscopic_gallbladder_view.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

namespace {
// Opacity marks of the navel cut: above 253 not yet cut, 253 cut.
constexpr std::uint8_t kCutMade = 253;
// Rotations of the scalpel: the stroke is running, and it has ended.
constexpr float kStrokeRunning = 1.0f;
constexpr float kStrokeEnded = 2.0f;
constexpr std::uint8_t kFinishedTool = 250;
}  // namespace

void LaparoscopicGallbladderView::pickIodine() {
    if (toolTaken[kIodine]) {
        return;
    }
    using namespace engine;
    toolTaken[kIodine] = 1;
    toolIcon[kIodine]->setTexture("LG_Apply_tool1.png");
    mainInstructionStep = 3;
    scheduleOnce("main_Instruction", 0, [this] { main_Instruction(); });
    rubHint->setPosition(at(kRubHintFrom));
    rubHint->stopAllActions();
    rubHint->runAction(Repeat::create(
        Sequence::create(MoveTo::create(2.0f, at(kRubHintTo)), Place::create(at(kRubHintFrom))),
        10));
    rubHint->setVisible(true);
}

void LaparoscopicGallbladderView::rubIodine(Vec2 p) {
    using namespace engine;
    const Vec2 h = holdPoint(p, at(kIodineTip));
    toolIcon[kIodine]->setPosition(h + at(kIodineHeld));
    probeSprite->setPosition(h + at(kIodineTip));
    probeSprite->setScale(POSX, 2 * POSY);
    // The applicator washes wherever the finished wash will be: a stain that starts as
    // an invisible point is a target no child can see, and the hint hand rubs 60 from it.
    const engine::Size full = iodineStain->contentSize();
    const Vec2 anchor = iodineStain->anchorPoint();
    const engine::Rect washed{
        iodineStain->position() - Vec2{anchor.x * full.width, anchor.y * full.height}, full};
    const bool onSkin =
        probeSprite->boundingBox().intersectsRect(washed) && iodineStain->scaleX() < 1.0f;
    if (onSkin) {
        rubHint->setVisible(false);
        // The stain grows at most once per 0.6 s.
        if (background->numberOfRunningActions() == 0) {
            background->runAction(DelayTime::create(0.6f));
            const auto grownX =
                static_cast<float>(static_cast<double>(iodineStain->scaleX()) + 0.1);
            const auto grownY =
                static_cast<float>(static_cast<double>(iodineStain->scaleY()) + 0.1);
            iodineStain->runAction(ScaleTo::create(0.5f, grownX, grownY));
            audio().playEffect("rub.mp3");
        }
    } else if (iodineStain->scaleX() >= 0.9f && !toolDone[kIodine]) {
        finishDisinfection();
    }
}

void LaparoscopicGallbladderView::finishDisinfection() {
    using namespace engine;
    toolDone[kIodine] = 1;
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    selectedTool = 0;
    Sprite* applicator = toolIcon[kIodine];
    applicator->setOpacity(kFinishedTool);
    const Vec2 from = applicator->position();
    applicator->runAction(Sequence::create(
        MoveTo::create(1.0f, {from.x - 2000, from.y}),
        CallFunc::create([this] { iodineStain->runAction(FadeTo::create(1.5f, 0)); }),
        CallFunc::create([this] {
            WhichDocInstruction_ComeCurrent(2);
            toolToShow = kScalpel;
            scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
            mainInstructionStep = 4;
            scheduleOnce("main_Instruction", 1.2f, [this] { main_Instruction(); });
        })));
    audio().playEffect("Elastic Band putting.mp3");
}

void LaparoscopicGallbladderView::pickScalpel(Vec2 p) {
    if (incisionMark[4]->opacity() > kCutMade) {
        cutTarget->setPosition(at(380, 312));
        cutTarget->setOpacity(255);
    }
    cutStart = p;
    if (toolTaken[kScalpel]) {
        return;
    }
    toolTaken[kScalpel] = 1;
    engine::Sprite* scalpel = toolIcon[kScalpel];
    scalpel->setTexture("LG_scalpel.png");
    scalpel->setAnchorPoint({0.9f, 0.1f});  // the blade's point
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 5;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

void LaparoscopicGallbladderView::dropScalpel(engine::Sprite* scalpel) {
    // Resting in the wound after the cut, it does not pulse.
    if (incisionMark[4]->opacity() > kCutMade) {
        startDropPulse(scalpel);
    }
    cutTarget->setOpacity(0);
}

void LaparoscopicGallbladderView::moveScalpel(Vec2 p) {
    using namespace engine;
    Sprite* scalpel = toolIcon[kScalpel];
    probeSprite->setScale(POSX, POSY);
    if (incisionMark[4]->opacity() > kCutMade) {
        const Vec2 h = holdPoint(p, at(kScalpelTip));
        scalpel->setPosition(h + at(kScalpelHeld));
        probeSprite->setPosition(h + at(kScalpelTip));
        if (!probeSprite->boundingBox().intersectsRect(incisionMark[4]->boundingBox())) {
            return;
        }
        // The first cut: the skin lifts and the scalpel settles in the wound.
        cutTarget->setOpacity(0);
        incisionMark[4]->setOpacity(kCutMade);
        scalpel->runAction(Sequence::create(
            CallFunc::create([this] { upperSkin->setVisible(true); }),
            JumpTo::create(0.2f, at(kScalpelJump), 20, 1), CallFunc::create([this] {
                cutBlood->setOpacity(68);
                toolIcon[kScalpel]->setLocalZOrder(6);  // below the skin flap
            }),
            MoveTo::create(0.5f, at(kScalpelRest))));
        selectedTool = 0;
        cutHint->setVisible(true);
        return;
    }
    // The stroke: only a move to the left of where the scalpel was picked up starts it.
    if (p.x > cutStart.x || scalpel->rotation() == kStrokeRunning) {
        return;
    }
    TouchOff();
    scalpel->setRotation(kStrokeRunning);
    const Vec2 from = scalpel->position();
    scalpel->runAction(Sequence::create(MoveTo::create(1.0f, {from.x - 40, from.y}),
                                        DelayTime::create(0.5f),
                                        CallFunc::create([this] { strokeEnd(); })));
    cutHint->setVisible(false);
    if (cutBlood->opacity() <= 252) {
        cutBlood->runAction(FadeTo::create(1.0f, 255));
    }
}

void LaparoscopicGallbladderView::strokeEnd() {
    using namespace engine;
    Sprite* scalpel = toolIcon[kScalpel];
    scalpel->setRotation(kStrokeEnded);
    scalpel->runAction(Sequence::create(
        MoveTo::create(0.5f, at(kScalpelJump)), CallFunc::create([this] {
            scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
            Sprite* used = toolIcon[kScalpel];
            used->setOpacity(kFinishedTool);
            const Vec2 from = used->position();
            used->runAction(MoveTo::create(1.0f, {from.x - 2000, from.y}));
        }),
        CallFunc::create([this] {
            mainInstructionStep = 6;
            scheduleOnce("main_Instruction", 0, [this] { main_Instruction(); });
            secondInstructionStep = 7;
            continueStep = 2;
            scheduleOnce("SecondMain_Instruction", 3.0f, [this] { SecondMain_Instruction(); });
            continueButton->runAction(Sequence::create(DelayTime::create(7.5f), Show::create()));
        })));
    selectedTool = 0;
    scheduleOnce("TouchOn", 3.5f, [this] { TouchOn(); });
}

}  // namespace carewynd
