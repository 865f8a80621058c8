// What a particle effect looks like, as read from the property list a particle editor
// writes: emitter kind, rates, ranges (value plus or minus variance), colours and picture.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/image/texture.h"

namespace engine {

class TextureCache;

enum class EmitterType {
    Gravity = 0,  // particles fly off with a speed and feel gravity, radial, tangential pull
    Radius = 1,   // particles circle the emitter while their radius shrinks or grows
};

// Files asking for more are clamped to this, so one bad number cannot eat the memory.
inline constexpr int kMaxParticlesCap = 10000;

// Every angle is in degrees; times in seconds; distances in design units. A "variance"
// widens its value to the range value - variance .. value + variance.
struct ParticleDefinition {
    // False when the file was missing or broken: such a definition emits nothing.
    bool valid = false;

    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;  // 0 .. kMaxParticlesCap
    float duration = -1;   // negative: emits without end (editors write -1)
    float lifespan = 1, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;  // 0 points right, 90 up
    Vec2 positionVariance;               // birth place spread around the emitter

    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // negative (editors write -1): keep start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance;  // channels 0..1, straight alpha
    Color4F finishColor{1, 1, 1, 1}, finishColorVariance;

    // Gravity emitter.
    Vec2 gravity;  // design units per second squared; y up
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radius emitter: the radius runs from maxRadius to minRadius over a particle's life.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    // Graphics blend constants for straight-alpha colour (770 source alpha, 771 one minus
    // source alpha, 1 one, ...), as the editor stores them.
    int blendSource = 770;
    int blendDestination = 771;

    std::string textureFileName;
    TexturePtr texture;            // null: no picture (missing, unreadable or not a PNG)
    bool textureFlippedY = false;  // the file's yCoordFlipped -1: picture stored upside down

    // Particles started per second: maxParticles / lifespan. Zero or negative lifespan
    // means "as fast as there is room".
    float emissionRate() const;
};

// Reads a definition from property-list text. A picture named by textureFileName is asked
// of `textures` (directories in the name are dropped: editors often save the author's
// full path); an embedded textureImageData picture (base64 of a gzip or zlib stream) is
// used instead when present. Broken text, a root that is not a dict, or embedded data
// that cannot be unpacked gives an invalid definition and one warning naming `fileName`.
ParticleDefinition parseParticleDefinition(std::string_view plistText, TextureCache& textures,
                                           const std::string& fileName);

// Reads the file of that name from the cache's asset folder; a missing file gives an
// invalid definition and one warning.
ParticleDefinition loadParticleDefinition(const std::string& fileName, TextureCache& textures);

}  // namespace engine
