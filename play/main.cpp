// carewynd: the game in a window or a web page, or headless for tests and demos.
#include <cstdio>

#include "app/app_delegate.h"
#include "app/game.h"
#include "app/options.h"
#include "app/player_store.h"
#include "engine/storage/stored_file.h"
#include "play/headless_run.h"
#include "play/players.h"
#include "ui/main_screen.h"
#if defined(__EMSCRIPTEN__)
#include "platform/headless/driver.h"
#include "platform/web/local_storage.h"
#include "platform/web/runner.h"
#elif !defined(CAREWYND_NO_DESKTOP)
#include "platform/desktop/runner.h"
#endif

// Settles everything that can end the run early, then sets up what each way of playing shares, and
// last hands over to one runner whose result becomes the exit status. Status 2 means that no game
// was started: bad options, no asset folder, or a windowed run asked of a build that has no
// window.
int main(int argc, char** argv) {
    const carewynd::ParsedOptions parsed = carewynd::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "carewynd: %s\n%s", parsed.error.c_str(), carewynd::usageText());
        return 2;
    }
    const carewynd::Options& options = parsed.options;
    // Answered before the asset folder is looked for, so both work without assets. With both
    // given, the usage text wins.
    if (options.help || options.version) {
        std::printf("%s", options.help ? carewynd::usageText() : carewynd::versionText());
        return 0;
    }
    std::string why;
    const std::string assets = carewynd::findAssetFolder(options.assets, argv[0], why);
    if (assets.empty()) {
        std::fprintf(stderr, "carewynd: %s\n", why.c_str());
        return 2;
    }
    carewynd::useStoreAddressFromEnvironment();
    carewynd::registerGameScenes();
    carewynd::registerPlayers();
#if defined(__EMSCRIPTEN__)
    // A headless run in the page does not attach the player store to local storage.
    if (!options.headless) {
        carewynd::playerStore().keepIn(web::localStorageFile(carewynd::kPlayerFileName));
    }
#else
    // An empty folder name leaves the store without a file.
    if (const std::string folder = carewynd::playerFolder(options); !folder.empty()) {
        carewynd::playerStore().keepIn(engine::fileInFolder(folder, carewynd::kPlayerFileName));
    }
#endif
    if (options.headless) {
#if defined(__EMSCRIPTEN__)
        // The page's autoplay: played through at the canvas's size, shown as it plays.
        carewynd::Options onCanvas = options;
        onCanvas.screen = web::fitCanvas();
        web::AutoplayScreen screen(options.screenshots);
        // Makes one callback for each value of `last`. The inner lambda copies `last`, which is
        // gone once drawer returns, but refers to `screen`, which outlives the run.
        const auto drawer = [&screen](bool last) {
            return [&screen, last](headless::Driver& driver) {
                const engine::Scene* scene = driver.runningScene();
                // The screenshot goes in as a function, so it is taken only if draw calls it. With
                // no running scene the name is empty.
                screen.draw(
                    [&driver]() -> const engine::Framebuffer& { return driver.screenshot(); },
                    scene ? scene->name() : "", last);
            };
        };
        // The end callback comes before the per-frame one, so true goes first.
        const int status = carewynd::runHeadless(onCanvas, assets, drawer(true), drawer(false));
        web::reportExit(status);
        return status;
#else
        return carewynd::runHeadless(options, assets);
#endif
    }
#if defined(__EMSCRIPTEN__)
    // The page's frame loop holds the game: it outlives main.
    static carewynd::AppDelegate app;
    web::RunnerConfig config;
    config.assetFolder = assets;
    config.firstPictures = carewynd::MainScreen::pictures();
    web::AppCallbacks callbacks;
    callbacks.launch = [] { return app.applicationDidFinishLaunching(); };
    callbacks.background = [] { app.applicationDidEnterBackground(); };
    callbacks.foreground = [] { app.applicationWillEnterForeground(); };
    return web::runWeb(config, callbacks);
#elif defined(CAREWYND_NO_DESKTOP)
    std::fprintf(stderr, "carewynd: built without the desktop window; run with --headless\n");
    return 2;
#else
    carewynd::AppDelegate app;
    desktop::RunnerConfig config;
    config.assetFolder = assets;
    config.appId = CAREWYND_APP_ID;
    config.firstPictures = carewynd::MainScreen::pictures();
    config.recordPath = options.record;
    // The header is built when the runner supplies the screen's pixel size. The captured options
    // live in `parsed` until main returns.
    config.recordHeader = [&options](desktop::PixelSize screen) {
        return carewynd::recordingHeader(
            options, {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    };
    // One differing side is enough: 768 by 1000 sets both window sides, while exactly 768 by 1024
    // leaves the runner's default size.
    if (options.screen.width != 768 || options.screen.height != 1024) {
        config.windowSize = {static_cast<int>(options.screen.width),
                             static_cast<int>(options.screen.height)};
    }
    desktop::AppCallbacks callbacks;
    callbacks.launch = [&app] { return app.applicationDidFinishLaunching(); };
    callbacks.background = [&app] { app.applicationDidEnterBackground(); };
    callbacks.foreground = [&app] { app.applicationWillEnterForeground(); };
    return desktop::runDesktop(config, callbacks);
#endif
}
