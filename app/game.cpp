// Registers the menus and the procedures; finds the asset folder.
#include "app/game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/printable.h"
#include "engine/host/host.h"
#include "engine/host/web_address.h"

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

namespace {

namespace fs = std::filesystem;

// The running program itself, wherever it was started from (a menu starts it by name).
fs::path executableFolder(const std::string& argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = fs::weakly_canonical(fs::path(argv0), ec);
    }
    return self.parent_path();
}

}  // namespace

std::string findAssetFolder(const std::string& given, const std::string& argv0, std::string& why) {
    // The title background is the first picture the game needs.
    auto holdsAssets = [](const fs::path& folder) {
        std::error_code ec;
        return fs::is_regular_file(folder / "MS_bg.png", ec);
    };
    if (!given.empty()) {
        if (holdsAssets(given)) {
            return given;
        }
        why = "the folder '" + engine::printable(given, 200) +
              "' given with --assets holds no game assets";
        return {};
    }
    // The build tree keeps them beside the program; an install in the data folder of the
    // same prefix (bin/../share/carewynd), wherever that prefix is, and the Debian package
    // in the games' one (/usr/games/../share/games/carewynd).
    const fs::path folder = executableFolder(argv0);
    const fs::path inBuild = folder / "generated-assets";
    const fs::path installed = (folder / CAREWYND_INSTALLED_ASSET_DIR).lexically_normal();
    const fs::path packaged = (folder / CAREWYND_PACKAGED_ASSET_DIR).lexically_normal();
    for (const fs::path& candidate : {inBuild, installed, packaged}) {
        if (holdsAssets(candidate)) {
            return candidate.string();
        }
    }
    why = "no game assets found (looked in " + inBuild.string() + ", " + installed.string() +
          " and " + packaged.string() +
          "); build them with 'cmake --workflow --preset game', reinstall the game, or pass "
          "--assets DIR";
    return {};
}

std::string playerFolder(const Options& options) {
    if (!options.config.empty() || options.headless) {
        return options.config;
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The desktop's rule: a relative XDG_CONFIG_HOME is to be ignored.
    if (config != nullptr && fs::path(config).is_absolute()) {
        return (fs::path(config) / "carewynd").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return (fs::path(home) / ".config" / "carewynd").string();
    }
    std::fprintf(stderr,
                 "carewynd: neither XDG_CONFIG_HOME nor HOME is set: the settings and stickers "
                 "are not kept; pass --config DIR to keep them\n");
    return {};
}

void useStoreAddressFromEnvironment() {
    // The packager's page (set when the game is built); the environment may name another.
    if (engine::isOpenableWebAddress(CAREWYND_STORE_URL)) {
        engine::host().setStoreAddress(CAREWYND_STORE_URL);
    }
    const char* store = std::getenv("CAREWYND_STORE_URL");
    if (store == nullptr || *store == '\0') {
        return;
    }
    if (engine::isOpenableWebAddress(store)) {
        engine::host().setStoreAddress(store);
        return;
    }
    std::fprintf(stderr,
                 "carewynd: CAREWYND_STORE_URL '%s' is not an http or https address; the "
                 "more-games button opens %s instead\n",
                 engine::printable(store, 200).c_str(), engine::host().storeAddress().c_str());
}

}  // namespace carewynd
