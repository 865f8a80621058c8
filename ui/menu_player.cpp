// The menus as a child goes through them: listen a moment, then tap what is shown until
// the next screen comes (a tap while a button still slides in is lost).
#include "ui/menu_player.h"

#include "app/scene_registry.h"

namespace carewynd {

bool MenuPlayer::playMenus(const char* levelCard, const char* firstScene) {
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
    if (sceneIs(firstScene)) {
        return true;
    }
    begin("introduction");
    wait(2.0);
    return tapUntil([&] { return seen("startingDoctor_Continue.png"); },
                    [&] { return sceneIs(firstScene); });
}

}  // namespace carewynd
