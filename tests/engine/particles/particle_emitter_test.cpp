/*
 * Steps a particle emitter on its own, with no scene or drawing, and checks its particle list
 * against values worked out by hand. The tests typically take a plain definition from steady(),
 * change the few values they are about, advance the emitter with run() and read positions or
 * counts. The step arithmetic rests on two rules: a particle is already moved and aged in the
 * update that creates it, and index 0 holds the oldest one while none has died. Random draws come
 * from one generator shared by the whole process, so tests that compare random runs reseed it
 * first.
 */
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/random.h"
#include "engine/image/texture_cache.h"

namespace {

using engine::EmitterType;
using engine::ParticleDefinition;
using engine::ParticleEmitter;
using engine::PositionType;
using engine::Vec2;

// Times in the tests are chosen to be whole numbers of these steps: 0.25 s is 15 steps, 0.5 s is
// 30.
constexpr float kStep = 1.0f / 60;

// One particle per step (maxParticles / lifespan = 60 per second), no spread anywhere.
ParticleDefinition steady(EmitterType type) {
    ParticleDefinition d;
    d.valid = true;
    d.emitterType = type;
    d.maxParticles = 60;
    d.lifespan = 1;
    // A negative duration means emission without end, so a test that wants emission to stop has to
    // set its own.
    d.duration = -1;
    return d;
}

// Time carries over between calls: run(e, 29) followed by run(e, 1) leaves the emitter at step 30.
void run(ParticleEmitter& e, int steps) {
    for (int i = 0; i < steps; ++i) {
        e.update(kStep);
    }
}

// Everything a draw would see, to compare two runs exactly.
std::vector<float> snapshot(const ParticleEmitter& e) {
    std::vector<float> out;
    for (const engine::Particle& p : e.particles()) {
        out.insert(out.end(), {p.position.x, p.position.y, p.size, p.rotation, p.color.r, p.color.g,
                               p.color.b, p.color.a});
    }
    return out;
}

std::vector<std::vector<float>> seededRun(const ParticleDefinition& d, std::uint64_t seed) {
    // The generator is shared, so it must be reseeded before the emitter takes its first draw;
    // otherwise a run would depend on whatever ran before it.
    engine::Random::shared().reseed(seed);
    ParticleEmitter e(d);
    e.setSourcePosition({384, 512});
    std::vector<std::vector<float>> frames;
    for (int i = 0; i < 120; ++i) {
        e.update(kStep);
        // Every one of the 120 frames is kept, so two runs that drift apart and meet again still
        // count as different.
        frames.push_back(snapshot(e));
    }
    return frames;
}

// Gravity of -60 takes 1 off the speed in each step, so the oldest particle moves 99/60, then
// 98/60 and so on, 2535/60 = 42.25 units in 30 steps. The newest has made one move only, which
// shows that a particle is advanced in its birth step.
TEST(ParticleEmitter, GravityParticleFollowsItsSpeedAndGravityStepByStep) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.angle = 90;
    d.speed = 100;
    d.gravity = {0, -60};
    ParticleEmitter e(d);
    e.setSourcePosition({10, 20});
    run(e, 30);
    ASSERT_EQ(e.particleCount(), 30u);
    // Velocity is updated before position: after n steps y = (100 n - n (n + 1) / 2) / 60.
    const Vec2 oldest = e.particles()[0].position;
    EXPECT_NEAR(oldest.x, 10, 1e-3);
    EXPECT_NEAR(oldest.y, 20 + (3000.0f - 465.0f) / 60, 1e-3);
    EXPECT_NEAR(e.particles()[29].position.y, 20 + 99.0f / 60, 1e-4);
}

