// The menus as a child goes through them (listen a moment, then tap what is shown until
// the next screen comes: a tap while a button still slides in is lost), and its looks.
#include "play/game_player.h"

#include <cstdio>

#include "app/game_scene.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"
#include "play/drawn_points.h"

namespace carewynd {

bool GamePlayer::playMenus(const char* levelCard, const char* firstScene) {
    // The well-done screen's replay opens the first scene or the introduction directly.
    if (sceneIs(firstScene)) {
        return true;
    }
    if (sceneIs(scene_names::kIntroduction)) {
        return introduction(firstScene);
    }
    constexpr const char* kPlay = "MS_play.png";
    begin("title");
    if (!waitUntil([&] { return sceneIs(scene_names::kTitle) && seen(kPlay); })) {
        return false;
    }
    wait(1.5);  // the button slides in
    if (!tapUntil([&] { return seen(kPlay); }, [&] { return sceneIs(scene_names::kSelection); })) {
        return false;
    }
    begin("selection");
    if (!waitUntil([&] { return seen(levelCard) != nullptr; })) {
        return false;
    }
    wait(1.0);
    if (!tapUntil([&] { return seen(levelCard); },
                  [&] { return sceneIs(scene_names::kIntroduction) || sceneIs(firstScene); })) {
        return false;
    }
    return sceneIs(firstScene) || introduction(firstScene);
}

bool GamePlayer::introduction(const char* firstScene) {
    begin("introduction");
    wait(2.0);
    return tapUntil([&] { return seen("startingDoctor_Continue.png"); },
                    [&] { return sceneIs(firstScene); });
}

bool replayFromWellDone(headless::Driver& driver) {
    class Replay : public GamePlayer {
      public:
        explicit Replay(headless::Driver& driver) : GamePlayer(driver, 60, 10, {}) {}
        bool play() {
            constexpr const char* kReplay = "WD_Welldone_3.png";
            begin("well-done");
            return waitUntil([&] { return seen(kReplay) && isInputGateOpen(); }) &&
                   tapUntil([&] { return seen(kReplay); },
                            [&] { return !sceneIs(scene_names::kWellDone); });
        }
    };
    return Replay(driver).play();
}

AutoplayResult GamePlayer::result(bool finished) const {
    return {finished, finished ? "" : currentStage(), unseen()};
}

void GamePlayer::lookAround(const headless::TopView& view) {
    const GameScene* scene = driver().find<GameScene>();
    const engine::Sprite* panel = scene ? scene->instructionPanel : nullptr;
    if (!panel || !panel->isVisible() || panel->numberOfRunningActions() > 0) {
        return;
    }
    const engine::Rect box = headless::drawnBox(*panel);
    const float width = engine::Director::shared().winSize().width;
    const bool resting = box.minX() >= -1 && box.maxX() <= width + 1;
    // Wholly hidden, it is under an overlay that speaks for itself (the laser's explanation,
    // the recovery advice); partly hidden, something covers the words.
    const float share = view.shownShare(*panel);
    const std::string name = panel->texture() ? panel->texture()->name : "";
    if (resting && share > 0 && share < 0.9f) {
        char seen[16];
        std::snprintf(seen, sizeof seen, "%.0f%%", 100.0 * share);
        noteUnseen("the instruction panel " + name + " with " + seen + " of it seen");
    }
    // Its caption must end above the screen's bottom edge.
    const auto floor =
        headless::DrawnPoints::ofAssets().onScreen(*panel, headless::DrawnPoint::CaptionFloor);
    if (resting && share > 0 && floor && floor->y < -0.5f) {
        char below[16];
        std::snprintf(below, sizeof below, "%.0f", -floor->y);
        noteUnseen("the caption of " + name + " running " + below + " below the screen");
    }
}

}  // namespace carewynd
