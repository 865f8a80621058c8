// The composition root: every scene and autoplay of the game registered in one place.
#pragma once

#include <string>

namespace carewynd {

void registerGameScenes();

// The folder of the generated assets: the one given, else next to the executable, else
// the build tree's. Empty with `why` set when none holds the game's pictures.
std::string findAssetFolder(const std::string& given, const std::string& executablePath,
                            std::string& why);

}  // namespace carewynd
