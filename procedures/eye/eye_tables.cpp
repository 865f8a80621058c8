// The instruction voice tables of the two eye scenes and the numbered file names.
#include "procedures/eye/eye_tables.h"

#include <array>
#include <cstdio>

namespace carewynd::eye {
namespace {

// Maps a step counter and its value to the voice file for that step, with one table per scene.
// Both lookups go through the same linear search, and a pair without a row gives null. The counter
// is part of the key because the same number can occur under two counters.
struct VoiceRow {
    Counter counter;
    int value;
    const char* voice;
};

using C = Counter;

// The search compares both fields, so rows needn't be sorted: Main 34 stands before Main 8,
// following the order of play. The size must follow the row count: too many rows don't compile,
// and too few leave empty rows with a null voice at the end.
constexpr std::array<VoiceRow, 11> kSedation{{
    {C::Main, 1,
     "first-we-need-to-administer-a-relaxing-sedative--this-will-make-the-patient-"
     "drowsy.mp3"},
    {C::Second, 2, "please-pick-up-the-alcohol-wipe.mp3"},
    {C::Third, 3, "now-rub-the-alcohol-wipe-over-the-vein.mp3"},
    {C::Main, 4, "please-pick-the-needle.mp3"},
    {C::Second, 5, "put-it-where-indicated-to-administer-the-sedative-through-the-iv.mp3"},
    {C::Second, 6, "tap-the-needle-to-remove-it.mp3"},
    {C::Main, 34, "please-pick-up-the-i-v-tube.mp3"},
    {C::Main, 8, "apply-the-iv-tube.mp3"},
    {C::Main, 9, "pick-up-the-bandage.mp3"},
    {C::Main, 10, "apply-the-bandage.mp3"},
    {C::Main, 11, "well-done-.mp3"},
}};

// Value 32 has a row under Second and another under Third, so the same voice can be reached from
// either counter. Value 31 has none and gives null.
constexpr std::array<VoiceRow, 23> kRetina{{
    {C::Main, 12, "just-prior-to-surgery-additional-drops-of-anaesthetic-are-applied.mp3"},
    {C::Second, 13, "pick-the-dropper-please.mp3"},
    {C::Second, 14, "place-it-near-the-patient-s-eye.mp3"},
    {C::Second, 15, "tap-the-dropper-to-add-anaesthetic-drops-into-the-patient-s-eye.mp3"},
    {C::Second, 16, "well-done-.mp3"},
    {C::Second, 17,
     "now-use-the-speculum-to-hold-the-patients-eye-open-wide-during-the-procedure.mp3"},
    {C::Third, 18, "please-pick-the-speculum.mp3"},
    {C::Second, 19, "place-it-near-the-patient-s-eyes-please.mp3"},
    {C::Second, 20, "tap-the-speculum-to-hold-it-open.mp3"},
    {C::Second, 11, "well-done-.mp3"},
    {C::Second, 21, "now-that-the-patient-is-anaesthetized-we-insert-a-syringe-into-the-eye-.mp3"},
    {C::Third, 22, "pick-the-syringe-please.mp3"},
    {C::Second, 23, "place-the-syringe-where-indicated.mp3"},
    {C::Second, 24, "now-tap-the-injection-to-inject-an-air-bubble-into-the-vitriol-fuild.mp3"},
    {C::Second, 25, "as-bubble-expands-it-pushes-the-retina-back-against-the-wall-of-eye.mp3"},
    {C::Second, 26, "well-done-doctor.mp3"},
    {C::Second, 27,
     "with-the--retina-back-in-place-we-can-now-seal-the-tear-using-freezing-proble.mp3"},
    {C::Third, 28, "pick-the-freezing-proble-please.mp3"},
    {C::Third, 29, "use-the-freezing-probe-where-indicated.mp3"},
    {C::Second, 30, "the-tear-is-now-repaired.mp3"},
    {C::Second, 32, "tap-the-speculum-to-remove-it-from-the-eye.mp3"},
    {C::Third, 32, "tap-the-speculum-to-remove-it-from-the-eye.mp3"},
    {C::Second, 33, "we-are-done--good-job-doctor-.mp3"},
}};

// Templated on the size because the tables hold 11 and 23 rows. The first match wins, so a
// duplicate pair further down would be unreachable. In kSedation, Second 5 matches at the fifth
// row, while Main 5 runs through the whole table and returns null. The result points to a string
// literal, so callers needn't free or copy it.
template <std::size_t N>
const char* lookUp(const std::array<VoiceRow, N>& rows, Counter counter, int value) {
    for (const VoiceRow& row : rows) {
        if (row.counter == counter && row.value == value) {
            return row.voice;
        }
    }
    return nullptr;
}

}  // namespace

std::string numbered(const char* format, int n) {
    // Room for 63 characters and the terminator; snprintf cuts a longer name short instead of
    // overrunning. The return copies the buffer into a string.
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

const char* sedationVoice(Counter counter, int value) {
    return lookUp(kSedation, counter, value);
}

// The same number can differ between scenes: Main 11 is null here but has a voice in the sedation
// table, and Second 11 is the reverse.
const char* retinaVoice(Counter counter, int value) {
    return lookUp(kRetina, counter, value);
}

}  // namespace carewynd::eye
