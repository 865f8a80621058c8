// A player that knows only what a child sees: what is drawn on top of the screen, and
// each held tool's drawn working end. It plays by cues: each step of a procedure is known
// by what it shows (a tool in its slot, a marker, a button), so it can start on any
// screen, the title or halfway through a procedure, and play on from there.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"
#include "play/game_player.h"
#include "play/top_view.h"

namespace carewynd {

class SightPlayer : public GamePlayer {
  public:
    // A step known by sight: while showing() holds (and no earlier cue's does), act() is
    // what the child does; the stage is named for screenshots and for a stuck report.
    struct Cue {
        const char* stage;
        std::function<bool()> showing;
        std::function<void()> act;
    };

    // A tool as it waits in its slot, and as it looks in the hand (or lying where it was
    // let go).
    struct Tool {
        const char* icon;
        std::vector<const char*> held;
    };

    // levelCard is the procedure's card in the surgery selection.
    SightPlayer(headless::Driver& driver, double budgetSeconds, float fingerSpeed,
                const StageObserver& onStage, const char* levelCard);

  protected:
    // Acts on the first cue showing, again and again, until finished() holds: false when
    // the budget ran out first. The menus' cues (the title's Play button, the procedure's
    // card, the introduction's Continue) come before the procedure's.
    bool playCues(const std::vector<Cue>& cues, const std::function<bool()>& finished);
    // Until the well-done screen shows.
    bool playToWellDone(const std::vector<Cue>& cues);

    // ---- what is drawn on top ------------------------------------------------------------
    // The screen as drawn now (looked at again once the game has moved on a frame); null
    // while no scene runs.
    const headless::TopView* view();
    // Sprites showing the picture with at least a fingertip of them drawn on top.
    std::vector<const engine::Sprite*> shown(const char* picture);
    const engine::Sprite* firstShown(const char* picture);
    // The middle of what is seen of the sprite, and the box around it.
    std::optional<engine::Vec2> centreOf(const engine::Sprite& sprite);
    std::optional<engine::Rect> boxOf(const engine::Sprite& sprite);
    // The middle of the first sprite of the picture seen, if any.
    std::optional<engine::Vec2> centreOf(const char* picture);
    // Of the sprites of the picture seen, the one whose seen middle is nearest p (null when
    // none is seen), and that middle.
    const engine::Sprite* nearestShown(const char* picture, engine::Vec2 p);
    std::optional<engine::Vec2> centreNearest(const char* picture, engine::Vec2 p);
    // Steps a tenth of a second at a time (a child's glance) until ready() holds.
    bool lookUntil(const std::function<bool()>& ready);
    // Where the tool is seen: in its slot, or else the first of its held pictures of which
    // at least minShare is drawn on top; null when it is not seen.
    const engine::Sprite* find(const Tool& tool, float minShare = 0);
    // A child listens a moment before touching what has come, then waits for the answer.
    void tapButton(const char* picture, double listenSeconds = 1.0);

    // ---- the tool in the hand ------------------------------------------------------------
    // The tool picture in the hand: of the shown sprites whose picture has a working end,
    // the one drawn nearest the finger, if it is drawn close to it; null when none.
    const engine::Sprite* heldTool() const;
    // The held tool's working end on the screen.
    std::optional<engine::Vec2> workingEnd() const;
    // Moves the finger a steady step a frame until the held tool's working end is on
    // target() (looked at again every few frames: markers pulse and move); false when no
    // tool is held, the end cannot get there, done() holds first or time is up.
    bool bringEndTo(
        const std::function<std::optional<engine::Vec2>()>& target,
        const std::function<bool()>& done = [] { return false; });
    bool bringEndTo(
        engine::Vec2 target, const std::function<bool()>& done = [] { return false; });
    // Rubs the working end over the area, row by row back and forth, until done() holds
    // or time is up.
    void rubEndOver(const engine::Rect& area, float rowGap, const std::function<bool()>& done);
    // Circles the working end round centre until done() holds or time is up.
    void circleEndAround(engine::Vec2 centre, float radius, const std::function<bool()>& done);

    // Picks up the tool where it is seen (as find() sees it), after listening a moment;
    // false when it went meanwhile.
    bool pick(const Tool& tool, double listenSeconds = 1.0, float minShare = 0);

  private:
    const char* levelCard_;
    std::optional<headless::TopView> view_;
    std::uint64_t viewFrame_ = 0;
};

}  // namespace carewynd