TEST(ParticleEmitter, RadialPushesOutwardAndTangentialTurnsAnticlockwise) {
    // One particle per step that lives long; the oldest one is watched.
    ParticleDefinition d = steady(EmitterType::Gravity);
    // 600 over 10 s is still 60 per second, but a particle now outlasts the 31 steps below, so
    // index 0 stays the same particle throughout.
    d.maxParticles = 600;
    d.lifespan = 10;
    // The spread is along x only. Births land left or right of the centre with y exactly 0, which
    // makes the radial direction purely horizontal and lets y be compared without a tolerance.
    d.positionVariance = {10, 0};
    // Several seeds give several birth offsets; the checks are written to hold on either side of
    // the centre.
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        engine::Random::shared().reseed(seed);
        ParticleDefinition radial = d;
        radial.radialAcceleration = 200;
        ParticleEmitter out(radial);
        out.update(kStep);
        // The reference distance is taken after the birth step, so each later step must beat the
        // one before it.
        float distance = std::abs(out.particles()[0].position.x);
        for (int i = 0; i < 30; ++i) {
            out.update(kStep);
            const Vec2 p = out.particles()[0].position;
            EXPECT_GT(std::abs(p.x), distance);
            EXPECT_EQ(p.y, 0);
            distance = std::abs(p.x);
        }

        ParticleDefinition tangential = d;
        tangential.tangentialAcceleration = 100;
        ParticleEmitter turn(tangential);
        run(turn, 10);
        const Vec2 p = turn.particles()[0].position;
        // The sign comparison below needs a side to start from; a particle exactly on the centre
        // line has none.
        ASSERT_NE(p.x, 0);
        // Right of the centre it moves up, left of it down: anticlockwise.
        EXPECT_EQ(p.y > 0, p.x > 0) << p.x << ", " << p.y;
    }
}

// The radius shrinks from 100 to 0 over 2 s, 50 units per second, so after 0.5 s it is 75. At 90
// degrees per second the angle is then 45 degrees. The position is the source minus (cos, sin)
// times the radius, hence the start on the left.
TEST(ParticleEmitter, RadiusParticleCirclesInwardsAtItsTurningSpeed) {
    ParticleDefinition d = steady(EmitterType::Radius);
    d.maxParticles = 120;
    d.lifespan = 2;  // still one particle per step
    d.maxRadius = 100;
    d.minRadius = 0;
    d.rotatePerSecond = 90;
    ParticleEmitter e(d);
    e.setSourcePosition({384, 512});
    run(e, 30);
    ASSERT_EQ(e.particleCount(), 30u);
    // Half a second: a quarter of the life gone (radius 75) and 45 degrees turned,
    // starting from the left of the centre.
    const float r = 75, a = std::numbers::pi_v<float> / 4;
    const Vec2 oldest = e.particles()[0].position;
    EXPECT_NEAR(oldest.x, 384 - std::cos(a) * r, 1e-3);
    EXPECT_NEAR(oldest.y, 512 - std::sin(a) * r, 1e-3);
}

TEST(ParticleEmitter, ASeededRunRepeatsExactlyForBothEmitterKinds) {
    engine::TextureCache textures(std::string(CAREWYND_TESTDATA) + "/particles");
    // The editor file uses a spread on nearly every value.
    const ParticleDefinition gravity =
        engine::loadParticleDefinition("frosty-blood.plist", textures);
    // Checked first because an unloaded definition would emit nothing, and two empty runs would
    // compare equal.
    ASSERT_TRUE(gravity.valid);
    ParticleDefinition radius = steady(EmitterType::Radius);
    radius.lifespan = 0.8f;
    radius.lifespanVariance = 0.3f;
    radius.angleVariance = 180;
    radius.maxRadius = 80;
    radius.maxRadiusVariance = 20;
    radius.minRadius = 10;
    radius.minRadiusVariance = 5;
    radius.rotatePerSecond = 120;
    radius.rotatePerSecondVariance = 60;
    radius.positionVariance = {4, 4};
    radius.startSizeVariance = 3;
    radius.startColorVariance = {0.2f, 0.2f, 0.2f, 0.2f};

    for (const ParticleDefinition& d : {gravity, radius}) {
        const auto first = seededRun(d, 77);
        // Guards against a vacuous pass: equal runs prove something only if there are particles in
        // them.
        ASSERT_FALSE(first.back().empty());
        EXPECT_EQ(first, seededRun(d, 77));
        // A different seed must change the result, which shows that the spreads really draw from
        // the generator.
        EXPECT_NE(first, seededRun(d, 78));
    }
}

