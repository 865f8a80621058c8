// Loudness as people hear it (EBU R128, through libebur128) and the levelling that
// puts every voice at one loudness, the effects and music a few LU under them, with
// true peaks kept under a ceiling.
#pragma once

#include "tools/assetgen/sound/pcm.h"

namespace assetgen {

// Where the game's sounds sit, in LUFS, and the true-peak ceiling before encoding
// (lame's filters add a little, so it leaves room under -1 dBTP).
inline constexpr double kVoiceLoudness = -18;
inline constexpr double kEffectLoudness = -22;
inline constexpr double kMusicLoudness = -24;
inline constexpr double kPeakCeilingDb = -1.8;

struct Loudness {
    double lufs = -100;  // integrated; over the whole sound when it is shorter than 0.4 s
    double truePeakDb = -100;
};

Loudness measureLoudness(const Pcm& pcm);

// Scales to `lufs`, then softly limits what would rise above `ceilingDb` true peak.
void levelTo(Pcm& pcm, double lufs, double ceilingDb = kPeakCeilingDb);

}  // namespace assetgen
