// Sound on the desktop through SDL_mixer: MP3 music on the music channel, effects on 32
// mixer channels. Falls back to a silent engine when there is no sound device.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

namespace desktop {

// Sounds are looked up by file name in assetFolder. Effects ignore the pitch (the mixer
// has no rate control); gain sets the channel volume and pan the left/right balance.
// Without a usable sound device this warns once and returns a silent engine.
std::shared_ptr<engine::AudioEngine> createDesktopAudio(const std::string& assetFolder);

}  // namespace desktop
