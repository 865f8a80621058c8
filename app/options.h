// The carewynd command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace carewynd {

struct Options {
    bool headless = false;
    std::string input;  // script file, "-" for standard input, empty for none
    bool trace = false;
    std::uint64_t seed = 1;
    engine::Size screen{768, 1024};
    std::string screenshots;  // folder for `screenshot NAME`
    std::string assets;       // overrides the generated asset folder
    std::string autoplay;     // a procedure to play by itself
    bool bySight = false;     // still accepted: every autoplay plays by sight
    // The autoplay's run recorded at build time replayed instead (a quick run that must
    // still end on the well-done screen).
    bool replay = false;
    float margin = 0;  // design units the autoplay's finger keeps inside every edge
    // With an autoplay: the game time (seconds) at which the autoplay stops and the input
    // script takes over.
    std::optional<double> until;
    bool frameTimes = false;   // draw every frame and report the frame times at the end
    std::uint64_t monkey = 0;  // random events to play (0: no monkey)
    std::string procedure;     // the monkey's procedure; empty: any
    std::string record;        // where to write the run's input as a script; empty: nowhere
    // Where the settings and stickers are kept; empty: the desktop's usual folder, and
    // nowhere in a headless run.
    std::string config;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is fine
};

ParsedOptions parseOptions(int argc, const char* const* argv);
const char* usageText();
const char* versionText();

}  // namespace carewynd
