// What every player does that knows the game: its looks at the instruction panel, its
// result, and the well-done screen's replay.
#include "play/game_player.h"

#include <cstdio>

#include "app/game_scene.h"
#include "app/input_gate.h"
#include "app/scene_registry.h"
#include "engine/director/director.h"
#include "platform/headless/driver.h"
#include "play/drawn_points.h"

namespace carewynd {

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
