// Where a picture that changes in place (a canvas) changed, change by change, for the last
// few changes: enough for the next frame to redraw only the texels that changed since the
// one before, rather than the whole picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/pixel_rect.h"

namespace engine::render {

class ChangeHistory {
  public:
    // The picture's stamp starts at `first`; later stamps must be larger.
    explicit ChangeHistory(std::uint64_t first = 0) : knownFrom_(first) {}

    // The change that gave the picture `stamp`: the texels it touched (rows from the top).
    void record(std::uint64_t stamp, PixelRect texels);
    // The texels changed since the picture had `stamp`; none when that is further back
    // than the history reaches (or not a stamp it had).
    std::optional<PixelRect> changedSince(std::uint64_t stamp) const;

  private:
    static constexpr std::size_t kept = 16;
    struct Change {
        std::uint64_t stamp = 0;
        PixelRect texels;
    };
    std::array<Change, kept> changes_{};  // a ring, the latest at next_ - 1
    std::size_t next_ = 0, count_ = 0;
    std::uint64_t knownFrom_;  // every change after this stamp is in the ring
};

}  // namespace engine::render