// At 10 per second each step earns a sixth of a particle. The fraction must be kept between
// updates: rounding it away every step would never emit, while keeping it gives the first at step
// 6 and the tenth at step 60.
TEST(ParticleEmitter, EmitsMaxParticlesOverLifespanPerSecondCarryingFractions) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.maxParticles = 1000;
    d.lifespan = 100;  // 10 per second: one every sixth step
    ParticleEmitter e(d);
    run(e, 5);
    EXPECT_EQ(e.particleCount(), 0u);
    run(e, 1);
    EXPECT_EQ(e.particleCount(), 1u);
    run(e, 54);
    EXPECT_EQ(e.particleCount(), 10u);
}

TEST(ParticleEmitter, ParticlesLiveTheirLifespanInWholeSteps) {
    ParticleDefinition d = steady(EmitterType::Gravity);  // 1 s lives, one per step
    ParticleEmitter e(d);
    // One birth per step and no death yet, so the count equals the number of steps.
    run(e, 59);
    EXPECT_EQ(e.particleCount(), 59u);
    run(e, 1);  // the first particle's 60th step: it dies as the 60th is born
    EXPECT_EQ(e.particleCount(), 59u);
}

// 50 over 0.5 s is 100 births per second, far more than the limit over a minute, so the count can
// only stay between 41 and 50 if dead particles make room for new ones.
TEST(ParticleEmitter, EndlessDurationEmitsForever) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.maxParticles = 50;
    d.lifespan = 0.5f;
    ParticleEmitter e(d);
    for (int second = 0; second < 60; ++second) {
        run(e, 60);
        ASSERT_TRUE(e.isActive());
        ASSERT_FALSE(e.isFinished());
        ASSERT_GT(e.particleCount(), 40u);
        ASSERT_LE(e.particleCount(), 50u);
    }
}

// A particle born in step b dies in step b + 14, its 15th. After step 30 those born in steps 17 to
// 30 are left, 14 x 4 = 56; after step 43 only the four from step 30 are, and step 44 removes
// them. Inactive and finished are therefore separate states.
TEST(ParticleEmitter, FiniteDurationStopsEmittingAndFinishesWhenTheLastParticleDies) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.duration = 0.5f;
    d.lifespan = 0.25f;  // 240 per second: four per step, each lives 15 steps
    ParticleEmitter e(d);
    run(e, 29);
    EXPECT_TRUE(e.isActive());
    run(e, 1);  // the 30th step reaches 0.5 s: it still emits, then emission stops
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.particleCount(), 56u);  // born in steps 17 to 30
    EXPECT_FALSE(e.isFinished());
    run(e, 13);
    EXPECT_EQ(e.particleCount(), 4u);
    run(e, 1);
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_TRUE(e.isFinished());
    // Another second of updates must not start emission again.
    run(e, 60);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, StopLetsParticlesDieAndResetStartsOver) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.duration = 1;
    ParticleEmitter e(d);
    run(e, 10);
    e.stopSystem();
    EXPECT_FALSE(e.isActive());
    run(e, 1);
    EXPECT_EQ(e.particleCount(), 10u);  // no new ones, the old ones live on
    run(e, 48);
    EXPECT_EQ(e.particleCount(), 10u);
    run(e, 1);  // step 60: the first one's life is over
    EXPECT_EQ(e.particleCount(), 9u);
    // Now at step 68: the tenth particle, born in step 10, is the only one left and dies in step
    // 69.
    run(e, 8);
    EXPECT_FALSE(e.isFinished());
    run(e, 1);
    EXPECT_TRUE(e.isFinished());

    e.resetSystem();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0u);
    // Had the time before the reset still counted, the one-second duration would have run out
    // before these 59 steps did.
    run(e, 59);
    EXPECT_TRUE(e.isActive());  // the duration counts from the reset
    run(e, 1);
    EXPECT_FALSE(e.isActive());

    // A reset in mid-flight drops the live particles at once.
    e.resetSystem();
    run(e, 5);
    e.resetSystem();
    EXPECT_EQ(e.particleCount(), 0u);
}

