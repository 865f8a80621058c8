// What every procedure's autoplay shares that knows the game: a look at the instruction
// panel whenever the finger goes down, and the result it reports.
#pragma once

#include "play/autoplay.h"
#include "play/autoplay_player.h"

namespace carewynd {

class GamePlayer : public headless::AutoplayPlayer {
  public:
    using AutoplayPlayer::AutoplayPlayer;

  protected:
    // Finished, or stuck in the current stage; with what a child could not see.
    AutoplayResult result(bool finished) const;

    // A panel that has come to rest on the screen must be seen nearly whole (its caption
    // is what the child reads).
    void lookAround(const headless::TopView& view) override;
};

// On the well-done screen: taps the replay button where a child sees it until the screen
// it opens runs (the procedure's first scene or the patient introduction); false when that
// does not happen within a game minute.
bool replayFromWellDone(headless::Driver& driver);

}  // namespace carewynd
