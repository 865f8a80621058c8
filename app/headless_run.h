// The game without a window: the headless driver, a script of touches and keys, the
// engine log on standard output and, with --trace, one line per event on standard error.
#pragma once

#include "app/options.h"

namespace carewynd {

// Runs until the script's last command or until the game ends itself. Returns the
// process exit status: 0, or 1 with a message on standard error for a bad script.
int runHeadless(const Options& options, const std::string& assetFolder);

// The comment at the top of a --record script: where it came from and how to replay it.
std::string recordingHeader(const Options& options);

}  // namespace carewynd
