// Particle simulation: emission from a rate with a carried fraction, then integration of
// every live particle, then removal of the dead ones keeping the birth order.
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/random.h"

namespace engine {
namespace {

// Summing 1/60 drifts, so a duration or a life counts as reached this close to its end
// (a small fraction of a frame): a 1 s life ends in exactly the 60th step.
constexpr double kTimeTolerance = 1e-4;
// Likewise a particle that is due but for rounding is emitted now.
constexpr double kBacklogTolerance = 1e-6;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// base +- spread, one draw from the game's random source.
float vary(float base, float spread) {
    return base + spread * Random::shared().nextMinus1To1();
}

Color4F varyColor(Color4F base, Color4F spread) {
    // A braced list evaluates in order, which keeps the draws repeatable.
    return {std::clamp(vary(base.r, spread.r), 0.0f, 1.0f),
            std::clamp(vary(base.g, spread.g), 0.0f, 1.0f),
            std::clamp(vary(base.b, spread.b), 0.0f, 1.0f),
            std::clamp(vary(base.a, spread.a), 0.0f, 1.0f)};
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleDefinition definition)
    : def_(std::move(definition)), active_(def_.valid) {}

void ParticleEmitter::stopSystem() {
    active_ = false;
    emitBacklog_ = 0;
}

void ParticleEmitter::resetSystem() {
    active_ = def_.valid;
    elapsed_ = 0;
    emitBacklog_ = 0;
    particles_.clear();
    motions_.clear();
}

void ParticleEmitter::update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    if (active_) {
        const std::size_t room =
            static_cast<std::size_t>(std::max(def_.maxParticles, 0)) - particles_.size();
        const float rate = def_.emissionRate();
        std::size_t count = room;
        if (std::isfinite(rate)) {
            emitBacklog_ += static_cast<double>(rate) * dt;
            const double whole = std::floor(emitBacklog_ + kBacklogTolerance);
            emitBacklog_ -= whole;
            // Particles that find no room are dropped rather than saved up for a burst.
            count = whole < static_cast<double>(room) ? static_cast<std::size_t>(whole) : room;
        }
        emit(count);
        elapsed_ += dt;
        if (def_.duration >= 0 && elapsed_ >= def_.duration - kTimeTolerance) {
            stopSystem();
        }
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Motion& m = motions_[i];
        m.age += dt;
        if (m.age >= m.life - kTimeTolerance) {
            continue;
        }
        advance(m, particles_[i], dt);
        if (kept != i) {
            particles_[kept] = particles_[i];
            motions_[kept] = m;
        }
        ++kept;
    }
    particles_.resize(kept);
    motions_.resize(kept);
}

void ParticleEmitter::emit(std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
        // The order of the draws below is part of what a seeded test pins down.
        Motion m;
        m.birthPlace = source_;
        m.life = std::max(0.0f, vary(def_.lifespan, def_.lifespanVariance));
        const Vec2 spread{vary(0, def_.positionVariance.x), vary(0, def_.positionVariance.y)};
        m.startColor = varyColor(def_.startColor, def_.startColorVariance);
        m.endColor = varyColor(def_.finishColor, def_.finishColorVariance);
        m.startSize = std::max(0.0f, vary(def_.startSize, def_.startSizeVariance));
        m.endSize = def_.finishSize < 0
                        ? m.startSize
                        : std::max(0.0f, vary(def_.finishSize, def_.finishSizeVariance));
        m.startRotation = vary(def_.rotationStart, def_.rotationStartVariance);
        m.endRotation = vary(def_.rotationEnd, def_.rotationEndVariance);
        const float direction = radians(vary(def_.angle, def_.angleVariance));
        if (def_.emitterType == EmitterType::Gravity) {
            const float speed = vary(def_.speed, def_.speedVariance);
            m.offset = spread;
            m.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
            m.radialAccel = vary(def_.radialAcceleration, def_.radialAccelerationVariance);
            m.tangentialAccel =
                vary(def_.tangentialAcceleration, def_.tangentialAccelerationVariance);
        } else {
            m.centre = spread;
            m.angle = direction;
            m.startRadius = vary(def_.maxRadius, def_.maxRadiusVariance);
            m.endRadius = vary(def_.minRadius, def_.minRadiusVariance);
            m.angularSpeed = radians(vary(def_.rotatePerSecond, def_.rotatePerSecondVariance));
        }
        Particle p;
        p.size = m.startSize;
        p.rotation = m.startRotation;
        p.color = m.startColor;
        particles_.push_back(p);
        motions_.push_back(m);
    }
}

void ParticleEmitter::advance(Motion& m, Particle& p, float dt) const {
    const float t = m.age / m.life;
    if (def_.emitterType == EmitterType::Gravity) {
        const float distance = m.offset.length();
        const Vec2 radial = distance > 0 ? m.offset * (1 / distance) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};  // a quarter turn anticlockwise
        const Vec2 acceleration =
            radial * m.radialAccel + tangential * m.tangentialAccel + def_.gravity;
        m.velocity = m.velocity + acceleration * dt;
        m.offset = m.offset + m.velocity * dt;
    } else {
        m.angle += m.angularSpeed * dt;
        const float radius = lerp(m.startRadius, m.endRadius, t);
        // Angle 0 puts the particle left of the centre, as particle editors preview it.
        m.offset = m.centre + Vec2{-std::cos(m.angle), -std::sin(m.angle)} * radius;
    }
    const Vec2 base = positionType_ == PositionType::Grouped ? source_ : m.birthPlace;
    p.position = base + m.offset;
    p.size = lerp(m.startSize, m.endSize, t);
    p.rotation = lerp(m.startRotation, m.endRotation, t);
    p.color = {lerp(m.startColor.r, m.endColor.r, t), lerp(m.startColor.g, m.endColor.g, t),
               lerp(m.startColor.b, m.endColor.b, t), lerp(m.startColor.a, m.endColor.a, t)};
}

}  // namespace engine
