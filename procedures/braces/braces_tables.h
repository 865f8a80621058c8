// The braces procedure's own values: tool numbers, fixed places, the tooth table, the
// held pictures and drag offsets of the fitting tools, and the voice tables of both scenes.
#pragma once

#include <array>
#include <cstddef>

#include "engine/base/geometry.h"

namespace carewynd::braces {

// ---- polishing scene (design units) -------------------------------------------------------
inline constexpr engine::Vec2 kPolishToolSlot{40, 355};
inline constexpr engine::Vec2 kPolishPlateSlot{100, 367};
inline constexpr std::array<engine::Vec2, 4> kPolishHandPath{
    {{49, 629}, {629, 620}, {58, 403}, {591, 420}}};
// Where the polisher's cup (the probe) sits from the finger.
inline constexpr engine::Vec2 kPolisherTip{100, 170};
// The dirt fades one step per rubbing move down to this opacity; the teeth are then clean.
inline constexpr int kCleanDirtOpacity = 20;

// ---- fitting scene ----------------------------------------------------------------------------
// Tool-bar slots, in the order the player meets them (slot k shows picture k + 1).
enum Tool {
    kNoTool = 0,
    kMolarBand = 1,
    kWaterPick,
    kSuction,
    kAirSyringe,
    kBonding,
    kBracket,
    kCuringLight,
    kArchwire,
    kLigature
};
inline constexpr int kToolCount = 9;
inline constexpr int kToothCount = 24;

inline constexpr engine::Vec2 kFitToolSlot{111, 355};
inline constexpr engine::Vec2 kFitPlateSlot{105, 367};
inline constexpr engine::Vec2 kToolParked{-500, 1};
inline constexpr engine::Vec2 kProbeParked{15000, 506};
inline constexpr std::array<engine::Vec2, 2> kBandDropTargets{{{116, 539}, {689, 533}}};
inline constexpr std::array<engine::Vec2, 2> kPlaceMarkers{{{109, 543}, {658, 540}}};
inline constexpr engine::Vec2 kSuctionMarker{386, 256};

// Per tooth (teeth 1..12 along the upper arch left to right, 13..24 along the lower arch
// right to left): the bonding spot and marker place, the spot scale, the marker's pulse
// between two scales, the bracket and ligature place, their scale and rotation (degrees).
struct Tooth {
    engine::Vec2 spot;
    float spotScale;
    float pulseLow, pulseHigh;
    engine::Vec2 bracket;
    float bracketScale;
    float rotation;
};
// Entry j - 1 is tooth j.
extern const std::array<Tooth, kToothCount> kTeeth;

// Where a held tool's picture and its working tip (the probe) sit from the finger, by slot
// (entry 0 unused; the archwire's second wire has its own picture offset).
struct Grip {
    engine::Vec2 tool;
    engine::Vec2 tip;
};
extern const std::array<Grip, kToolCount + 1> kGrips;
inline constexpr engine::Vec2 kSecondArchwireHeld{0, 100};
// The bonding brush's first pick puts it and its tip at these offsets until the next move.
inline constexpr Grip kBondingFirstPick{{25, -660}, {-50, 210}};
// Where WhichMainTool_Current puts each tool sprite (entry 0 unused).
extern const std::array<engine::Vec2, kToolCount + 1> kSlotPositions;

// True when every per-tooth flag (indexed from 1) is set.
template <class Flags>
bool allSet(const Flags& flags) {
    for (std::size_t j = 1; j < flags.size(); ++j) {
        if (flags[j] == 0) {
            return false;
        }
    }
    return true;
}

// The voice-over of an instruction step of either scene; null when the step only shows its
// picture.
const char* stepVoice(int step);

}  // namespace carewynd::braces
