// The monkey: random child-like play over every scene (carewynd --headless --monkey N).
// Taps and drags on and near what is drawn, long presses, rubbing, several fingers at once
// or one after another, cancels, Back and other keys, trips to the background and waits,
// also while the next screen fades in and with a finger still down, all drawn from one
// seeded source, so a seed replays the same run. On a menu it mostly walks back into a
// procedure, so that most events land inside procedure scenes; after the last event it
// checks that the procedure can still be played to its end.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/audio_call.h"
#include "play/stuck_detector.h"

namespace headless {
class Driver;
}

namespace carewynd {

struct MonkeyOptions {
    std::uint64_t events = 0;
    std::uint64_t seed = 1;
    // The procedure to play ("laser", "eye", "braces", "laparoscopy"); empty: each entry
    // picks one.
    std::string procedure;
    // Where the screenshot of a stuck scene goes; empty: the current folder.
    std::string screenshots;
};

struct MonkeyReport {
    std::uint64_t events = 0;
    double gameSeconds = 0;
    // Events run in each scene.
    std::map<std::string, std::uint64_t> scenesVisited;
    // Steps the game rewarded with its completion sound.
    int stepsCompleted = 0;
    std::optional<StuckReport> stuck;
    std::string stuckScreenshot;
    // The procedure entered last, and whether it was then played to the well-done screen
    // (where not, finishStuckIn says where it stopped).
    std::string procedure;
    bool finished = false;
    std::string finishStuckIn;
    std::string finishedBy;  // which player played it on, and from where

    bool ok() const { return !stuck && finished; }
};

// Runs from the title screen (already running in the driver). onAudio, when given, is told
// of every sound call as well (the trace), since the monkey listens to the audio itself.
MonkeyReport runMonkey(headless::Driver& driver, const MonkeyOptions& options,
                       const std::function<void(const engine::AudioCall&)>& onAudio = {});

// The report as lines for standard error, each starting "monkey: ".
std::string describe(const MonkeyReport& report);

// The procedure names the monkey knows.
bool isMonkeyProcedure(const std::string& name);

}  // namespace carewynd
