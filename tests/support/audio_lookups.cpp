// Look-ups over the recorded audio calls.
#include "tests/support/audio_lookups.h"

#include <algorithm>

#include "engine/scene/sprite.h"

namespace carewynd::testing {

// Cuts the recorded audio calls into the slices tests compare: trace lines, music played without
// looping, effects, or call times. A mark is an index into the call list, so a mark equal to the
// list's size selects only what is recorded later. The loops over calls() yield nothing for a mark
// past the end, and audioSince clamps its mark so that the begin iterator never passes the end.
std::vector<std::string> audioSince(const engine::RecordingAudio& audio, std::size_t mark) {
    const auto all = audio.traceLines();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
}

std::vector<std::string> voicesSince(const engine::RecordingAudio& audio, std::size_t mark) {
    std::vector<std::string> voices;
    const auto& calls = audio.calls();
    for (std::size_t i = mark; i < calls.size(); ++i) {
        if (calls[i].kind == engine::AudioCall::Kind::MusicPlay && !calls[i].loop) {
            voices.push_back(calls[i].file);
        }
    }
    return voices;
}

std::vector<std::string> voicesFrom(const engine::RecordingAudio& audio,
                                    const std::string& prefix) {
    std::vector<std::string> voices = voicesSince(audio, 0);
    // rfind with position 0 can match only at the start of the name. When no voice matches, first
    // is end() and the erase empties the list.
    const auto first = std::find_if(voices.begin(), voices.end(),
                                    [&](const std::string& v) { return v.rfind(prefix, 0) == 0; });
    voices.erase(voices.begin(), first);
    return voices;
}

std::vector<std::string> effectsSince(const engine::RecordingAudio& audio, std::size_t mark) {
    std::vector<std::string> effects;
    const auto& calls = audio.calls();
    for (std::size_t i = mark; i < calls.size(); ++i) {
        if (calls[i].kind == engine::AudioCall::Kind::EffectPlay) {
            effects.push_back(calls[i].file);
        }
    }
    return effects;
}

std::vector<double> timesOf(const engine::RecordingAudio& audio, const std::string& prefix,
                            std::size_t mark) {
    std::vector<double> times;
    const auto& calls = audio.calls();
    for (std::size_t i = mark; i < calls.size(); ++i) {
        // The prefix is held against the whole trace line, not the file name as in voicesFrom.
        if (calls[i].traceLine().rfind(prefix, 0) == 0) {
            times.push_back(calls[i].time);
        }
    }
    return times;
}

std::string pictureOf(const engine::Node* node) {
    // The cast gives null for a null node as well as for another node type, so both end in the
    // empty name.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->texture() ? sprite->texture()->name : "";
}

}  // namespace carewynd::testing
