// The particle simulation, free of the scene graph: it emits, moves, ages and retires
// particles for one definition, stepped by the caller with the frame's fixed step.
// Every random draw comes from Random::shared(), so a seeded run repeats exactly.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/particles/particle_definition.h"

namespace engine {

// How live particles relate to a moving emitter. A setting of the emitter, not of the
// file: the editor's positionType key is not read, so every effect follows its node
// unless the code says otherwise.
enum class PositionType {
    // Each particle stays where it was born, in the space the source position is given
    // in (the world, for a node). A moving emitter leaves a trail.
    Free,
    // Like Free, but the source position is given in the parent's space, so particles
    // follow the parent and not the emitter itself.
    Relative,
    // The default: particles keep their place relative to the emitter and move with it,
    // which is what the game's sprays, drops and steam attached to a tool rely on.
    Grouped,
};

// One live particle as drawn: a square of side `size` centred on `position`, turned by
// `rotation` degrees (clockwise, like nodes) and tinted by `color` (straight alpha).
struct Particle {
    Vec2 position;
    float size = 0;
    float rotation = 0;
    Color4F color;
};

class ParticleEmitter {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleDefinition definition);

    const ParticleDefinition& definition() const { return def_; }

    // Default Grouped. The emitter itself treats Free and Relative alike; they differ in
    // the space the caller gives the source position in.
    PositionType positionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    // Where particles are born. Positions in particles() are in the same space; a Grouped
    // emitter keeps its particles relative to it. Takes effect at the next update.
    Vec2 sourcePosition() const { return source_; }
    void setSourcePosition(Vec2 p) { source_ = p; }

    // Seconds of emission from the start; negative for no end. Replaces the file's value.
    float duration() const { return def_.duration; }
    void setDuration(float seconds) { def_.duration = seconds; }

    // Emits for this step, then ages and moves every particle by dt seconds (the caller
    // passes the frame's fixed 1/60). The step in which the duration is reached is the
    // last that emits. Non-positive or non-finite dt does nothing.
    void update(float dt);

    // Whether new particles are still being emitted.
    bool isActive() const { return active_; }
    // Stops emitting; particles already out live their lives.
    void stopSystem();
    // Starts again from the beginning: no particles, emitting, duration counted anew.
    void resetSystem();
    // Emission has stopped and the last particle has died.
    bool isFinished() const { return !active_ && particles_.empty(); }

    std::size_t particleCount() const { return particles_.size(); }
    // Live particles, oldest first (draw in this order).
    std::span<const Particle> particles() const { return particles_; }

  private:
    // What a particle needs beyond what is drawn; kept parallel to particles_.
    struct Motion {
        Vec2 birthPlace;  // source position at birth, used when not Grouped
        Vec2 offset;      // from the birth place (gravity) or circle centre (radius)
        Vec2 centre;      // radius emitter: the circle's centre relative to the birth place
        Vec2 velocity;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, angularSpeed = 0;  // radius emitter: radians, radians per second
        float startRadius = 0, endRadius = 0;
        float age = 0, life = 0;
        float startSize = 0, endSize = 0;
        float startRotation = 0, endRotation = 0;
        Color4F startColor, endColor;
    };

    void emit(std::size_t count);
    void advance(Motion& m, Particle& p, float dt) const;

    ParticleDefinition def_;
    PositionType positionType_ = PositionType::Grouped;
    Vec2 source_;
    bool active_ = false;
    double elapsed_ = 0;      // seconds of emission so far
    double emitBacklog_ = 0;  // fraction of a particle carried to the next step
    std::vector<Particle> particles_;
    std::vector<Motion> motions_;
};

}  // namespace engine