// 600 steps are 10 s, a hundred times the definition's own 0.1 s.
TEST(ParticleEmitter, SetDurationOverridesTheFile) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.duration = 0.1f;
    ParticleEmitter e(d);
    e.setDuration(-1);
    run(e, 600);
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.duration(), -1);
}

TEST(ParticleEmitter, GroupedParticlesMoveWithTheSourceAndFreeOnesStayWhereBorn) {
    // With no speed or gravity, any change in a particle's position can come only from the moved
    // source.
    ParticleDefinition d = steady(EmitterType::Gravity);  // speed 0: particles rest
    for (const PositionType type :
         {PositionType::Grouped, PositionType::Free, PositionType::Relative}) {
        ParticleEmitter e(d);
        e.setPositionType(type);
        e.setSourcePosition({100, 100});
        run(e, 3);
        e.setSourcePosition({300, 150});
        run(e, 1);
        ASSERT_EQ(e.particleCount(), 4u);
        const Vec2 old = e.particles()[0].position;
        // Born after the move, so it appears at the new source for every position type.
        const Vec2 fresh = e.particles()[3].position;
        EXPECT_EQ(fresh, (Vec2{300, 150}));
        if (type == PositionType::Grouped) {
            EXPECT_EQ(old, (Vec2{300, 150}));
        } else {
            EXPECT_EQ(old, (Vec2{100, 100}));
        }
    }
    EXPECT_EQ(ParticleEmitter(d).positionType(), PositionType::Grouped);
}

// Each value runs linearly over the life, so half-way it is the mean of its ends: size (10 + 30) /
// 2 = 20, rotation 45, each changing colour channel 0.5.
TEST(ParticleEmitter, SizeSpinAndColourRunFromStartToFinishOverTheLife) {
    ParticleDefinition d = steady(EmitterType::Gravity);
    d.startSize = 10;
    d.finishSize = 30;
    d.rotationStart = 0;
    d.rotationEnd = 90;
    d.startColor = {1, 0, 0, 1};
    d.finishColor = {0, 0, 1, 0};
    ParticleEmitter e(d);
    run(e, 30);  // the oldest is half-way through its second
    const engine::Particle& p = e.particles()[0];
    EXPECT_NEAR(p.size, 20, 1e-3);
    EXPECT_NEAR(p.rotation, 45, 1e-3);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-4);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);

    d.finishSize = -1;  // keep the start size
    d.startSizeVariance = 5;
    ParticleEmitter same(d);
    run(same, 1);
    // The size at birth is random within the spread, so it is read back instead of being computed.
    const float born = same.particles()[0].size;
    // 41 steps in total, short of the 60 of a life, so index 0 is still the particle measured
    // above.
    run(same, 40);
    EXPECT_EQ(same.particles()[0].size, born);
}

TEST(ParticleEmitter, StepsThatAreNotForwardChangeNothing) {
    ParticleEmitter e(steady(EmitterType::Gravity));
    run(e, 5);
    const auto before = snapshot(e);
    // Zero, negative, NaN and infinite steps must all be ignored; a NaN or infinity let through
    // would spread into the positions and stay there.
    for (const float dt : {0.0f, -kStep, std::nanf(""), INFINITY}) {
        e.update(dt);
    }
    EXPECT_EQ(snapshot(e), before);
    EXPECT_EQ(e.particleCount(), 5u);
}

// A default definition is not valid. The emitter must report itself finished at once, so that code
// waiting for the end doesn't wait forever, and a reset must not revive it.
TEST(ParticleEmitter, AnInvalidDefinitionIsFinishedFromTheStart) {
    ParticleEmitter e{ParticleDefinition{}};
    EXPECT_TRUE(e.isFinished());
    e.resetSystem();
    EXPECT_TRUE(e.isFinished());
    run(e, 10);
    EXPECT_EQ(e.particleCount(), 0u);
}

}  // namespace
