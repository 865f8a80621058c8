// The laser procedure's own values: tools, fixed places, the positions of the foam dots,
// checkpoints and laser targets, the overlay's places and the instruction voice table.
#pragma once

#include <array>

#include "engine/base/geometry.h"

namespace carewynd::laser {

// Tool numbers, in the order the player meets them.
enum Tool { kNoTool = 0, kGoggles = 1, kCream, kRazor, kOintment, kLaser, kIceBag };
inline constexpr int kToolCount = 6;

// Design units (multiplied by the layout factors where they are used).
inline constexpr engine::Vec2 kToolSlot{111, 355};
inline constexpr engine::Vec2 kPlateSlot{111, 367};
inline constexpr engine::Vec2 kToolParked{-500, 1};
inline constexpr engine::Vec2 kGogglesRest{377, 777};
// Origin scaled by the layout factors, the size not.
inline constexpr engine::Vec2 kGogglesTargetOrigin{264, 738};
inline constexpr engine::Size kGogglesTargetSize{100, 50};
inline constexpr std::array<engine::Vec2, 4> kHandPath{
    {{239, 834}, {558, 625}, {202, 319}, {599, 142}}};

// Where each held tool's working tip (the probe) sits from the finger, design units.
inline constexpr engine::Vec2 kCreamTip{60, 115};
inline constexpr engine::Vec2 kRazorTip{-50, 115};
inline constexpr engine::Vec2 kOintmentTip{-130, 0};
inline constexpr engine::Vec2 kLaserTip{-65, -50};
inline constexpr engine::Vec2 kIceBagTip{0, -50};
// Where the held tool's picture sits from the finger.
inline constexpr engine::Vec2 kOintmentHeld{0, 30};
inline constexpr engine::Vec2 kLaserHeld{100, 30};
inline constexpr engine::Vec2 kIceBagHeld{0, -30};

// The picture a tool shows while held, by tool number (entry 0 unused).
extern const std::array<const char*, kToolCount + 1> kHeldPicture;

inline constexpr int kFoamDotCount = 93;
inline constexpr int kCheckpointCount = 10;
inline constexpr int kLaserTargetCount = 34;
// Entry k - 1 is dot, checkpoint or target k.
extern const std::array<engine::Vec2, kFoamDotCount> kFoamDots;
extern const std::array<engine::Vec2, kCheckpointCount> kCreamCheckpoints;
extern const std::array<engine::Vec2, kCheckpointCount> kRazorCheckpoints;
extern const std::array<engine::Vec2, kLaserTargetCount> kLaserTargets;
// Targets at the rim of the treated area, whose burn marks are half the size of the rest.
bool isRimTarget(int target);

// The explanation overlay: laser beam, hair and target positions of hairs 1 to 3.
inline constexpr int kHairCount = 3;
extern const std::array<engine::Vec2, kHairCount> kBeamPositions;
extern const std::array<engine::Vec2, kHairCount> kHairPositions;
extern const std::array<engine::Vec2, kHairCount> kHairTargetPositions;

// The voice-over Sound_instruction plays for number n while the main step counter holds
// step; null when nothing is played.
const char* instructionVoice(int n, int step);

}  // namespace carewynd::laser
