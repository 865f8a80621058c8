// The fixtures' read-backs, over the shared audio look-ups.
#include "tests/support/driver_lookups.h"

#include <algorithm>

#include "play/top_view.h"
#include "tests/support/audio_lookups.h"

namespace carewynd::testing {

// Gives fixtures short forms of the shared audio look-ups, bound to their own driver. A test takes
// audioMark before an action and passes it to the others to see only the calls made since. The
// testing:: prefix is needed, since a plain name would find the member itself.
std::size_t DriverLookups::audioMark() const {
    return driver_.audio().calls().size();
}

std::vector<std::string> DriverLookups::audioSince(std::size_t mark) const {
    return testing::audioSince(driver_.audio(), mark);
}

std::vector<std::string> DriverLookups::voicesSince(std::size_t mark) const {
    return testing::voicesSince(driver_.audio(), mark);
}

std::vector<std::string> DriverLookups::effectsSince(std::size_t mark) const {
    return testing::effectsSince(driver_.audio(), mark);
}

std::vector<double> DriverLookups::timesOf(const std::string& prefix, std::size_t mark) const {
    return testing::timesOf(driver_.audio(), prefix, mark);
}

int DriverLookups::logCount(const std::string& line) const {
    // Counts lines equal to the whole text, not those that merely contain it.
    return static_cast<int>(std::count(driver_.log().begin(), driver_.log().end(), line));
}

std::string DriverLookups::pictureOf(const engine::Node* node) {
    return testing::pictureOf(node);
}

float DriverLookups::shownShare(const engine::Node& node) const {
    const engine::Scene* scene = driver_.runningScene();
    // Builds a new view on each call, so the share fits the present frame; without a running scene
    // it is 0.
    return scene ? headless::TopView(*scene).shownShare(node) : 0.0f;
}

}  // namespace carewynd::testing
