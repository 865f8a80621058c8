// The menu fixture: launch, stand-in scenes and pictures, and the shared look-ups.
#include "tests/ui/menu_fixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "engine/host/host.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "play/screen_reader.h"
#include "ui/menu_scenes.h"

namespace carewynd::testing {
namespace {

headless::DriverOptions options() {
    headless::DriverOptions o;
    o.assetFolder = CAREWYND_ASSET_DIR;
    return o;
}

// The scenes the menus lead to but that live in the procedure folders: empty scenes
// named after their class are enough to see where a menu went.
void registerStandIns() {
    // The creator runs long after this loop has moved on, so it captures the name pointer by
    // value. The name set on the scene is what running() and incoming() report, which lets a test
    // compare them with the scene_names constants.
    for (const char* name : {scene_names::kLaser, scene_names::kEye1, scene_names::kBraces1,
                             scene_names::kLaparoscopy1}) {
        registerScene(name, [name] {
            auto scene = engine::Scene::create();
            scene->setName(name);
            return scene;
        });
    }
}

// Strips spaces only, not tabs or line ends: " a b " has first 1 and last 3, giving "a b". A field
// of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// Hit tests need the pictures' sizes: a picture the asset folder does not hold (yet) is
// stood in for by a blank one of the size the manifest gives it.
void standInMissingPictures() {
    std::ifstream manifest(CAREWYND_MANIFEST);
    engine::TextureCache& cache = engine::Director::shared().textureCache();
    std::string line;
    while (std::getline(manifest, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '|');) {
            fields.push_back(trim(field));
        }
        // The size test comes first because the later ones index the fields. Rows that are short,
        // of another kind or whose picture is on disk are passed over.
        if (fields.size() < 3 || fields[0] != "picture" ||
            std::filesystem::exists(std::filesystem::path(CAREWYND_ASSET_DIR) / fields[1])) {
            continue;
        }
        engine::Texture blank;
        if (std::sscanf(fields[2].c_str(), "%dx%d", &blank.width, &blank.height) != 2) {
            continue;
        }
        blank.pixels.assign(static_cast<std::size_t>(blank.width * blank.height), 0);
        // The blank carries the manifest's file name, so pictureOf() can still tell which picture
        // a sprite shows.
        blank.name = fields[1];
        cache.add(fields[1], std::move(blank));
    }
}

}  // namespace

// Registration, blank pictures and the observer all come before the launch at the end, which
// brings up the title scene. Moved after it, they would miss that first scene.
MenuTest::MenuTest() : driver(options()) {
    resetGlobals();
    registerMenuScenes();
    registerStandIns();
    standInMissingPictures();
    setSceneCreationObserver([this](const std::string& name) { created.push_back(name); });
    driver.setLifecycle([this] { app.applicationDidEnterBackground(); },
                        [this] { app.applicationWillEnterForeground(); });
    app.applicationDidFinishLaunching();
}

MenuTest::~MenuTest() {
    // The observer holds this fixture's address, so it must not outlive the created list it
    // appends to.
    setSceneCreationObserver({});
}

std::string MenuTest::running() const {
    return driver.runningScene() ? driver.runningScene()->name() : "";
}

std::string MenuTest::incoming() const {
    const engine::Scene* scene = engine::Director::shared().incomingScene();
    return scene ? scene->name() : "";
}

void MenuTest::finishFade() {
    driver.stepFrames(engine::Director::kFadeFrames);
}

void MenuTest::goTo(const char* sceneName) {
    replaceSceneWith(sceneName);
    finishFade();
}

void MenuTest::openIntroduction(int level) {
    whichLevel = level;
    goTo(scene_names::kIntroduction);
}

engine::Vec2 MenuTest::centreOf(const engine::Node* node) {
    // The box is in the parent's coordinates, hence the conversion through the parent rather than
    // the node itself.
    const engine::Vec2 local = node->boundingBox().center();
    return node->parent() ? node->parent()->convertToWorldSpace(local) : local;
}

// Where a child's finger lands: on the part of the node that is on the screen.
void MenuTest::tapOn(const engine::Node* node) {
    driver.tap(headless::touchPointOn(*node));
}

std::size_t MenuTest::audioMark() {
    return driver.audio().calls().size();
}

std::vector<std::string> MenuTest::audioSince(std::size_t mark) {
    const auto all = driver.audio().traceLines();
    // The mark is a count of calls used as an index into the trace lines. Clamping it gives an
    // empty list for a mark past the end, not an invalid iterator.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
}

int MenuTest::effectPlays(const std::string& file) {
    int count = 0;
    for (const engine::AudioCall& call : driver.audio().calls()) {
        // Counts from launch on, whatever marks were taken; the comparison adds 0 or 1.
        count += call.kind == engine::AudioCall::Kind::EffectPlay && call.file == file;
    }
    return count;
}

double MenuTest::timeOf(const std::string& prefix) {
    for (const engine::AudioCall& call : driver.audio().calls()) {
        // Searching backwards from position 0 matches only at the start of the line, so a prefix
        // may leave off the handle. The earliest match wins.
        if (call.traceLine().rfind(prefix, 0) == 0) {
            return call.time;
        }
    }
    return -1;
}

int MenuTest::hostCalls(const std::string& traceLine) const {
    int count = 0;
    for (const std::string& line : driver.hostTraceLines()) {
        count += line == traceLine;
    }
    return count;
}

std::string pictureOf(const engine::Node* node) {
    // The cast yields null for a null node or one that is not a sprite, so callers may pass any
    // child.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->texture() ? sprite->texture()->name : "";
}

}  // namespace carewynd::testing
