// The eye procedure's own values: tool numbers, the tool slot, where each held tool's
// working tip sits from the finger, and the instruction voice tables of both scenes.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace carewynd::eye {

// Which step counter an instruction comes from.
enum class Counter { Main, Second, Third };

// Tools of the sedation scene, in the order the player meets them; 5 to 7 stay parked.
enum SedationTool { kWipe = 1, kNeedle, kIvTube, kBandage };
inline constexpr int kSedationToolCount = 7;
// Tools of the retina scene (pictures 5 to 8).
enum RetinaTool { kDropper = 1, kSpeculum, kSyringe, kFreezingProbe };
inline constexpr int kRetinaToolCount = 4;

// Design units (multiplied by the layout factors where they are used).
inline constexpr engine::Vec2 kToolSlot{111, 355};
inline constexpr engine::Vec2 kPlateSlot{111, 367};
inline constexpr engine::Vec2 kToolParked{-500, 1};

// Held tool picture and tip probe, each from the finger.
struct Grip {
    engine::Vec2 tool;
    engine::Vec2 tip;
};
inline constexpr Grip kWipeGrip{{0, 50}, {-40, 230}};
inline constexpr Grip kNeedleGrip{{0, 50}, {150, -12}};
inline constexpr Grip kIvTubeGrip{{240, 0}, {-130, 50}};
inline constexpr Grip kBandageGrip{{0, 0}, {0, 70}};
inline constexpr Grip kDropperGrip{{-50, -120}, {-130, -220}};
inline constexpr Grip kSpeculumGrip{{100, 0}, {-270, 0}};
inline constexpr Grip kSyringeGrip{{0, 0}, {-160, -137}};
inline constexpr Grip kFreezingProbeGrip{{-100, 50}, {245, 180}};

// Where the speculum's tip must be when the finger lets go over the zoomed face.
inline constexpr engine::Rect kSpeculumTarget{{262, 396}, {250, 150}};

// A file name from a printf format holding one %d ("EyeButtonMain_%d.png").
std::string numbered(const char* format, int n);

// The voice-over of a counter value, null when the value has none (it then only changes
// the panel's picture).
const char* sedationVoice(Counter counter, int value);
const char* retinaVoice(Counter counter, int value);

}  // namespace carewynd::eye
