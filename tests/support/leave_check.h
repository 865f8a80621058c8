// Leaving a procedure at any moment, checked from the headless trace: the recorded autoplay
// replays up to a frame (carewynd --replay --until), the script leaves by Back or the settings button and
// then taps the procedure's button on the selection. The run must reach the selection,
// live and with the menu music, hear no voice or loop of the scene it left, and open the
// procedure again.
#pragma once

#include <string>
#include <vector>

namespace carewynd::testing {

// One trace line: its frame (the time x 60) and the event after the time.
struct TraceLine {
    int frame = 0;
    std::string event;
};
std::vector<TraceLine> parseTrace(const std::vector<std::string>& lines);

// Script lines of the ways out of a procedure.
inline constexpr const char* kBack = "key back";
// Where the button is drawn: a scene that zooms (the inflated belly) moves it.
inline constexpr const char* kSettings = "tap-on setting_2.png";

struct LeaveTry {
    std::string procedure;  // an autoplay name: laser, eye, braces, laparoscopy
    int frame = 0;          // the autoplay hands over after this many frames
    std::string wayOut;     // script lines, run at once after the hand-over
};

// The input script of a try: the way out, a pause for the selection, the procedure's
// button on it, a pause for the procedure's first scene.
std::string scriptOf(const LeaveTry& attempt);
// The command line that replays the try.
std::vector<std::string> commandOf(const LeaveTry& attempt, const std::string& carewynd,
                                   const std::string& assets, const std::string& script);

// What went wrong in the run's trace after the hand-over; empty when all is sound.
std::string checkLeaving(const std::vector<TraceLine>& run, const LeaveTry& attempt);

// The moments of a whole autoplay's trace worth trying: every gate-off, voice-over and
// scene change, minus 1 to 30 frames, by Back and by the settings button wherever the
// scene taking input has that way out and its gate is open.
std::vector<LeaveTry> sweepTries(const std::vector<TraceLine>& reference,
                                 const std::string& procedure);
// The scene taking input after the frame, by the reference trace.
std::string sceneTakingInput(const std::vector<TraceLine>& reference, int frame);

}  // namespace carewynd::testing
