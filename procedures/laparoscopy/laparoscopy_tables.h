// The laparoscopy's own values: tool numbers, fixed places, the working tips of the held
// tools and the voice-over of each instruction step, for its three scenes.
#pragma once

#include <array>
#include <span>

#include "engine/base/geometry.h"

namespace carewynd::laparoscopy {

// Tool numbers, in the order the player meets them over the three scenes.
enum Tool {
    kNoTool = 0,
    kIodine = 1,
    kScalpel,
    kCo2Tube,
    kCamera,
    kClamp,
    kClipApplier,
    kScissors,
    kCautery,
    kStapler,
};
inline constexpr int kToolCount = 9;

// Design units (multiplied by the layout factors where they are used).
inline constexpr engine::Vec2 kToolParked{-500, 1};
inline constexpr engine::Vec2 kToolSlot{91, 355};
inline constexpr engine::Vec2 kClosingToolSlot{101, 355};  // the stapler's slot
inline constexpr engine::Vec2 kPlateSlot{101, 367};
inline constexpr engine::Vec2 kPanelParked{-619, 112};
inline constexpr engine::Vec2 kPanelParkedHigh{-619, 600};
inline constexpr engine::Vec2 kPanelIn{381, 112};
inline constexpr engine::Vec2 kPanelInHigh{381, 600};
inline constexpr engine::Vec2 kClosingPanelParked{-619, 142};
inline constexpr engine::Vec2 kClosingPanelIn{381, 142};
inline constexpr engine::Vec2 kBlinkAtPortrait{89, 193};
inline constexpr engine::Vec2 kBlinkAtSidePortrait{109, 192};
inline constexpr engine::Vec2 kMaskPosition{110, 156};

// Where a held tool's picture and its working tip (the probe) sit from the finger.
inline constexpr engine::Vec2 kIodineHeld{-30, 80};
inline constexpr engine::Vec2 kIodineTip{-181, 212};
inline constexpr engine::Vec2 kScalpelHeld{89, -300};
inline constexpr engine::Vec2 kScalpelTip{80, -340};
inline constexpr engine::Vec2 kCo2TubeTip{50, 0};
inline constexpr float kCo2TubeRightmost = 384;
inline constexpr engine::Vec2 kCameraTip{0, 60};
inline constexpr engine::Vec2 kClampTip{113, -42};
inline constexpr engine::Vec2 kClipApplierHeld{30, 0};
inline constexpr engine::Vec2 kClipApplierTip{102, -20};
inline constexpr engine::Vec2 kScissorsTip{180, 95};
inline constexpr engine::Vec2 kCauteryTip{-275, -124};
inline constexpr float kCauteryBelowOrgansFromX = 630;
inline constexpr engine::Vec2 kStaplerTip{-70, 50};

// ---- the preparation scene -------------------------------------------------------------
inline constexpr engine::Vec2 kNavelMark{383, 309};
inline constexpr engine::Vec2 kScalpelJump{390, 354};
inline constexpr engine::Vec2 kScalpelRest{405, 322};
inline constexpr engine::Vec2 kRubHintFrom{340, 431};
inline constexpr engine::Vec2 kRubHintTo{227, 292};
inline constexpr engine::Vec2 kCutHintFrom{366, 708};
inline constexpr engine::Vec2 kCutHintTo{201, 702};
inline constexpr std::array<engine::Vec2, 2> kTrocarPath{{{326, 138}, {323, 236}}};
// The second port goes into its own small cut, the pen mark on the right of the upper
// tummy; it stands with its cap (56 above its centre at 0.8) on the cut.
inline constexpr engine::Vec2 kSecondPortCut{624, 632};
inline constexpr engine::Vec2 kSecondPort{624, 576};
inline constexpr std::array<engine::Vec2, 2> kCo2TubePath{{{80, 228}, {139, 229}}};
inline constexpr std::array<engine::Vec2, 2> kCameraPath{{{380, 2}, {377, 198}}};

// ---- the clipping scene ----------------------------------------------------------------
inline constexpr int kClipCount = 3;
inline constexpr std::array<engine::Vec2, kClipCount> kClipPlaces{
    {{422, 319}, {433, 263}, {438, 239}}};
inline constexpr std::array<engine::Vec2, kClipCount> kClipBackPlaces{
    {{424, 334}, {435, 271}, {439, 243}}};
// The applier's two moves onto clip k.
inline constexpr std::array<std::array<engine::Vec2, 2>, kClipCount> kClipApplierPaths{{
    {{{247, 310}, {357, 319}}},
    {{{252, 265}, {356, 258}}},
    {{{263, 233}, {382, 251}}},
}};
inline constexpr std::array<engine::Vec2, 2> kScissorsPath{{{155, 169}, {289, 230}}};
inline constexpr engine::Vec2 kClampRest{283, 333};
inline constexpr engine::Vec2 kArrowPlace{532, 667};

// ---- the closing scene -----------------------------------------------------------------
inline constexpr int kStapleCount = 6;
inline constexpr std::array<engine::Vec2, 4> kWoundPlaces{
    {{147, 664}, {379, 817}, {664, 670}, {383, 309}}};
inline constexpr std::array<engine::Vec2, kStapleCount> kStaplePlaces{
    {{364, 304}, {407, 302}, {122, 648}, {168, 678}, {648, 688}, {681, 659}}};

// One row of a scene's step table: the voice-over main_Instruction (or
// SecondMain_Instruction) plays for the step.
struct StepVoice {
    int step;
    const char* voice;
};
extern const std::array<StepVoice, 13> kPreparationVoices;
extern const std::array<StepVoice, 17> kClippingVoices;
extern const std::array<StepVoice, 6> kClosingVoices;
inline constexpr const char* kPreparationSecondVoice =
    "now--we-are-going-to-make-four-small-incisions---one-right-below-the-belly-button-and-"
    "three-others-right-over-the-upper-abdomen--to-do-this-first-we-need-to-disinfect-the-"
    "area.mp3";
inline constexpr const char* kRecoveryVoice =
    "our-patient-is-on-recovery-now--and-can-go-home-------taking-it-easy.mp3";

// The voice of the step in the table; null when the step has none.
const char* voiceOfStep(std::span<const StepVoice> table, int step);

}  // namespace carewynd::laparoscopy
