// Registers the menus and the procedures; finds the asset folder.
#include "app/game.h"

#include <filesystem>

#include "procedures/braces/braces_scenes.h"
#include "procedures/eye/eye_scenes.h"
#include "procedures/laparoscopy/laparoscopy_scenes.h"
#include "procedures/laser/laser_scenes.h"
#include "ui/menu_scenes.h"

namespace carewynd {

void registerGameScenes() {
    registerMenuScenes();
    registerLaserScenes();
    registerEyeScenes();
    registerBracesScenes();
    registerLaparoscopyScenes();
}

std::string findAssetFolder(const std::string& given, const std::string& executablePath,
                            std::string& why) {
    namespace fs = std::filesystem;
    // The title background is the first picture the game needs.
    auto holdsAssets = [](const fs::path& folder) {
        std::error_code ec;
        return fs::is_regular_file(folder / "MS_bg.png", ec);
    };
    if (!given.empty()) {
        if (holdsAssets(given)) {
            return given;
        }
        why = "the folder '" + given + "' given with --assets holds no game assets";
        return {};
    }
    std::error_code ec;
    const fs::path besideExecutable =
        fs::weakly_canonical(fs::path(executablePath), ec).parent_path() / "generated-assets";
    for (const fs::path& candidate : {besideExecutable, fs::path(CAREWYND_BUILD_ASSET_DIR)}) {
        if (holdsAssets(candidate)) {
            return candidate.string();
        }
    }
    why = "no generated assets found (looked in " + besideExecutable.string() + " and " +
          CAREWYND_BUILD_ASSET_DIR +
          "); build them with 'cmake --workflow --preset game' or pass --assets DIR";
    return {};
}

}  // namespace carewynd
