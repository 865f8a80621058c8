// The ways out of a procedure that used to break the game, replayed through the real
// executable: each must end on a live selection with the menu music, no voice or loop of
// the scene left behind, and the procedure opening again from the selection.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/leave_check.h"

namespace {

namespace fs = std::filesystem;
using namespace carewynd::testing;

class LeaveCases : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("carewynd-leave-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The whole recorded autoplay's trace, replayed once per procedure.
    const std::vector<TraceLine>& reference(const std::string& procedure) {
        static std::map<std::string, std::vector<TraceLine>> traces;
        if (!traces.count(procedure)) {
            const fs::path trace = folder_ / "reference";
            waitForChild(startChild({CAREWYND_EXECUTABLE, "--headless", "--replay", procedure,
                                     "--trace", "--assets", CAREWYND_ASSET_DIR},
                                    {"", "", trace.string()}));
            traces[procedure] = parseTrace(readLines(trace.string()));
        }
        return traces[procedure];
    }

    std::string run(const LeaveTry& attempt) {
        const fs::path script = folder_ / "script", trace = folder_ / "trace";
        std::ofstream(script) << scriptOf(attempt);
        const int status = waitForChild(
            startChild(commandOf(attempt, CAREWYND_EXECUTABLE, CAREWYND_ASSET_DIR, script.string()),
                       {"", "", trace.string()}));
        if (status != 0) {
            return "carewynd exited with " + std::to_string(status);
        }
        return checkLeaving(parseTrace(readLines(trace.string())), attempt);
    }

    fs::path folder_;
};

TEST_F(LeaveCases, EachReplayEndsOnALiveSelectionWithItsMusic) {
    const struct {
        const char* procedure;
        const char* anchor;  // the first trace event starting so
        double offset;       // seconds after it (before it when negative)
        std::string wayOut;
        const char* was;  // what it did before leaving was final
    } cases[] = {
        // Back as the first scene's Continue button shows (16 s after creation), then a tap
        // on the button while the scene fades out.
        {"laparoscopy", "scene create LaparoscopicGallbladderView", 16.0,
         std::string(kBack) + "\nwait 0.1\ntap 622 262", "Continue closed the gate for good"},
        {"eye", "scene create EyeOperationView2", -0.2, kBack, "landed in the second eye scene"},
        {"braces", "scene create ToothBracesView2", -0.45, kBack, "landed in the fitting scene"},
        {"braces", "scene create ToothBracesView2", -0.1, kBack, "landed in the fitting scene"},
        {"laparoscopy", "scene create WellDonePopUpView", -0.3, kBack, "landed on well done"},
        {"laparoscopy", "scene create WellDonePopUpView", -0.45, kSettings, "landed on well done"},
        // The scene moves on within the button's 0.2 s: the press still stands.
        {"laparoscopy", "scene create WellDonePopUpView", -0.1, kSettings, "landed on well done"},
        {"laser", "music play first-we-need-to-protect-the-patient-s-eyes.mp3", 6.7, kBack,
         "the next voice played on the selection"},
        {"eye", "scene run Starting_instructionView", 0.07, kBack,
         "the story voice played on the selection"},
        {"braces", "scene run ToothBracesView", 0.05, kSettings,
         "the first voice played on the selection"},
        // Its menu button, within the 1 s before the well-done voice.
        {"eye", "scene run WellDonePopUpView", 0.3, "tap 581 196",
         "the well-done voice played on the selection"},
        {"laser", "effect play clock.mp3", -0.3, kBack, "clock.mp3 looped for ever"},
        // Once special cases of their own: the introduction's 30 s forward and the laser's
        // call of the well-done screen 3 s after the cooling.
        {"eye", "scene create Starting_instructionView", 0.5, std::string("wait 29.2\n") + kBack,
         "the 30 s forward replaced the selection"},
        {"laser", "scene create WellDonePopUpView", -1.0, kBack,
         "the well-done call replaced the selection"},
        {"braces", "effect play Polisher Rub.mp3", 0.3, kBack, "the polisher looped for ever"},
    };
    for (const auto& c : cases) {
        const std::vector<TraceLine>& trace = reference(c.procedure);
        const auto anchor = std::find_if(trace.begin(), trace.end(), [&](const TraceLine& l) {
            return l.event.rfind(c.anchor, 0) == 0;
        });
        ASSERT_NE(anchor, trace.end()) << c.procedure << ": no " << c.anchor;
        const LeaveTry attempt{
            c.procedure, anchor->frame + static_cast<int>(std::lround(c.offset * 60)), c.wayOut};
        EXPECT_EQ(run(attempt), "")
            << c.procedure << ", " << c.offset << " s from " << c.anchor << " (it " << c.was << ")";
    }
}

}  // namespace
