// Look-ups over what the headless driver's audio recorded, shared by the procedure tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/scene/node.h"

namespace carewynd::testing {

// The trace lines from call number `mark` on.
std::vector<std::string> audioSince(const engine::RecordingAudio& audio, std::size_t mark);
// The voice-overs (music played once) from call number `mark` on, in order.
std::vector<std::string> voicesSince(const engine::RecordingAudio& audio, std::size_t mark);
// The voice-overs from the first whose file name starts with prefix on, in order.
std::vector<std::string> voicesFrom(const engine::RecordingAudio& audio, const std::string& prefix);
// The effects played from call number `mark` on, in order.
std::vector<std::string> effectsSince(const engine::RecordingAudio& audio, std::size_t mark);
// The times of the calls whose trace line starts with prefix, from call number `mark` on.
std::vector<double> timesOf(const engine::RecordingAudio& audio, const std::string& prefix,
                            std::size_t mark);
// The picture a sprite shows ("" for any other node or no picture).
std::string pictureOf(const engine::Node* node);

}  // namespace carewynd::testing
