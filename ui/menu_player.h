// The part of every autoplay that goes through the menus: the title's Play button, the
// procedure's card in the surgery selection and, where the card leads to one, the patient
// introduction, up to the procedure's first scene.
#pragma once

#include "platform/headless/autoplay_player.h"

namespace carewynd {

class MenuPlayer : public headless::AutoplayPlayer {
  public:
    using AutoplayPlayer::AutoplayPlayer;

  protected:
    // Stages "title", "selection" and (when the card opens it) "introduction"; false when
    // firstScene is not running within the budget.
    bool playMenus(const char* levelCard, const char* firstScene);
};

}  // namespace carewynd
