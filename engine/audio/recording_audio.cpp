// The recording engine's call list.
#include "engine/audio/recording_audio.h"

#include <filesystem>

#include "engine/base/outside_file.h"

namespace engine {

void RecordingAudio::noteCall(AudioCall call) {
    const bool plays =
        call.kind == AudioCall::Kind::MusicPlay || call.kind == AudioCall::Kind::EffectPlay;
    // The insert comes last, so a name is marked as checked only once a folder is set; a file
    // played earlier is still looked at on its next play.
    if (plays && !folder_.empty() && checked_.insert(call.file).second) {
        const std::string path = (std::filesystem::path(folder_) / call.file).string();
        const OutsideFile file = OutsideFile::open(path);
        if (!file.ok() || file.size() == 0) {
            warnUnplayableSound(call.file, path, file.ok() ? "is empty" : file.error(), folder_);
        }
    }
    call.time = clock_ ? clock_() : 0;
    // The listener runs before the call is moved into the list, and also when keep_ is off, so
    // tracing doesn't depend on keeping calls.
    if (listener_) {
        listener_(call);
    }
    if (keep_) {
        calls_.push_back(std::move(call));
    }
}

std::vector<std::string> RecordingAudio::traceLines() const {
    std::vector<std::string> lines;
    lines.reserve(calls_.size());
    for (const AudioCall& call : calls_) {
        lines.push_back(call.traceLine());
    }
    return lines;
}

}  // namespace engine
