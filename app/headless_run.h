// The game without a window: the headless driver, a script of touches and keys, the
// engine log on standard output and, with --trace, one line per event on standard error.
#pragma once

#include <functional>

#include "app/options.h"

namespace headless {
class Driver;
}

namespace carewynd {

// Runs until the script's last command or until the game ends itself, then calls atEnd
// (when given) with the driver still holding the last frame's game. Returns the process
// exit status: 0, or 1 with a message on standard error for a bad script, a screenshot
// or recording that could not be written, or a stuck autoplay or monkey. With
// --frame-times, every frame is drawn and "frame times: ..." ends standard error.
int runHeadless(const Options& options, const std::string& assetFolder,
                const std::function<void(headless::Driver&)>& atEnd = {});

// The comment at the top of a --record script: where it came from and how to replay it
// on the same screen (in pixels) as the recorded launch.
std::string recordingHeader(const Options& options, engine::Size screen);

}  // namespace carewynd
