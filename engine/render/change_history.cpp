// The change history: a ring of the latest changes and the stamp it is complete from.
#include "engine/render/change_history.h"

namespace engine::render {

void ChangeHistory::record(std::uint64_t stamp, PixelRect texels) {
    if (count_ == kept) {
        knownFrom_ = changes_[next_].stamp;  // the oldest makes way
    } else {
        ++count_;
    }
    changes_[next_] = {stamp, texels};
    next_ = (next_ + 1) % kept;
}

std::optional<PixelRect> ChangeHistory::changedSince(std::uint64_t stamp) const {
    if (stamp < knownFrom_) {
        return std::nullopt;
    }
    PixelRect changed;
    bool reached = stamp == knownFrom_;
    for (std::size_t i = 0; i < count_; ++i) {
        const Change& change = changes_[(next_ + kept - 1 - i) % kept];  // latest first
        if (change.stamp <= stamp) {
            reached = change.stamp == stamp;
            break;
        }
        changed = unite(changed, change.texels);
    }
    if (!reached) {
        return std::nullopt;
    }
    return changed;
}

}  // namespace engine::render
