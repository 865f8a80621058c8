// A node that runs a particle effect: it steps its emitter in the per-frame updates and
// draws every live particle as a tinted, turned square of the effect's picture.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/particles/particle_emitter.h"
#include "engine/scene/node.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    // Starts emitting at once, from the node's origin (its position in the parent).
    explicit ParticleSystem(ParticleDefinition definition);

    // The effect of a particle file in the asset folder, its picture through the
    // director's texture cache. A missing or broken file gives a system that shows nothing.
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    static std::shared_ptr<ParticleSystem> create(ParticleDefinition definition);

    // Default Grouped: live particles move, turn and scale with the node. Free keeps each
    // particle where it was born in the scene; Relative keeps it in the parent's space.
    PositionType positionType() const { return emitter_.positionType(); }
    void setPositionType(PositionType type) { emitter_.setPositionType(type); }

    // Seconds of emission; negative emits without end. Replaces the file's value.
    float duration() const { return emitter_.duration(); }
    void setDuration(float seconds) { emitter_.setDuration(seconds); }
    bool isActive() const { return emitter_.isActive(); }
    void stopSystem() { emitter_.stopSystem(); }
    void resetSystem() { emitter_.resetSystem(); }
    std::size_t particleCount() const { return emitter_.particleCount(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    // Off by default (the game leaves finished bursts in place): when on, the node removes
    // itself from its parent in the update in which it finishes.
    bool autoRemoveOnFinish() const { return autoRemove_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    // Runs while hidden too, as an effect keeps going off screen.
    void update(float dt) override;
    void draw(RenderContext& context, const Affine& nodeToTarget) override;

  private:
    // From the node's content space to the space its particles live in.
    Affine nodeToParticleSpace() const;

    ParticleEmitter emitter_;
    bool autoRemove_ = false;
};

}  // namespace engine
