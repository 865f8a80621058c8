// Trace lines of audio calls.
#include "engine/audio/audio_call.h"

#include "engine/base/decimal_text.h"

namespace engine {

// Formats one audio call as a line of text, with the kind deciding which fields appear. Pitch, pan
// and gain are left out, so effect plays that differ only in those read alike except for the
// handle.
std::string AudioCall::traceLine() const {
    switch (kind) {
        case Kind::MusicPlay:
            return "music play " + file + (loop ? " loop" : " once");
        case Kind::MusicStop:
            return "music stop";
        case Kind::MusicPause:
            return "music pause";
        case Kind::MusicResume:
            return "music resume";
        case Kind::MusicVolume:
            return "music volume " + shortestDecimal(volume);
        case Kind::EffectPlay:
            return "effect play " + file + " " + std::to_string(handle) + (loop ? " loop" : "");
        case Kind::EffectStop:
            return "effect stop " + std::to_string(handle);
        case Kind::EffectStopAll:
            return "effect stopall";
        case Kind::EffectPauseAll:
            return "effect pauseall";
        case Kind::EffectResumeAll:
            return "effect resumeall";
    }
    // Reached only with a value outside the enumerators, since each of them returns above.
    return {};
}

}  // namespace engine
