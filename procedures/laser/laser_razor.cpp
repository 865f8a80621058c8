// The razor: the first pick copies the hairy, foamed back into the canvas over the scene;
// each move then stamps the copy away along the finger's path so the shaved skin below
// shows, until ten hidden checkpoints have been shaved (under the razor's tip or uncovered
// by the stamps, so a back that looks shaved is shaved however fast the stroke).
#include <algorithm>
#include <array>

#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "procedures/laser/laser_hair_trans.h"

namespace carewynd {

using engine::Vec2;
using namespace laser;

namespace {
constexpr int kTouchedTag = 10;
// Under the stamp the canvas keeps (1 - the stamp's alpha) of itself: the soft round brush
// wears the copy away, most in its middle and nothing past its rim, so a stroke uncovers
// a smooth swath.
constexpr engine::BlendFunc kEraseBlend{engine::BlendFunc::zero,
                                        engine::BlendFunc::oneMinusSrcAlpha};
// Where a stamp lies from the finger's path.
constexpr Vec2 kStampOffset{-50, 100};
// Units of travel between stamps: the brush is 104 across with a soft rim, so its swath's
// edge shows no scallops, and a few strong stamps rather than many faint ones keep the
// 8-bit canvas from drifting in colour as each stamp rounds.
constexpr float kStampSpacing = 4;
// One move stamps at most this many times; a longer jump spreads them evenly, so no move
// can take the memory.
constexpr float kMaxStampsPerMove = 1280;
}  // namespace

void LaserHairTrans::pickRazor(bool firstPick) {
    if (firstPick) {
        callLater("PopUP_OutOfScreen", 2.0f, &LaserHairTrans::PopUP_OutOfScreen);
        mainInstructionStep = 6;
        callLater("Instruction_Show_Current", 0, &LaserHairTrans::Instruction_Show_Current);
        HandIndiacationFree_flow();
    }
    if (!snapshotTaken) {
        snapshotTaken = true;
        takeSnapshot();
    }
}

void LaserHairTrans::takeSnapshot() {
    shaveCanvas->begin();
    const std::array<engine::Node*, 4> layers{background, patientBack, shavedSkin, backHair};
    for (engine::Node* node : layers) {
        shaveCanvas->drawNode(*node);
    }
    for (int j = 1; j <= kFoamDotCount; ++j) {
        shaveCanvas->drawNode(*foamDot[static_cast<std::size_t>(j)]);
    }
    shaveCanvas->end();
    // From now on the copy covers the originals, and the shaved skin lies between them.
    shavedSkin->setVisible(true);
    backHair->setLocalZOrder(0);
    for (int j = 1; j <= kFoamDotCount; ++j) {
        foamDot[static_cast<std::size_t>(j)]->setLocalZOrder(0);
    }
}

void LaserHairTrans::moveRazor(Vec2 p, const engine::Touch& touch) {
    using namespace engine;
    Sprite* razor = toolIcon[kRazor];
    const Vec2 h = holdPoint(p, at(kRazorTip));
    razor->setPosition(h);
    probeSprite->setPosition(h + at(kRazorTip));
    probeSprite->setScale(POSX, POSY);
    razor->setTexture("razor-with-form.png");
    if (background->numberOfRunningActions() == 0) {
        background->runAction(DelayTime::create(0.5f));
        audio().playEffect("A_Razor_Loop.mp3");
    }
    // The stamps follow the razor's head, wherever the razor hangs from the finger.
    const Vec2 shift = h - p;
    eraseAlong(touch.location + shift, touch.previousLocation + shift);

    const Rect tip = probeSprite->boundingBox();
    bool allTouched = true;
    for (int k = 1; k <= kCheckpointCount; ++k) {
        Sprite* checkpoint = razorCheckpoint[static_cast<std::size_t>(k)];
        const bool shaved = checkpoint->boundingBox().intersectsRect(tip) ||
                            (!shaveDone && uncovered(checkpoint->position()));
        if (shaved && checkpoint->tag() != kTouchedTag) {
            checkpoint->setTag(kTouchedTag);
            Log::print("Razor_dummy=====%d", k);
        }
        allTouched = allTouched && checkpoint->tag() == kTouchedTag;
    }
    if (allTouched) {
        finishShaving();
    }
}

void LaserHairTrans::eraseAlong(Vec2 current, Vec2 previous) {
    // Stamps from the current point towards the previous one (the previous point itself is
    // left to the move before).
    const float d = (previous - current).length();
    const float spacing = std::max(kStampSpacing, d / kMaxStampsPerMove);
    shaveCanvas->begin();
    brushStamps.clear();
    for (int i = 0; static_cast<float>(i) * spacing < d; ++i) {
        brushStamps.push_back(engine::Sprite::create("balck_C.png"));
    }
    for (std::size_t i = 0; i < brushStamps.size(); ++i) {
        engine::Sprite& stamp = *brushStamps[i];
        const float f = static_cast<float>(i) * spacing / d;
        stamp.setBlendFunc(kEraseBlend);
        stamp.setScale(0.8f * POSX, 0.8f * POSY);
        stamp.setPosition(current + (previous - current) * f + kStampOffset);
        shaveCanvas->drawNode(stamp);
    }
    // The canvas draws at once, so it is up to date when the handler returns.
    shaveCanvas->end();
}

bool LaserHairTrans::uncovered(Vec2 p) const {
    // The copy lies over the scene pixel for pixel; under half of it left shows the skin.
    const engine::Framebuffer& copy = shaveCanvas->pixels();
    const Vec2 at = shaveCanvas->convertToNodeSpace(convertToWorldSpace(p));
    const int x = static_cast<int>(at.x);
    const int row = copy.height() - 1 - static_cast<int>(at.y);
    if (x < 0 || row < 0 || x >= copy.width() || row >= copy.height()) {
        return false;
    }
    return copy.pixel(x, row).a < 128;
}

void LaserHairTrans::finishShaving() {
    using namespace engine;
    selectedTool = 0;
    // Checkpoint 1 leaves the touched state, so the step cannot end a second time.
    razorCheckpoint[1]->setTag(100);
    backHair->setPosition(at(1500, 15000));
    for (int j = 1; j <= kFoamDotCount; ++j) {
        Sprite* dot = foamDot[static_cast<std::size_t>(j)];
        dot->setScale(0);
        dot->setLocalZOrder(2);
    }
    laserRedness->setOpacity(0);
    shaveCanvas->clear({0, 0, 0, 0});
    toolToShow = kOintment;
    callLater("WhichMainTool_ComeCurrent", 9.0f, &LaserHairTrans::WhichMainTool_ComeCurrent);
    const Vec2 bottle = toolIcon[kCream]->position();
    toolIcon[kRazor]->runAction(MoveTo::create(1.0f, {bottle.x - 150000 * POSX, bottle.y}));
    shavedSkin->setVisible(true);
    callLater("complate_partical", 0.5f, &LaserHairTrans::complate_partical);
    if (!shaveDone) {
        shaveDone = true;
        mainInstructionStep = 9;
        Instruction_Show_Current();
        callLater("PopUP_INOfScreen", 0, &LaserHairTrans::PopUP_INOfScreen);
        callLater("PopUp_FoR9Tools", 2.0f, &LaserHairTrans::PopUp_FoR9Tools);
    }
}

}  // namespace carewynd
