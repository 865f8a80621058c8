// The particle system node: feeds the emitter its birth place each frame and turns the
// live particles into quads for the rasterizer.
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/director/director.h"
#include "engine/scene/render_context.h"

namespace engine {
namespace {

std::uint8_t channel(float unit, std::uint8_t scale) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * scale));
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleDefinition definition) : emitter_(std::move(definition)) {
    scheduleUpdate();
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    return create(loadParticleDefinition(file, Director::shared().textureCache()));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(ParticleDefinition definition) {
    return std::make_shared<ParticleSystem>(std::move(definition));
}

Affine ParticleSystem::nodeToParticleSpace() const {
    switch (emitter_.positionType()) {
        case PositionType::Free:
            return nodeToWorldTransform();
        case PositionType::Relative:
            return nodeToParentTransform();
        case PositionType::Grouped:
            break;
    }
    return Affine::identity();
}

void ParticleSystem::update(float dt) {
    // Particles are born at the node's origin, given in the space they live in.
    emitter_.setSourcePosition(nodeToParticleSpace().apply({0, 0}));
    emitter_.update(dt);
    if (autoRemove_ && emitter_.isFinished()) {
        removeFromParent();
    }
}

void ParticleSystem::draw(RenderContext& context, const Affine& nodeToTarget) {
    const TexturePtr& texture = emitter_.definition().texture;
    if (!texture || texture->empty() || emitter_.particleCount() == 0) {
        return;
    }
    // A node scaled to nothing has no inverse: everything collapses to a point, unseen.
    const Affine toTarget = nodeToTarget * nodeToParticleSpace().inverted();
    const float w = static_cast<float>(texture->width);
    const float h = static_cast<float>(texture->height);
    const Color3B tint = color();
    Quad quad;
    quad.texture = *texture;
    quad.flipY = emitter_.definition().textureFlippedY;
    quad.blend = {emitter_.definition().blendSource, emitter_.definition().blendDestination};
    std::uint32_t part = 0;
    for (const Particle& p : emitter_.particles()) {
        ++part;
        if (p.size <= 0 || p.color.a <= 0) {
            continue;
        }
        // The picture squeezed to a size x size square, turned clockwise about its centre.
        const float turn = p.rotation * std::numbers::pi_v<float> / 180;
        const float cr = std::cos(turn), sr = std::sin(turn);
        const float sx = p.size / w, sy = p.size / h;
        Affine local{cr * sx, -sr * sx, sr * sy, cr * sy, 0, 0};
        const Vec2 centre = local.apply({w / 2, h / 2});
        local.tx = p.position.x - centre.x;
        local.ty = p.position.y - centre.y;
        quad.transform = toTarget * local;
        quad.color = {channel(p.color.r, tint.r), channel(p.color.g, tint.g),
                      channel(p.color.b, tint.b)};
        quad.opacity = channel(p.color.a, opacity());
        context.draw(quad, *this, part);
    }
}

}  // namespace engine
