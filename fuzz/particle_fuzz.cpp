// libFuzzer target: any text read as a property list and then as a particle definition
// gives a definition whose numbers stay within the loader's bounds, or an invalid one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/image/texture_cache.h"
#include "engine/particles/particle_definition.h"
#include "engine/particles/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::parsePlist(text);
    // Pictures the definition names are looked up beside the sample files.
    engine::TextureCache textures(CAREWYND_FUZZ_PARTICLE_FOLDER);
    const engine::ParticleDefinition definition =
        engine::parseParticleDefinition(text, textures, "fuzz.plist");
    if (definition.valid &&
        (definition.maxParticles < 0 || definition.maxParticles > engine::kMaxParticlesCap ||
         !std::isfinite(definition.lifespan) || !std::isfinite(definition.speed))) {
        std::abort();
    }
    return 0;
}
