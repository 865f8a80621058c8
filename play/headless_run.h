// The game without a window: the headless driver, a script of touches and keys, the
// engine log on standard output and, with --trace, one line per event on standard error.
#pragma once

#include <functional>

#include "app/options.h"
#include "platform/headless/script.h"
#include "play/autoplay.h"

namespace headless {
class Driver;
}

namespace carewynd {

// Runs until the script's last command or until the game ends itself, then calls atEnd
// (when given) with the driver still holding the last frame's game. Returns the process
// exit status: 0, or 1 with a message on standard error for a bad script, a screenshot
// or recording that could not be written, or a stuck autoplay or monkey. With
// --frame-times, every frame is drawn (by drawFrame, when given) and "frame times: ..."
// ends standard error.
int runHeadless(const Options& options, const std::string& assetFolder,
                const std::function<void(headless::Driver&)>& atEnd = {},
                const std::function<void(headless::Driver&)>& drawFrame = {});

// The run of the procedure's autoplay that the build records beside the assets
// (ASSETS/recordings/PROCEDURE.txt, replayed by --replay), read; false with the reason in
// `why` when it cannot be.
bool loadRecording(const std::string& assetFolder, const std::string& procedure,
                   headless::ParsedScript& recording, std::string& why);

// Replays a recorded run, from the screen it was recorded on (the title); finished only when
// it ends on the well-done screen, so a recording the game has outgrown fails loudly.
AutoplayResult replayRecording(headless::Driver& driver, const headless::ParsedScript& recording);

// The comment at the top of a --record script: where it came from and how to replay it
// on the same screen (in pixels) as the recorded launch.
std::string recordingHeader(const Options& options, engine::Size screen);

}  // namespace carewynd
