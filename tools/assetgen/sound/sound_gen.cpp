// Hands each sound or particles row to the generator its look names.
#include "tools/assetgen/sound/sound_gen.h"

#include "tools/assetgen/sound/effects.h"
#include "tools/assetgen/sound/loudness.h"
#include "tools/assetgen/sound/mp3_encode.h"
#include "tools/assetgen/sound/particles.h"
#include "tools/assetgen/sound/voice.h"

namespace assetgen {
namespace {

// Routes one manifest row to its generator, first by kind and then by the look, which
// generateSoundRow parses once and passes down. Effects and music are built in memory, brought to
// their loudness and then encoded, while voices are handed over whole. Generator messages go back
// to the caller unchanged, with an empty string for success.
constexpr int kEffectKbps = 64;
constexpr int kMusicKbps = 80;

std::string generateSound(const ManifestRow& row, const Look& look,
                          const std::filesystem::path& out) {
    if (look.recipe == "voice") {
        return generateVoice(row, out);
    }
    if (look.recipe == "music") {
        Pcm music = backgroundMusic();
        levelTo(music, kMusicLoudness);
        return writeMp3(music, out, kMusicKbps);
    }
    Pcm pcm;
    // Names other than voice and music end up here, and one the synthesiser does not know returns
    // before anything is written.
    if (!synthesiseEffect(look.recipe, pcm)) {
        return "unknown sound recipe '" + look.recipe + "'";
    }
    levelTo(pcm, kEffectLoudness);
    return writeMp3(pcm, out, kEffectKbps);
}

}  // namespace

std::string generateSoundRow(const ManifestRow& row, const std::filesystem::path& out) {
    const Look look = parseLook(row.look);
    if (row.kind == "sound") {
        return generateSound(row, look, out);
    }
    // Must come before the general particles case, which would otherwise write a particle file
    // under the texture's name.
    if (row.kind == "particles" && row.file.ends_with(".png")) {
        if (look.recipe != "texture") {
            return "a particle texture's look is `texture shape=NAME`";
        }
        return writeParticleTexture(look.get("shape"), out);
    }
    if (row.kind == "particles") {
        return writeParticleFile(look.recipe, look.get("texture"), out);
    }
    return "not a sound or particles row";
}

}  // namespace assetgen
