// What a procedure fixture reads back from its headless driver: the recorded audio, the
// log and the pictures sprites show. Fixtures inherit it next to their own driver.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "platform/headless/driver.h"

namespace carewynd::testing {

class DriverLookups {
  protected:
    // The driver may still be under construction: it is only read once a test runs.
    explicit DriverLookups(headless::Driver& driver) : driver_(driver) {}

    // The number of audio calls so far, to look at what comes after.
    std::size_t audioMark() const;
    // Trace lines of the audio calls since the mark.
    std::vector<std::string> audioSince(std::size_t mark) const;
    // Files started on the music channel without looping (the voice-overs), in order.
    std::vector<std::string> voicesSince(std::size_t mark) const;
    // Effects played since the mark, in order.
    std::vector<std::string> effectsSince(std::size_t mark) const;
    // Game seconds of every audio call whose trace line starts with prefix.
    std::vector<double> timesOf(const std::string& prefix, std::size_t mark = 0) const;
    // How often the line stands in the driver's log.
    int logCount(const std::string& line) const;
    static std::string pictureOf(const engine::Node* node);
    // Of the node's drawn pixels on the screen, the share drawn on top in the frame as it
    // stands now (what a child sees of it).
    float shownShare(const engine::Node& node) const;

  private:
    headless::Driver& driver_;
};

}  // namespace carewynd::testing
