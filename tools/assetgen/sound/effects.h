// The synthesised sounds: short effects by recipe name, and the menu music.
#pragma once

#include <string_view>
#include <vector>

#include "tools/assetgen/sound/pcm.h"

namespace assetgen {

// Builds the effect of a recipe name ("click", "laser", ...). Returns false for an
// unknown name. Every recipe uses its own fixed noise seed.
bool synthesiseEffect(std::string_view recipe, Pcm& out);
std::vector<std::string_view> effectRecipes();

// The menu tune: 16 bars at 120 beats per minute (32 s), rendered as a ring so that
// the end runs straight into the start when it loops.
Pcm backgroundMusic();

}  // namespace assetgen
