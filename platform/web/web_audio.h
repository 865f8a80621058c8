// Sound in the page through Web Audio (page/audio.js): the browser decodes the MP3 files
// of the asset package. Browsers start sound only after a gesture, so nothing is heard
// before the first touch or key; the music asked for meanwhile starts then.
#pragma once

#include <memory>

#include "engine/audio/audio_engine.h"

namespace web {

// Pitch is the playback rate, pan the stereo position, gain the effect's volume.
std::shared_ptr<engine::AudioEngine> createWebAudio();

}  // namespace web
