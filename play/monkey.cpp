// The monkey's run: the walk back into a procedure from every menu, the stuck check after
// each event, the report, and the play to the end afterwards.
#include "play/monkey.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "platform/headless/driver.h"
#include "play/autoplay.h"
#include "play/monkey_gestures.h"
#include "play/screen_reader.h"

namespace carewynd {
namespace {

struct Procedure {
    const char* name;    // its autoplay's name too
    const char* button;  // its picture in the surgery selection
    // Its chain, first to last, and the well-done screen that closes it.
    std::vector<const char*> scenes;
};

const std::array<Procedure, 4>& procedures() {
    static const std::array<Procedure, 4> table = {{
        {"laser", "Level_4.png", {scene_names::kLaser, scene_names::kWellDone}},
        {"eye", "Level_3.png", {scene_names::kEye1, scene_names::kEye2, scene_names::kWellDone}},
        {"braces",
         "Level_1.png",
         {scene_names::kBraces1, scene_names::kBraces2, scene_names::kWellDone}},
        {"laparoscopy",
         "Level_2.png",
         {scene_names::kLaparoscopy1, scene_names::kLaparoscopy2, scene_names::kLaparoscopy3,
          scene_names::kWellDone}},
    }};
    return table;
}

const Procedure* findProcedure(const std::string& name) {
    for (const Procedure& p : procedures()) {
        if (name == p.name) {
            return &p;
        }
    }
    return nullptr;
}

// Menus the monkey walks through mostly along the way into a procedure; a tenth of the
// time it plays there like anywhere else.
constexpr double kWalkChance = 0.9;
// How often an entry into a procedure plays on to a later scene of it first, and how often
// to the well-done screen at its end.
constexpr double kLaterSceneChance = 0.3;
constexpr double kWellDoneChance = 0.05;
// How often the child acts during a fade rather than waiting for the next screen.
constexpr double kEarlyChance = 0.2;
// How long a child waits for a menu's button to come before doing something else.
constexpr int kButtonWaitFrames = 10 * 60;
// Budget for getting back to the title screen before the play to the end.
constexpr double kLeaveSeconds = 120;

class Run {
  public:
    Run(headless::Driver& driver, const MonkeyOptions& options)
        : driver_(driver),
          options_(options),
          random_(options.seed * 0x9E3779B97F4A7C15ull + 1),
          gestures_(driver, random_) {}

    MonkeyReport play() {
        const double start = driver_.time();
        while (report_.events < options_.events && !driver_.ended()) {
            step();
            ++report_.events;
            const engine::Scene* scene = driver_.runningScene();
            if (scene) {
                ++report_.scenesVisited[scene->name()];
            }
            if (auto stuck = findStuck()) {
                report_.stuck = std::move(stuck);
                saveStuckScreenshot();
                break;
            }
        }
        report_.gameSeconds = driver_.time() - start;
        if (!report_.stuck) {
            finish();
        }
        return report_;
    }

    void noteAudio(const engine::AudioCall& call) {
        if (call.kind == engine::AudioCall::Kind::EffectPlay && call.file == "completion.mp3") {
            ++report_.stepsCompleted;
        }
    }

  private:
    std::string running() const {
        const engine::Scene* scene = driver_.runningScene();
        return scene ? scene->name() : std::string();
    }

    void step() {
        if (engine::Director::shared().incomingScene()) {
            // A fade: the child mostly waits for the next screen, and now and then does not.
            if (gestures_.chance(kEarlyChance)) {
                gestures_.early();
                return;
            }
            while (engine::Director::shared().incomingScene() && !driver_.ended()) {
                driver_.stepFrames(1);
            }
            return;
        }
        const std::string scene = running();
        if (isProcedureScene(scene)) {
            procedure_ = nullptr;  // entered: the next menu chooses again
        } else if (gestures_.chance(kWalkChance) && walk(scene)) {
            return;
        }
        gestures_.any();
    }

    // One step of the way into a procedure from a menu; false where there is nothing to do.
    bool walk(const std::string& scene) {
        const char* button = nullptr;
        if (scene == scene_names::kTitle) {
            if (!procedure_) {
                choose();
            }
            if (target_) {
                playTo(std::exchange(target_, nullptr));
                return true;
            }
            button = "MS_play.png";
        } else if (scene == scene_names::kSelection) {
            if (!procedure_) {
                choose();
            }
            if (target_) {
                driver_.keyBack();  // a later scene is reached from the title screen
                return true;
            }
            button = procedure_->button;
        } else if (scene == scene_names::kIntroduction) {
            button = "startingDoctor_Continue.png";
        } else if (scene == scene_names::kWellDone) {
            button = "WD_Welldone_3.png";  // play it again
        } else {
            return false;
        }
        // A child waits for the button to come, then taps it.
        const std::string here = running();
        for (int frame = 0; frame < kButtonWaitFrames && running() == here; ++frame) {
            const auto shown = headless::spritesShowing(*driver_.runningScene(), button);
            if (!shown.empty() && isInputGateOpen()) {
                driver_.tap(headless::touchPointOn(*shown.front()));
                return true;
            }
            driver_.stepFrames(1);
        }
        return true;
    }

