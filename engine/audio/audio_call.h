// One call made to the audio engine, as a recording backend keeps it and as the trace
// prints it.
#pragma once

#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

struct AudioCall {
    enum class Kind {
        MusicPlay,
        MusicStop,
        MusicPause,
        MusicResume,
        MusicVolume,
        EffectPlay,
        EffectStop,
        EffectStopAll,
        EffectPauseAll,
        EffectResumeAll,
    };

    Kind kind = Kind::MusicStop;
    double time = 0;                     // game seconds when the call was made
    std::string file;                    // plays
    bool loop = false;                   // plays
    float volume = 0;                    // MusicVolume, as asked (before clamping)
    EffectHandle handle = 0;             // EffectPlay (the handle returned) and EffectStop
    float pitch = 1, pan = 0, gain = 1;  // EffectPlay

    // "music play FILE loop|once", "music stop", "music pause", "music resume",
    // "music volume V", "effect play FILE HANDLE [loop]", "effect stop HANDLE",
    // "effect stopall", "effect pauseall", "effect resumeall"; V as the shortest decimal
    // that reads back as the same float (0.3, 1).
    std::string traceLine() const;
};

}  // namespace engine
