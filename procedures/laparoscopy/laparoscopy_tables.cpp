// The three laparoscopy scenes' step voices.
#include "procedures/laparoscopy/laparoscopy_tables.h"

namespace carewynd::laparoscopy {

// Maps instruction steps to voice files, one table per scene, with voiceOfStep searching whichever
// table it is given. The numbers run on through the tables, 1 to 13, 15 to 32 and 33 to 39, with
// no rows for 14, 16 and 36. Each array's length is repeated in its header declaration, so adding
// a row means changing both places.
const std::array<StepVoice, 13> kPreparationVoices{{
    {1, "our-patient-is-already-under-general-anaesthesia-.mp3"},
    {2, "please-pick-the-iodine.mp3"},
    {3, "rub-it-to-sterilize-the-area.mp3"},
    // The scalpel's voice file keeps its old name.
    {4, "please-pick-the-staple.mp3"},
    {5,
     "put-it-where-indicated-and-drag-it-to-make-a-small-incision-right-below-his-belly-"
     "button.mp3"},
    {6, "good-work.mp3"},
    {7, "so-first-we-need-to-use-little-carbon-dioxide-to-inflate-the-abdominal-cavity-.mp3"},
    {8, "please-pick-the-co2-tube.mp3"},
    {9, "attach-it-to-the-trocar.mp3"},
    {10,
     "now--we-will-use-laparoscopic-camera-that-will-help-us-to-see-close-up-view-of-the-"
     "organs-and-tissues.mp3"},
    {11, "please-pick-the-camera.mp3"},
    {12, "insert-the-camera-where-indicated.mp3"},
    {13, "you-are-doing-a-great-job.mp3"},
}};

// Steps 23 and 27 name the same recording, so replacing that file changes both. Steps 20 and 21,
// like 24 and 25, are scheduled as pairs five seconds apart by the clamp and clip stages.
const std::array<StepVoice, 17> kClippingVoices{{
    {15,
     "i-take-care-of-other-incisions-for-laparoscopic-tools---now-that-all-of--the-tools-"
     "are-in-place-can--------gallbladder.mp3"},
    {17, "please-pick-the-clamp.mp3"},
    {18, "place-it-where-indicated-to-clamp-off-the-bile-duct.mp3"},
    {19, "tap-the-clamp-to-move-the-liver-exposing-the-bladder.mp3"},
    {20, "good-work.mp3"},
    {21,
     "before-making-any-incisions-into-the-gallbladder--we-need-to-clip-off-the-bile-duct-"
     "in-three-locations.mp3"},
    {22, "please-pick-the-forceps.mp3"},
    {23, "place-it-where-indicated-to-sever-the-bile-duct.mp3"},
    {24, "great-.mp3"},
    {25, "now--use-the-scissors-to-sever-it.mp3"},
    {26, "please-pick-the-scissors.mp3"},
    {27, "place-it-where-indicated-to-sever-the-bile-duct.mp3"},
    {28,
     "we-need-to-cut-the-gallbladder-from-the-liver-bed--let-s-use-electrocautery-device-to-"
     "minimise-bleeding.mp3"},
    {29, "please-pick-the-electrocautery-device.mp3"},
    {30, "use-it-where-indicated-to-separate-the-gallbladder-from-the-liver.mp3"},
    {31, "fantastic-.mp3"},
    {32, "lets-take-the-clamp-to-the-canon-to-the-belly-button-and-pull-the-gallbladder-out.mp3"},
}};

const std::array<StepVoice, 6> kClosingVoices{{
    {33, "tap-the-indication-to-remove-the-gallbladder-through-the-incision.mp3"},
    {34, "well.mp3"},
    {35,
     "our-scopes-shows-that-everything-s-clean--we-ve-removed-the-gas--so-let-s-close-the-"
     "incisions.mp3"},
    // The stapler's voice file keeps its old name.
    {37, "please-pick-the-scalpel.mp3"},
    {38, "use-it-where-indicated--to-shut-the-incisions.mp3"},
    {39, "well.mp3"},
}};

// Scans in row order and returns the first match, so a repeated step number would hide the later
// row. A caller must test for null: step 16 in kClippingVoices gives it, while step 17 gives the
// clamp's prompt.
const char* voiceOfStep(std::span<const StepVoice> table, int step) {
    for (const StepVoice& row : table) {
        if (row.step == step) {
            return row.voice;
        }
    }
    return nullptr;
}

}  // namespace carewynd::laparoscopy
