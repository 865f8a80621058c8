// The composition root: every scene and autoplay of the game registered in one place.
#pragma once

#include <string>

#include "app/options.h"

namespace carewynd {

void registerGameScenes();

// The folder of the generated assets: the one given, else the build tree's beside the
// executable, else the installed data folder of the executable's prefix. `argv0` is used
// only where the system cannot say which program is running. Empty with `why` set when
// none holds the game's pictures.
std::string findAssetFolder(const std::string& given, const std::string& argv0, std::string& why);

// The folder the settings and stickers are kept in: --config DIR, else (in a window)
// $XDG_CONFIG_HOME/carewynd or ~/.config/carewynd; empty for none.
std::string playerFolder(const Options& options);

// The more-games page from CAREWYND_STORE_URL when that is an address the host may open;
// otherwise (unless it is unset or empty) a warning on standard error and the default.
void useStoreAddressFromEnvironment();

}  // namespace carewynd
