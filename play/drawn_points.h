// Points the pictures declare about what they show, as the asset build lists them in
// "drawn-points" beside them: where a held tool works (its drawn tip, the point a
// player aims it with), where a figure's eyes are drawn, and the lowest row of an
// instruction panel that its caption needs.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/scene/sprite.h"

namespace headless {

enum class DrawnPoint { Tip, Eyes, CaptionFloor };

class DrawnPoints {
  public:
    // Lines "FILE tip X Y", "FILE eye X Y" or "FILE floor X Y" (pixels from the picture's
    // bottom-left corner); "#" lines and lines that do not read so are skipped.
    static DrawnPoints read(std::istream& in);
    // The list in the asset folder the game draws from, read once (empty, with a warning,
    // when it is missing).
    static const DrawnPoints& ofAssets();

    std::optional<engine::Vec2> in(const std::string& picture, DrawnPoint point) const;
    // Where the point of the sprite's picture is on the screen as it is drawn now (design
    // units), through its mirroring and all its parents; none for a picture without one.
    std::optional<engine::Vec2> onScreen(const engine::Sprite& sprite, DrawnPoint point) const;

  private:
    std::map<std::pair<std::string, DrawnPoint>, engine::Vec2> points_;
};

}  // namespace headless
