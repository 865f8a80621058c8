// The laser procedure's position tables and voice table.
#include "procedures/laser/laser_tables.h"

#include <algorithm>

namespace carewynd::laser {

// Indexed directly by Tool, so the order must follow the enum: kRazor is 3 and finds razorUse.png.
// Entry 0 is null because no tool is held then.
const std::array<const char*, kToolCount + 1> kHeldPicture{
    nullptr,           "EyeGlassUse.png", "SavingToolUse.png", "razorUse.png",
    "anesthicUse.png", "laserUse.png",    "ice-beg.png",
};

// Dots 1 and 12 share a place.
const std::array<engine::Vec2, kFoamDotCount> kFoamDots{{
    {524, 823}, {38, 744},  {72, 755},  {111, 772}, {164, 794}, {204, 810}, {251, 829}, {286, 850},
    {347, 844}, {405, 852}, {481, 852}, {524, 823}, {579, 794}, {635, 765}, {689, 737}, {739, 717},
    {723, 624}, {728, 542}, {711, 484}, {686, 419}, {630, 514}, {655, 579}, {637, 659}, {571, 704},
    {486, 725}, {446, 760}, {359, 746}, {295, 745}, {227, 706}, {157, 682}, {93, 650},  {26, 647},
    {33, 548},  {108, 558}, {185, 585}, {249, 614}, {321, 644}, {408, 650}, {497, 625}, {567, 592},
    {51, 480},  {66, 418},  {143, 466}, {190, 486}, {260, 503}, {313, 529}, {370, 554}, {442, 544},
    {512, 515}, {564, 475}, {605, 405}, {639, 328}, {675, 352}, {623, 267}, {598, 207}, {588, 132},
    {580, 73},  {575, 31},  {483, 32},  {397, 37},  {316, 38},  {221, 37},  {138, 34},  {135, 87},
    {137, 153}, {132, 229}, {111, 300}, {83, 358},  {155, 386}, {235, 397}, {316, 413}, {382, 448},
    {455, 436}, {498, 403}, {532, 328}, {522, 249}, {383, 352}, {428, 327}, {447, 263}, {212, 299},
    {281, 311}, {328, 283}, {351, 234}, {418, 174}, {494, 160}, {491, 115}, {387, 107}, {317, 119},
    {237, 111}, {225, 207}, {293, 212}, {341, 186}, {345, 322},
}};

const std::array<engine::Vec2, kCheckpointCount> kCreamCheckpoints{{
    {152, 764},
    {311, 834},
    {498, 836},
    {687, 747},
    {412, 637},
    {409, 479},
    {264, 385},
    {524, 344},
    {691, 518},
    {232, 197},
}};

// The razor step ends only when all ten have been touched, so each must stay within the tip's
// reach. The tip sits at (-50, 115) from the finger: to centre it on checkpoint 10 at (270, 121),
// the finger goes to (320, 6), close to the bottom edge.
const std::array<engine::Vec2, kCheckpointCount> kRazorCheckpoints{{
    {43, 739},
    {320, 819},
    {624, 768},
    {682, 579},
    {510, 612},
    {238, 490},
    {116, 326},
    {359, 268},
    {580, 268},
    {270, 121},
}};

// Listed in rows from the top down, left to right within each: 1 to 4, 5 to 10, 11 to 16, 17 to
// 22, 23 to 26, 27 to 30 and 31 to 34. isRimTarget names targets by these numbers, so a change of
// order here must be carried over there.
const std::array<engine::Vec2, kLaserTargetCount> kLaserTargets{{
    {134, 806}, {271, 825}, {430, 825}, {567, 815}, {33, 693},  {132, 697}, {272, 695},
    {431, 697}, {586, 694}, {727, 691}, {36, 570},  {136, 570}, {271, 573}, {430, 570},
    {591, 569}, {724, 568}, {41, 441},  {132, 436}, {262, 434}, {435, 432}, {598, 433},
    {714, 442}, {117, 300}, {266, 304}, {432, 306}, {598, 305}, {127, 172}, {269, 168},
    {437, 172}, {591, 172}, {135, 46},  {266, 48},  {435, 51},  {590, 48},
}};

// Takes the target number counted from 1, not the table index. The list holds both ends of the
// first four rows and of the last, plus 27 at the left of the sixth; the fifth row has none.
bool isRimTarget(int target) {
    static constexpr std::array<int, 11> kRim{1, 4, 5, 10, 11, 16, 17, 22, 27, 31, 34};
    return std::find(kRim.begin(), kRim.end(), target) != kRim.end();
}

// The beam's distance to the left of its hair differs (287, 344 and 350 units), so one shared
// offset would not do.
const std::array<engine::Vec2, kHairCount> kBeamPositions{{{-110, 637}, {115, 637}, {344, 660}}};
const std::array<engine::Vec2, kHairCount> kHairPositions{{{177, 525}, {459, 527}, {694, 519}}};
// The markers sit 57 to 88 units above their hairs' positions, but a touch is tested against the
// hair's box, not the marker's.
const std::array<engine::Vec2, kHairCount> kHairTargetPositions{
    {{157, 582}, {451, 596}, {695, 607}}};

// The number is tried first, then the step, and 23 last. So 9 gives the same voice at any step,
// while 21 has no case of its own and is voiced through step 21. Number 23 is heard only when the
// step is not 11, 21 or 22. The results are string literals, so the caller has nothing to free.
const char* instructionVoice(int n, int step) {
    switch (n) {
        case 1:
            return "first-we-need-to-protect-the-patient-s-eyes.mp3";
        case 2:
            return "drag-the-google-s-to-the-patient-s-eyes.mp3";
        case 3:
            return "to-get-things-started-we-need-to-shave-treatment-area.mp3";
        case 4:
        case 6:
            return "pick-the-shaving-cream-and-cover-the-hair-with-it.mp3";
        case 5:
            return "shake-it-until-it-is-ready-to-apply.mp3";
        case 7:
            return "pick-a-razor-and-carefully-shave-the-treatment-area.mp3";
        case 9:
            return "perfect.mp3";
        default:
            break;
    }
    switch (step) {
        case 11:
            return "pick-the-anaesthetic-ointment-and-apply-it.mp3";
        case 21:
            return "after-the-procedure-has-been-completed-paragraph.mp3";
        case 22:
            return "immediately-after-the-treatment-we-can-apply-cold-compresses--paragraph.mp3";
        default:
            break;
    }
    return n == 23 ? "pick-the-ice-bag-and-apply-it-to-the-treated-area.mp3" : nullptr;
}

}  // namespace carewynd::laser
