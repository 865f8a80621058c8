// Reach with our picture sizes: every place a held tool's tip must touch can be touched
// with the finger on the screen, and a tool let go anywhere can be picked up again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "tests/procedures/eye/eye_fixture.h"

namespace carewynd::testing {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using namespace eye;

// The finger positions that put a tip box of tipSize at finger + tip over the target,
// clipped to the screen (and to `within` when given); empty when out of reach.
Rect fingerRegion(const Rect& target, Size tipSize, Vec2 tip, const Rect& within) {
    const float x0 = std::max(target.minX() - tipSize.width / 2 - tip.x, within.minX());
    const float x1 = std::min(target.maxX() + tipSize.width / 2 - tip.x, within.maxX());
    const float y0 = std::max(target.minY() - tipSize.height / 2 - tip.y, within.minY());
    const float y1 = std::min(target.maxY() + tipSize.height / 2 - tip.y, within.maxY());
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

constexpr Rect kScreen{{1, 1}, {766, 1022}};

struct Reach {
    const char* what;
    Rect target;
    Vec2 tip;
};

void expectReachable(const std::vector<Reach>& cases, Size tipSize) {
    for (const Reach& c : cases) {
        const Rect region = fingerRegion(c.target, tipSize, c.tip, kScreen);
        EXPECT_GE(region.size.width, 0) << c.what;
        EXPECT_GE(region.size.height, 0) << c.what;
    }
}

using EyeReach = EyeTest;

TEST_F(EyeReach, EverySedationTargetIsWithinTheFingersReach) {
    open(scene_names::kEye1);
    const EyeOperationView& s = sedation();
    auto ringAt = [&](Vec2 p) { return Rect{{p.x - 40, p.y - 40}, {80, 80}}; };
    expectReachable({{"alcohol liquid", s.alcoholLiquid->boundingBox(), kWipeGrip.tip},
                     {"needle ring", ringAt({448, 587}), kNeedleGrip.tip},
                     {"puncture", s.punctureMark->boundingBox(), kIvTubeGrip.tip},
                     {"strip 1", s.bandageStrip[1]->boundingBox(), kBandageGrip.tip},
                     {"strip 2", s.bandageStrip[2]->boundingBox(), kBandageGrip.tip}},
                    s.probeSprite->boundingBox().size);
}

TEST_F(EyeReach, EveryRetinaTargetIsWithinReachAndTheSyringeOverTheEye) {
    open(scene_names::kEye2);
    const EyeOperationView2& s = retina();
    const Size tip = s.probeSprite->boundingBox().size;
    expectReachable({{"pick marker", s.pickMarker->boundingBox(), kDropperGrip.tip},
                     {"speculum rectangle", kSpeculumTarget, kSpeculumGrip.tip},
                     // Where the mark waits, hidden, for the probe.
                     {"freezing mark",
                      {{500 - 32, 483 - 32}, s.freezingMark->boundingBox().size},
                      kFreezingProbeGrip.tip}},
                    tip);
    // The syringe also needs the finger over the retina picture (318, 559), 560 square.
    const Rect retina{{38, 279}, {560, 560}};
    const Rect ring{{442 - 38, 716 - 38}, {76, 76}};  // at the pulse's smallest
    const Rect region = fingerRegion(ring, tip, kSyringeGrip.tip, retina);
    EXPECT_GT(region.size.width, 10);
    EXPECT_GT(region.size.height, 10);
}

struct Held {
    const char* picture;
    Vec2 offset;  // of the picture from the finger
};

TEST_F(EyeReach, AToolLetGoAnywhereStillLiesUnderTheFingerAtItsSmallestPulse) {
    open(scene_names::kEye1);
    const Held held[] = {
        {"alcohole-wipe-use.png", kWipeGrip.tool},
        {"EyeView_needle.png", kNeedleGrip.tool},
        {"ivtube.png", kIvTubeGrip.tool},
        {"Hand_bandage.png", kBandageGrip.tool},
        {"EV_dropper1.png", kDropperGrip.tool},
        {"Speculam-use.png", kSpeculumGrip.tool},
        {"FreezingProbeUsetool.png", kFreezingProbeGrip.tool},
    };
    for (const Held& h : held) {
        auto sprite = engine::Sprite::create(h.picture);
        sprite->setPosition(h.offset);
        sprite->setScale(0.95f);
        EXPECT_TRUE(sprite->boundingBox().containsPoint({0, 0})) << h.picture;
    }
}

}  // namespace
}  // namespace carewynd::testing
