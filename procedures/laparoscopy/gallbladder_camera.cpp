// The later stages of the preparation: the first trocar rises into the cut, the carbon
// dioxide tube is attached and the belly inflates, and the camera goes into the trocar.
#include "engine/actions/actions.h"
#include "procedures/laparoscopy/laparoscopic_gallbladder_view.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

namespace {
// A placed tube or camera can no longer be picked.
constexpr std::uint8_t kPlacedTool = 251;
}  // namespace

void LaparoscopicGallbladderView::insertFirstTrocar() {
    using namespace engine;
    roundMachine[1]->runAction(Sequence::create(
        CallFunc::create([this] { machineCover->setVisible(true); }),
        EaseBackIn::create(MoveTo::create(1.0f, at(kTrocarPath[0]))), DelayTime::create(0.5f),
        MoveTo::create(1.0f, at(kTrocarPath[1])), CallFunc::create([this] {
            roundMachine[1]->setTexture("LG_RoundMachinsNew_1.png");
            machineCover->setVisible(false);
            toolToShow = kCo2Tube;
            scheduleOnce("WhichMainTool_Current", 1.0f, [this] { WhichMainTool_Current(); });
            mainInstructionStep = 8;
            scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
        })));
}

void LaparoscopicGallbladderView::pickCo2Tube() {
    co2Indication->setVisible(true);
    if (toolTaken[kCo2Tube]) {
        return;
    }
    toolTaken[kCo2Tube] = 1;
    engine::Sprite* tube = toolIcon[kCo2Tube];
    tube->setTexture("LG_co2-tube.png");
    tube->setAnchorPoint({0.9f, 0.8f});
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 9;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

void LaparoscopicGallbladderView::moveCo2Tube(Vec2 p) {
    using namespace engine;
    Sprite* tube = toolIcon[kCo2Tube];
    // The tube never goes right of the middle; its nozzle (the probe) still follows.
    const Vec2 h = holdPoint(p, at(kCo2TubeTip));
    tube->setPosition({std::min(h.x, kCo2TubeRightmost), h.y});
    probeSprite->setPosition(h + at(kCo2TubeTip));
    if (!probeSprite->boundingBox().intersectsRect(co2Target->boundingBox()) ||
        co2Target->opacity() <= 252) {
        return;
    }
    co2Indication->setOpacity(0);
    tube->setOpacity(kPlacedTool);
    tube->runAction(Sequence::create(
        MoveTo::create(0.5f, at(kCo2TubePath[0])), MoveTo::create(0.8f, at(kCo2TubePath[1])),
        CallFunc::create([] { audio().playEffect("art_balloon_fill_air.mp3"); }),
        DelayTime::create(0.5f), CallFunc::create([this] { inflate(); }), DelayTime::create(2.0f),
        CallFunc::create([this] {
            continueStep = 3;
            mainInstructionStep = 10;
            scheduleOnce("main_Instruction", 1.0f, [this] { main_Instruction(); });
        })));
    selectedTool = 0;
}

void LaparoscopicGallbladderView::inflate() {
    using namespace engine;
    // The whole scene zooms and rises, and keeps that until it is replaced; touches are
    // converted into the zoomed layer's coordinates, so the hit tests stay right.
    runAction(
        Sequence::create(Spawn::create(ScaleTo::create(2.5f, 1.05f), MoveTo::create(2.5f, {0, 60})),
                         CallFunc::create([this] {
                             roundMachine[1]->setTexture("LG_RoundMachinsNew_1_1.png");
                             // The second port, in a cut of its own clear of the first.
                             incisionMark[3]->setTexture("LG_cutBlood.png");
                             roundMachine[2]->setTexture("LG_RoundMachinsNew_2.png");
                             roundMachine[2]->setPosition(at(kSecondPort));
                             roundMachine[2]->setVisible(true);
                             roundMachine[3]->runAction(
                                 Sequence::create(Show::create(), MoveBy::create(1.0f, {0, -500})));
                         })));
}

void LaparoscopicGallbladderView::pickCamera() {
    cameraIndication->setVisible(true);
    if (toolTaken[kCamera]) {
        return;
    }
    toolTaken[kCamera] = 1;
    engine::Sprite* camera = toolIcon[kCamera];
    camera->setTexture("LG_camera.png");
    camera->setAnchorPoint({0.5f, 0.95f});
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 12;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

void LaparoscopicGallbladderView::moveCamera(Vec2 p) {
    using namespace engine;
    Sprite* camera = toolIcon[kCamera];
    const Vec2 h = holdPoint(p, at(kCameraTip));
    camera->setPosition(h);
    probeSprite->setPosition(h + at(kCameraTip));
    if (!probeSprite->boundingBox().intersectsRect(cameraTarget->boundingBox()) ||
        cameraTarget->opacity() <= 252) {
        return;
    }
    cameraIndication->setOpacity(0);
    camera->setOpacity(kPlacedTool);
    // It dives below the trocar and comes up into it.
    camera->runAction(
        Sequence::create(MoveTo::create(0.5f, at(kCameraPath[0])),
                         CallFunc::create([this] { toolIcon[kCamera]->setLocalZOrder(9); }),
                         MoveTo::create(0.5f, at(kCameraPath[1])), DelayTime::create(1.0f)));
    selectedTool = 0;
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    mainInstructionStep = 13;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

}  // namespace carewynd
