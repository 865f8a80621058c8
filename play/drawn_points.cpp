/*
 * Turns the "drawn-points" list beside the pictures into a lookup from picture name and kind of
 * point to a pixel position, and carries such a position through a sprite onto the screen. The
 * asset list is parsed at its first use and kept for the rest of the run, so its users share one
 * table. A list that is missing or holds no points leaves an empty table and one warning, after
 * which lookups answer none instead of failing.
 */
#include "play/drawn_points.h"

#include <filesystem>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/outside_file.h"
#include "engine/director/director.h"

namespace headless {

DrawnPoints DrawnPoints::read(std::istream& in) {
    DrawnPoints points;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string file, kind;
        engine::Vec2 p;
        if (!(fields >> file >> kind >> p.x >> p.y)) {
            continue;
        }
        // A later line for the same file and kind replaces the earlier one; a kind other than
        // these three is dropped without notice.
        if (kind == "tip") {
            points.points_[{file, DrawnPoint::Tip}] = p;
        } else if (kind == "eye") {
            points.points_[{file, DrawnPoint::Eyes}] = p;
        } else if (kind == "floor") {
            points.points_[{file, DrawnPoint::CaptionFloor}] = p;
        }
    }
    return points;
}

const DrawnPoints& DrawnPoints::ofAssets() {
    static const DrawnPoints points = [] {
        const auto path =
            std::filesystem::path(engine::Director::shared().textureCache().assetFolder()) /
            "drawn-points";
        // At most 4 MiB (4 << 20 bytes) is accepted.
        const engine::OutsideFileBytes file = engine::readOutsideFile(path.string(), 4u << 20);
        if (!file.ok()) {
            engine::warnOnce("drawn-points", path.string() + " " + file.error +
                                                 ": tools cannot be aimed by their tips");
            return DrawnPoints{};
        }
        std::istringstream in(file.bytes);
        DrawnPoints listed = read(in);
        if (listed.points_.empty()) {
            engine::warnOnce("drawn-points", path.string() +
                                                 " lists no drawn points: tools cannot be aimed "
                                                 "by their tips; build the assets again");
        }
        return listed;
    }();
    return points;
}

std::optional<engine::Vec2> DrawnPoints::in(const std::string& picture, DrawnPoint point) const {
    const auto it = points_.find({picture, point});
    if (it == points_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<engine::Vec2> DrawnPoints::onScreen(const engine::Sprite& sprite,
                                                  DrawnPoint point) const {
    const engine::TexturePtr& texture = sprite.texture();
    if (!texture || texture->empty()) {
        return std::nullopt;
    }
    const auto at = in(texture->name, point);
    if (!at) {
        return std::nullopt;
    }
    // Pixels to the node's own units (its content may be drawn at another size).
    const engine::Size size = sprite.contentSize();
    // For example, x = 50 in a texture 200 pixels wide shown with a content width of 100 gives 25,
    // and 75 when mirrored below.
    engine::Vec2 local{at->x * size.width / static_cast<float>(texture->width),
                       at->y * size.height / static_cast<float>(texture->height)};
    if (sprite.isFlippedX()) {
        local.x = size.width - local.x;
    }
    if (sprite.isFlippedY()) {
        local.y = size.height - local.y;
    }
    // Mirroring has to be done before this step, while the point is still in the sprite's own
    // units.
    return sprite.nodeToWorldTransform().apply(local);
}

}  // namespace headless
