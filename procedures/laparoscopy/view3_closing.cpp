// The closing: a tap on the ring pulls the gallbladder out and the trocars leave, then
// the stapler puts six staples in, in any order, each pair closing its wound.
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "procedures/laparoscopy/laparoscopic_view3.h"

namespace carewynd {

using engine::Vec2;
using namespace laparoscopy;

namespace {
// The staples that close each wound, and the wound they close.
struct WoundPair {
    // Empties the belly and closes the wounds. removeGallbladder plays the exit and then gives
    // touch back; from there pickStapler shows the open rings, moveStapler looks for rings under
    // the probe, and putStaple records each hit. The staples may come in any order, because
    // putStaple checks the pairs anew after each one. The sixth staple leads to closeWounds, which
    // sends the stapler away and schedules LayerOpen.
    std::size_t first, second, wound;
};
// Numbers count from 1. Staples 1 and 2, at (364, 304) and (407, 302) in kStaplePlaces, lie on
// either side of wound 4, at (383, 309) in kWoundPlaces. Wound 2 is in no pair, so putStaple
// leaves its picture alone.
constexpr WoundPair kPairs[3] = {{1, 2, 4}, {3, 4, 1}, {5, 6, 3}};
}  // namespace

// The trocars wait 3 s so that the 2.5 s pull is over first. Both then move for 2 s, so one
// callback marks the end for both, and touch comes back 1.5 s later, 6.5 s after the tap.
void LaparoscopicView3::removeGallbladder() {
    using namespace engine;
    Tap_Sound();
    removalTarget->setVisible(false);
    gallbladderPiece->runAction(MoveBy::create(2.5f, {0, -700}));
    grasper->runAction(MoveBy::create(2.5f, {0, -700}));
    WhichDocInstruction_ComeCurrent(2);
    roundMachine[1]->runAction(
        Sequence::create(DelayTime::create(3.0f), MoveBy::create(2.0f, {-300, 0})));
    roundMachine[2]->runAction(Sequence::create(
        DelayTime::create(3.0f), MoveBy::create(2.0f, {600, 0}), CallFunc::create([this] {
            mainInstructionStep = 34;
            scheduleOnce("main_Instruction", 0, [this] { main_Instruction(); });
            scheduleOnce("TouchOn", 1.5f, [this] { TouchOn(); });
        })));
}

// Shows the rings that still lack a staple. moveStapler skips hidden rings, so a pick has to come
// before the first staple.
void LaparoscopicView3::pickStapler() {
    for (std::size_t i = 1; i <= kStapleCount; ++i) {
        if (stapleTarget[i]->tag() != kStapled) {
            stapleTarget[i]->setVisible(true);
        }
    }
    engine::Sprite* stapler = toolIcon[kStapler];
    stapler->setTexture("Use_staple.png");
    stapler->setAnchorPoint({0.2f, 0.7f});
    stapler->setRotation(30);
    if (toolTaken[kStapler]) {
        return;
    }
    toolTaken[kStapler] = 1;
    WhichDocInstruction_ComeCurrent(2);
    mainInstructionStep = 38;
    scheduleOnce("main_Instruction", 0.5f, [this] { main_Instruction(); });
}

void LaparoscopicView3::moveStapler(Vec2 p) {
    const Vec2 h = holdPoint(p, at(kStaplerTip));
    toolIcon[kStapler]->setPosition(h);
    probeSprite->setPosition(h + at(kStaplerTip));
    // One move may put staples into two rings.
    for (int i = 1; i <= kStapleCount; ++i) {
        const engine::Sprite* ring = stapleTarget[static_cast<std::size_t>(i)];
        if (probeSprite->boundingBox().intersectsRect(ring->boundingBox()) &&
            ring->tag() != kStapled && ring->isVisible()) {
            putStaple(i);
        }
    }
}

void LaparoscopicView3::putStaple(int i) {
    using namespace engine;
    const auto k = static_cast<std::size_t>(i);
    // The tag keeps a ring from being counted twice, so stapleCount reaches 6 only with six
    // different staples.
    stapleTarget[k]->setTag(kStapled);
    stapleTarget[k]->setVisible(false);
    Log::print("Staple New ==== %d", i);
    stapled[k] = 1;
    TouchOff();
    scheduleOnce("TouchOn", 0.5f, [this] { TouchOn(); });
    ++stapleCount;
    toolIcon[kStapler]->runAction(CallFunc::create([this, k] {
        audio().playEffect("stapler.mp3");
        staplePin[k]->runAction(Sequence::create(Show::create(),
                                                 ScaleTo::create(0.2f, 1.1f * POSX, 1.1f * POSY),
                                                 ScaleTo::create(0.1f, POSX, POSY)));
    }));
    // woundClosed is numbered by pair, not by wound. With staples put in as 3, 1, 4, the last
    // completes the pair of 3 and 4: woundClosed[2] is set and wound 1 changes its picture.
    for (std::size_t w = 0; w < 3; ++w) {
        const WoundPair& pair = kPairs[w];
        if (stapled[pair.first] && stapled[pair.second] && !woundClosed[w + 1]) {
            woundClosed[w + 1] = 1;
            incisionWound[pair.wound]->setTexture("after-stich-injuiry.png");
            if (pair.wound == 4) {
                incisionWound[4]->setLocalZOrder(11);
            }
        }
    }
    if (stapleCount == kStapleCount) {
        closeWounds();
    }
}

void LaparoscopicView3::closeWounds() {
    using namespace engine;
    TouchOff();
    scheduleOnce("TouchOn", 0, [this] { TouchOn(); });
    scheduleOnce("TouchOn", 1.5f, [this] { TouchOn(); });
    scheduleOnce("complate_partical", 0.5f, [this] { complate_partical(); });
    mainInstructionStep = 39;
    scheduleOnce("main_Instruction", 0, [this] { main_Instruction(); });
    scheduleOnce("LayerOpen", 4.0f, [this] { LayerOpen(); });
    doctorBlink->setOpacity(0);
    Sprite* stapler = toolIcon[kStapler];
    const Vec2 from = stapler->position();
    // The half second lets the last staple's pop of 0.2 + 0.1 s end before the stapler leaves.
    stapler->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(1.0f, {from.x - 2000, from.y})));
    selectedTool = 0;
}

}  // namespace carewynd