    // Picks the procedure to enter and where in its chain to play.
    void choose() {
        const auto& all = procedures();
        procedure_ =
            options_.procedure.empty()
                ? &all[static_cast<std::size_t>(gestures_.below(static_cast<int>(all.size())))]
                : findProcedure(options_.procedure);
        report_.procedure = procedure_->name;
        // Playing there costs a whole scene or procedure of game time, so it is done now and
        // then; most entries play from the start.
        const auto& chain = procedure_->scenes;
        const int later = static_cast<int>(chain.size()) - 2;  // scenes after the first
        target_ = nullptr;
        if (later > 0 && gestures_.chance(kLaterSceneChance)) {
            target_ = chain[static_cast<std::size_t>(1 + gestures_.below(later))];
        } else if (gestures_.chance(kWellDoneChance)) {
            target_ = chain.back();
        }
    }

    // A later scene of the chain is reached by playing there: the procedure's autoplay from
    // the title screen, left as soon as a stage begins in that scene. (An autoplay has no
    // other way out than its end, so the observer leaves by throwing.)
    void playTo(const char* scene) {
        struct Arrived {};
        const Autoplay* play = findAutoplay(procedure_->name);
        if (!play) {
            return;
        }
        try {
            (*play)(driver_, [&](const std::string&) {
                if (running() == scene) {
                    throw Arrived{};
                }
            });
        } catch (const Arrived&) {
        }
    }

    void saveStuckScreenshot() {
        const std::filesystem::path folder =
            std::filesystem::path(options_.screenshots.empty() ? "." : options_.screenshots);
        const auto path = folder / ("monkey-stuck-seed-" + std::to_string(options_.seed) + ".png");
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        if (driver_.saveScreenshot(path.string())) {
            report_.stuckScreenshot = path.string();
        }
    }

    // The procedure in progress played through to the well-done screen by its autoplay: on
    // from where the monkey left it (the autoplay starts on any screen of its procedure or of
    // the menus); from another procedure's scene, back to the title with the Back key (only
    // where it does not end the game) first.
    void finish() {
        if (report_.procedure.empty()) {
            report_.procedure = options_.procedure.empty() ? "laser" : options_.procedure;
        }
        const Autoplay* play = findAutoplay(report_.procedure);
        if (!play) {
            report_.finishStuckIn = "no autoplay for " + report_.procedure;
            return;
        }
        if (canPlayOnFromHere()) {
            report_.finishedBy = "its autoplay, from " + running();
            record((*play)(driver_, {}));
            return;
        }
        const double deadline = driver_.time() + kLeaveSeconds;
        while (running() != scene_names::kTitle && driver_.time() < deadline && !driver_.ended()) {
            if (!engine::Director::shared().incomingScene() && isInputGateOpen()) {
                driver_.keyBack();
            }
            driver_.stepSeconds(0.5);
        }
        if (running() != scene_names::kTitle) {
            report_.finishStuckIn = "leaving " + running() + " for the title screen";
            return;
        }
        report_.finishedBy = "its autoplay, from the title";
        record((*play)(driver_, {}));
    }

    // The menus, or a scene of the procedure in progress.
    bool canPlayOnFromHere() const {
        const std::string scene = running();
        if (scene == scene_names::kTitle || scene == scene_names::kSelection ||
            scene == scene_names::kIntroduction) {
            return true;
        }
        const Procedure* procedure = findProcedure(report_.procedure);
        return procedure && std::find(procedure->scenes.begin(), procedure->scenes.end(), scene) !=
                                procedure->scenes.end();
    }

    void record(const AutoplayResult& result) {
        report_.finished = result.finished;
        report_.finishStuckIn = result.stuckIn;
        if (const auto stuck = findStuck(); stuck && !result.finished) {
            report_.finishStuckIn += " (" + stuck->describe() + ")";
        }
    }

    headless::Driver& driver_;
    const MonkeyOptions& options_;
    std::mt19937_64 random_;
    monkey::Gestures gestures_;
    MonkeyReport report_;
    const Procedure* procedure_ = nullptr;
    const char* target_ = nullptr;
};

}  // namespace

bool isMonkeyProcedure(const std::string& name) {
    return findProcedure(name) != nullptr;
}

MonkeyReport runMonkey(headless::Driver& driver, const MonkeyOptions& options,
                       const std::function<void(const engine::AudioCall&)>& onAudio) {
    Run run(driver, options);
    driver.audio().setListener([&](const engine::AudioCall& call) {
        run.noteAudio(call);
        if (onAudio) {
            onAudio(call);
        }
    });
    MonkeyReport report = run.play();
    driver.audio().setListener(onAudio);
    return report;
}

std::string describe(const MonkeyReport& report) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << "monkey: " << report.events << " events, " << report.gameSeconds << " s of game time, "
        << report.stepsCompleted << " steps completed\n";
    out << "monkey: scenes visited (events):";
    for (const auto& [scene, events] : report.scenesVisited) {
        out << ' ' << scene << ' ' << events;
    }
    out << '\n';
    if (report.stuck) {
        out << "monkey: stuck in " << report.stuck->describe();
        if (!report.stuckScreenshot.empty()) {
            out << " (screenshot " << report.stuckScreenshot << ")";
        }
        out << '\n';
    } else if (report.finished) {
        out << "monkey: " << report.procedure << " then played to the well-done screen by "
            << report.finishedBy << '\n';
    } else {
        out << "monkey: " << report.procedure << " could not be finished afterwards: stuck in "
            << report.finishStuckIn << '\n';
    }
    return out.str();
}

}  // namespace carewynd
