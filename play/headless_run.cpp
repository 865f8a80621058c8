// Wires the driver's recorders to standard output and the trace, launches the game and
// feeds it the script (or an autoplay).
#include "play/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/app_delegate.h"
#include "app/frame_timer.h"
#include "app/input_gate.h"
#include "app/player_store.h"
#include "app/scene_registry.h"
#include "engine/base/log.h"
#include "engine/base/outside_file.h"
#include "engine/base/printable.h"
#include "engine/director/director.h"
#include "engine/host/host.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/headless/script_recorder.h"
#include "play/autoplay.h"
#include "play/autoplay_player.h"
#include "play/monkey.h"
#include "play/screen_reader.h"
#include "play/stuck_detector.h"

namespace carewynd {
namespace {

using Kind = headless::ScriptCommand::Kind;

// The stamp is the game's own time in seconds, as in "12.500 gate on". Trace lines go to standard
// error, which keeps them apart from the game log on standard output.
void traceLine(const std::string& event) {
    std::fprintf(stderr, "%.3f %s\n", engine::Director::shared().gameTime(), event.c_str());
}

void traceAudio(const engine::AudioCall& call) {
    traceLine(call.traceLine());
}

// Has to run before the app launches, or the creation of the first scene would be missing from the
// trace. The listeners capture nothing, so none of them can outlive something it refers to.
void installTrace(headless::Driver& driver) {
    setSceneCreationObserver([](const std::string& name) { traceLine("scene create " + name); });
    engine::Director::shared().setSceneObserver([](engine::Director::SceneEvent event,
                                                   const std::string& name) {
        // An event other than Run is written as a destroy.
        traceLine((event == engine::Director::SceneEvent::Run ? "scene run " : "scene destroy ") +
                  name);
    });
    driver.audio().setListener(traceAudio);
    engine::host().setListener([](const engine::HostCall& call) { traceLine(call.traceLine()); });
    setInputGateObserver([](bool open) { traceLine(open ? "gate on" : "gate off"); });
    setPlayerEventObserver(traceLine);
}

// runHeadless calls this at its end whether or not a trace was installed; an empty function takes
// the place of an observer.
void removeTrace() {
    setSceneCreationObserver({});
    setInputGateObserver({});
    setPlayerEventObserver({});
    engine::host().setListener({});
}

// runCommand passes only Down, Move, Up and Cancel here, so the default stands for Move.
engine::TouchPhase phaseOf(Kind kind) {
    switch (kind) {
        case Kind::Down:
            return engine::TouchPhase::Began;
        case Kind::Up:
            return engine::TouchPhase::Ended;
        case Kind::Cancel:
            return engine::TouchPhase::Cancelled;
        default:
            return engine::TouchPhase::Moved;
    }
}

// The first finger is in x and y, the others follow in morePoints as a flat list of x, y pairs.
std::vector<engine::Vec2> fingersOf(const headless::ScriptCommand& c) {
    std::vector<engine::Vec2> points{{c.x, c.y}};
    // Testing i + 1 against the size, rather than i against size - 1, keeps an empty list from
    // wrapping round to a huge unsigned bound. A leftover single number is dropped: {3, 4, 5} adds
    // only the finger at (3, 4).
    for (std::size_t i = 0; i + 1 < c.morePoints.size(); i += 2) {
        points.push_back({c.morePoints[i], c.morePoints[i + 1]});
    }
    return points;
}

// Where the player sees the picture now; a picture not on the screen gets no tap.
void tapOn(headless::Driver& driver, const headless::ScriptCommand& c) {
    const engine::Scene* scene = driver.runningScene();
    const auto shown =
        scene ? headless::spritesShowing(*scene, c.name) : std::vector<const engine::Sprite*>{};
    // No running scene ends up here too, as an empty list. The script carries on after the
    // message, and the run's status is not changed by it.
    if (shown.empty()) {
        std::fprintf(stderr, "carewynd: line %d: %s is not on the screen; no tap\n", c.line,
                     c.name.c_str());
        return;
    }
    // When several sprites show the picture, the first one listed is tapped.
    driver.tap(headless::touchPointOn(*shown.front()));
}

// Only tells of the loss. The status is settled at the end by withLostFiles, from the driver's own
// count of failures.
void saveScreenshot(headless::Driver& driver, const std::filesystem::path& path) {
    std::string why;
    if (!driver.saveScreenshot(path.string(), &why)) {
        std::fprintf(stderr, "carewynd: screenshot not saved: %s\n", why.c_str());
    }
}

// The run's status once it has ended as `status`: a screenshot or a recording that was
// lost makes a run that went well a failure (each loss was told as it happened).
int withLostFiles(int status, const headless::Driver& driver, headless::ScriptRecorder* recorder) {
    // A single failure was already told with its reason, so the summary is only printed from the
    // second one on.
    const int failed = driver.failedScreenshots();
    if (failed > 1) {
        std::fprintf(stderr, "carewynd: %d screenshots were not saved, the first because: %s\n",
                     failed, driver.firstScreenshotError().c_str());
    }
    // The recorder is closed before the status is chosen, so the recording is finished even for a
    // run that failed. Without a recorder there is nothing to lose, which counts as recorded.
    const bool recorded = recorder == nullptr || recorder->close();
    // An earlier failure keeps its own number: 2 stays 2 whatever was lost, while 0 with one lost
    // screenshot becomes 1.
    return status != 0 ? status : (failed > 0 || !recorded ? 1 : 0);
}

// Carries out one script line on the driver. Wait and Drag take their length from the line's
// seconds; a Down, Move, Up or Cancel hands over all its fingers in one touch set.
void runCommand(headless::Driver& driver, const headless::ScriptCommand& c,
                const Options& options) {
    const engine::Vec2 p{c.x, c.y};
    switch (c.kind) {
        case Kind::Wait:
            driver.stepSeconds(c.seconds);
            break;
        case Kind::Tap:
            driver.tap(p);
            break;
        case Kind::TapOn:
            tapOn(driver, c);
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
        case Kind::Cancel:
            driver.touchSet(phaseOf(c.kind), fingersOf(c), c.fingers);
            break;
        case Kind::Drag:
            driver.drag(p, {c.x2, c.y2}, c.seconds);
            break;
        case Kind::KeyBack:
            driver.keyBack();
            break;
        case Kind::KeyOther:
            driver.keyOther();
            break;
        case Kind::Background:
            driver.background();
            break;
        case Kind::Foreground:
            driver.foreground();
            break;
        case Kind::Screenshot:
            // Skipped lines are not failures: the same script can be run with or without a folder,
            // and the warning comes once however many such lines it has.
            if (options.screenshots.empty()) {
                engine::warnOnce("screenshots",
                                 "'screenshot' lines are skipped: pass "
                                 "--screenshots DIR to save them");
            } else {
                saveScreenshot(driver,
                               std::filesystem::path(options.screenshots) / (c.name + ".png"));
            }
            break;
    }
}

// A script file read whole (a regular file within the scripts' size) and parsed; false
// with the reason the file could not be read, else the parse's own error is in the script.
bool readScriptFile(const std::string& path, headless::ParsedScript& script,
                    std::string& unreadable) {
    const engine::OutsideFileBytes file = engine::readOutsideFile(path, headless::kMaxScriptBytes);
    if (!file.ok()) {
        unreadable = file.error;
        return false;
    }
    std::istringstream in(file.bytes);
    script = headless::parseScript(in);
    return true;
}

// Reads the whole script before the game starts, so a bad line starts nothing.
bool loadScript(const Options& options, headless::ParsedScript& script) {
    // No input is a success with an empty script, for which playScript has nothing to do.
    if (options.input.empty()) {
        return true;
    }
    std::string unreadable;
    if (options.input == "-") {
        script = headless::parseScript(std::cin);
    } else if (!readScriptFile(options.input, script, unreadable)) {
        std::fprintf(stderr, "carewynd: the input script %s %s\n", options.input.c_str(),
                     unreadable.c_str());
        return false;
    }
    // A script that was read but does not parse is told here, with the parser's own message; one
    // that could not be read was told above.
    if (!script.error.empty()) {
        std::fprintf(stderr, "carewynd: %s: %s\n",
                     options.input == "-" ? "standard input" : options.input.c_str(),
                     script.error.c_str());
        return false;
    }
    return true;
}

void playScript(headless::Driver& driver, const headless::ParsedScript& script,
                const Options& options) {
    if (!options.screenshots.empty()) {
        // An error in making the folder is ignored here because each screenshot that then cannot
        // be saved reports its own reason.
        std::error_code ignored;
        std::filesystem::create_directories(options.screenshots, ignored);
    }
    for (const auto& command : script.commands) {
        // Asked before each command, since the one before may have ended the game; the rest of the
        // script is then left out.
        if (driver.ended()) {
            break;
        }
        runCommand(driver, command, options);
    }
}

// Whether --record names the --input file itself (by any path to it).
bool recordsOverInput(const Options& options) {
    // Standard input is not a file that a recording could overwrite.
    if (options.record.empty() || options.input.empty() || options.input == "-") {
        return false;
    }
    std::error_code ec;
    // The names are compared first because that needs no file to exist. The error-code form of
    // equivalent answers false instead of throwing, which covers the usual case of a recording
    // file that is not there yet.
    return options.record == options.input ||
           std::filesystem::equivalent(options.record, options.input, ec);
}

// Null, with the known names on standard error, for a name no autoplay has. Every autoplay
// plays by sight (--by-sight, from when there were two kinds, means the same); with
// --replay, its run recorded at build time replays instead.
const Autoplay* autoplayNamed(const std::string& name) {
    const Autoplay* play = findAutoplay(name);
    if (!play) {
        std::string known;
        for (const auto& each : autoplayNames()) {
            known += (known.empty() ? "" : ", ") + each;
        }
        std::fprintf(stderr, "carewynd: no autoplay for '%s' (known: %s)\n",
                     engine::printable(name).c_str(), known.empty() ? "none" : known.c_str());
    }
    return play;
}

// Plays the autoplay; with --until, up to that game time (waiting there if it finished
// sooner), and then the script.
int playAutoplay(headless::Driver& driver, const Autoplay& play,
                 const headless::ParsedScript& script, const Options& options) {
    StageObserver onStage;
    if (!options.screenshots.empty()) {
        onStage = headless::screenshotEachStage(driver, options.screenshots);
    }
    if (options.until) {
        // Set before the autoplay starts, so that the hand-over can also interrupt it in the
        // middle of a stage.
        driver.handOverAt(*options.until);
    }
    AutoplayResult result;
    try {
        result = play(driver, onStage);
        if (result.finished && options.until) {
            // The frame count is only a bound that is not meant to be reached: the wait ends when
            // HandOver is thrown out of the stepping.
            driver.stepFrames(std::numeric_limits<int>::max());  // until the hand-over
        }
    } catch (const headless::HandOver&) {
        // Reaching the hand-over time counts as success even if the autoplay was still under way.
        // In that case the assignment above never completed, so the list of unseen things is
        // empty.
        result.finished = true;
    }
    for (const std::string& line : result.unseen) {
        std::fprintf(stderr, "carewynd: autoplay %s could not see: %s\n", options.autoplay.c_str(),
                     line.c_str());
    }
    if (!options.screenshots.empty()) {
        // Saved before the outcome is looked at, so a stuck run also leaves a picture of the
        // screen it stopped on.
        saveScreenshot(driver, std::filesystem::path(options.screenshots) /
                                   ("autoplay-" + options.autoplay + ".png"));
    }
    if (!result.finished) {
        std::fprintf(stderr, "carewynd: autoplay %s stuck in: %s\n", options.autoplay.c_str(),
                     result.stuckIn.c_str());
        if (const auto stuck = findStuck()) {
            std::fprintf(stderr, "carewynd: nothing on the screen moves it on: %s\n",
                         stuck->describe().c_str());
        }
        return 1;
    }
    // The script follows only an autoplay that finished or handed over; a stuck one has already
    // returned 1.
    playScript(driver, script, options);
    return 0;
}

int playMonkey(headless::Driver& driver, const Options& options) {
    // An empty procedure is let through and passed on as it is; only a name that was given is
    // checked. Status 2 is the one runHeadless also uses for refused options.
    if (!options.procedure.empty() && !isMonkeyProcedure(options.procedure)) {
        std::fprintf(stderr,
                     "carewynd: no procedure '%s' (known: laser, eye, braces, laparoscopy)\n",
                     options.procedure.c_str());
        return 2;
    }
    MonkeyOptions monkey;
    monkey.events = options.monkey;
    monkey.seed = options.seed;
    monkey.procedure = options.procedure;
    monkey.screenshots = options.screenshots;
    const MonkeyReport report =
        runMonkey(driver, monkey,
                  options.trace ? traceAudio : std::function<void(const engine::AudioCall&)>{});
    std::fprintf(stderr, "%s", describe(report).c_str());
    return report.ok() ? 0 : 1;
}

}  // namespace

// For the procedure "eye" this reads recordings/eye.txt in the asset folder. Both ways to fail,
// unreadable and unparsable, fill in why, and the caller prints it.
bool loadRecording(const std::string& assetFolder, const std::string& procedure,
                   headless::ParsedScript& recording, std::string& why) {
    const auto path = std::filesystem::path(assetFolder) / "recordings" / (procedure + ".txt");
    std::string unreadable;
    if (!readScriptFile(path.string(), recording, unreadable)) {
        why = "the recording " + path.string() + " " + unreadable +
              " (the build makes it beside the assets)";
        return false;
    }
    if (!recording.error.empty()) {
        why = path.string() + ": " + recording.error;
        return false;
    }
    return true;
}

AutoplayResult replayRecording(headless::Driver& driver, const headless::ParsedScript& recording) {
    // Default options have no screenshot folder, so screenshot lines in a recording save nothing
    // during a replay.
    playScript(driver, recording, Options{});
    // A script has no notion of success, so the replay is judged by the scene running at its end.
    // The explanation travels in the field that otherwise names the stuck stage, and playAutoplay
    // prints it after "stuck in:".
    const engine::Scene* scene = driver.runningScene();
    const std::string ended = scene ? scene->name() : "no scene";
    if (ended == scene_names::kWellDone) {
        return {true, "", {}};
    }
    return {false,
            "the recording, which ends on " + ended +
                " and not the well-done screen: it no longer fits the game (the build records "
                "it again when the game changes)",
            {}};
}

// Builds the two header lines of a recording, the second being the command that replays it. A
// headless run with seed 7 on a 1024 by 768 screen gives "--seed 7 --screen 1024x768"; a run in a
// window always writes seed 1. Fractions of the screen size are cut off.
std::string recordingHeader(const Options& options, engine::Size screen) {
    const auto size = std::to_string(static_cast<int>(screen.width)) + "x" +
                      std::to_string(static_cast<int>(screen.height));
    return std::string("carewynd input, recorded ") +
           (options.headless ? "headless" : "in a window") +
           "\nreplay: carewynd --headless --seed " +
           std::to_string(options.headless ? options.seed : 1) + " --screen " + size +
           " --input FILE [--trace]";
}

// Returns 0 for a run that went well, 2 for refused options, and 1 when the script or the
// recording file cannot be opened, the play fails or a file is lost. The order of the locals
// matters: the recorder and the replayed script are declared before the driver and so outlive it.
int runHeadless(const Options& options, const std::string& assetFolder,
                const std::function<void(headless::Driver&)>& atEnd,
                const std::function<void(headless::Driver&)>& drawFrame) {
    // Everything that can be refused is refused before the game starts.
    const Autoplay* play = options.autoplay.empty() ? nullptr : autoplayNamed(options.autoplay);
    if (!options.autoplay.empty() && !play) {
        return 2;
    }
    if (recordsOverInput(options)) {
        std::fprintf(stderr,
                     "carewynd: --record %s is the --input script: recording would overwrite "
                     "it; record into another file\n",
                     options.record.c_str());
        return 2;
    }
    headless::ParsedScript recording;
    Autoplay replay;
    if (options.replay) {
        std::string why;
        if (!loadRecording(assetFolder, options.autoplay, recording, why)) {
            std::fprintf(stderr, "carewynd: --replay: %s\n", why.c_str());
            return 2;
        }
        // Holds the recording by reference, which works because both are locals of this function
        // and the replay is played before it returns. The name was looked up first, so an unknown
        // autoplay is refused even with --replay.
        replay = [&recording](headless::Driver& driver, const StageObserver&) {
            return replayRecording(driver, recording);
        };
        play = &replay;
    }
    headless::setFingerMargin(options.margin);
    headless::ParsedScript script;
    if (!loadScript(options, script)) {
        return 1;
    }
    std::unique_ptr<headless::ScriptRecorder> recorder;
    // Opened only once the input script is in memory and the check above has ruled out that both
    // are the same file.
    if (!options.record.empty()) {
        std::string why;
        recorder = headless::ScriptRecorder::open(options.record,
                                                  recordingHeader(options, options.screen), why);
        if (!recorder) {
            std::fprintf(stderr, "carewynd: --record: %s\n", why.c_str());
            return 1;
        }
    }
    headless::DriverOptions driverOptions;
    driverOptions.screen = options.screen;
    driverOptions.seed = options.seed;
    driverOptions.assetFolder = assetFolder;
    driverOptions.keepHistory = false;  // the log goes to standard output, the rest to the trace
    headless::Driver driver(driverOptions);
    // The driver gets a plain pointer, null when nothing is recorded; ownership stays here.
    driver.setRecorder(recorder.get());
    engine::Log::setSink([](const std::string& line) { std::printf("%s\n", line.c_str()); });
    // Comes before the launch below, so that the trace covers the first scene too.
    if (options.trace) {
        installTrace(driver);
    }
    AppDelegate app;
    // Both handlers refer to the local app, so they must not be called once this function has
    // returned.
    driver.setLifecycle([&app] { app.applicationDidEnterBackground(); },
                        [&app] { app.applicationWillEnterForeground(); });
    app.applicationDidFinishLaunching();
    std::optional<FrameTimer> timer;
    if (options.frameTimes) {
        timer.emplace(driver, drawFrame);
    }
    int status = 0;
    // A monkey run wins over an autoplay, and an autoplay over the plain script. The script is not
    // played in a monkey run, though it has been loaded and a bad one has already stopped the
    // start.
    if (options.monkey > 0) {
        status = playMonkey(driver, options);
    } else if (play) {
        status = playAutoplay(driver, *play, script, options);
    } else {
        playScript(driver, script, options);
    }
    // Standard output is buffered, so it is flushed to put the game log ahead of the summary when
    // both streams go to the same place.
    std::fflush(stdout);
    if (timer) {
        std::fprintf(stderr, "%s\n", timer->summary().c_str());
        // Ended before atEnd gets the driver, so the timer no longer exists while that runs.
        timer.reset();
    }
    // The game is still alive here, on its last screen, and the recorder is still open.
    if (atEnd) {
        atEnd(driver);
    }
    // Counted after atEnd, so that a screenshot the driver fails to save there also makes the run
    // a failure.
    status = withLostFiles(status, driver, recorder.get());
    removeTrace();
    // The observers and the sink are not owned by this run, so they are cleared before returning;
    // what is logged while the locals are destroyed no longer goes through the sink set above.
    engine::Log::setSink({});
    return status;
}

}  // namespace carewynd
