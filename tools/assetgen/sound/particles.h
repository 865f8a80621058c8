// Particle files in the particle editor's property-list format, and the small
// textures they name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Writes the particle file of a recipe: "burst" (the completion sparkle, ends by
// itself), "foam", "steam", "smoke", "drops", "shower" (emit until hidden). The file
// names `texture`. Returns "" on success.
std::string writeParticleFile(std::string_view recipe, const std::string& texture,
                              const std::filesystem::path& out);
std::vector<std::string_view> particleRecipes();

// Draws a particle texture: "sparkle", "puff", "bubble" or "drop", white so that
// the particle colours tint it, with straight alpha. Returns "" on success.
std::string writeParticleTexture(std::string_view shape, const std::filesystem::path& out);
std::vector<std::string_view> particleTextureShapes();

}  // namespace assetgen
