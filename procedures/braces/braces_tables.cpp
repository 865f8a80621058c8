// The braces procedure's tooth table, grips, slot places and voice table.
#include "procedures/braces/braces_tables.h"

#include <map>

namespace carewynd::braces {

// Holds the fitting scene's constant arrays and the lookup from an instruction step to its voice
// file. The tooth array starts at tooth 1, while the grips and slot places keep an unused entry 0,
// so a tooth number needs 1 taken off and a tool number does not. Tooth 6, for example, is
// kTeeth[5] with its spot at (319, 746), and tooth 13, the first of the lower arch, is kTeeth[12].
// A tooth row left out would still compile and leave a last tooth with scales of 0; a row too many
// does not compile.
const std::array<Tooth, kToothCount> kTeeth{{
    {{102, 666}, 0.3f, 0.25f, 0.3f, {100, 666}, 0.3f, -45},
    {{121, 684}, 0.3f, 0.25f, 0.3f, {121, 686}, 0.3f, -40},
    {{142, 697}, 0.4f, 0.25f, 0.3f, {141, 702}, 0.4f, -35},
    {{171, 732}, 0.5f, 0.25f, 0.3f, {174, 728}, 0.5f, -30},
    {{231, 752}, 0.6f, 0.55f, 0.6f, {230, 754}, 0.6f, -25},
    {{319, 746}, 1.0f, 0.95f, 1.0f, {318, 758}, 1.0f, 0},
    {{416, 749}, 1.0f, 0.95f, 1.0f, {416, 759}, 1.0f, 0},
    {{506, 745}, 0.7f, 0.65f, 0.7f, {506, 753}, 0.6f, 15},
    {{565, 737}, 0.5f, 0.25f, 0.3f, {564, 736}, 0.5f, 25},
    {{602, 709}, 0.4f, 0.25f, 0.3f, {602, 713}, 0.4f, 30},
    {{625, 690}, 0.3f, 0.25f, 0.3f, {627, 696}, 0.3f, 25},
    {{644, 674}, 0.3f, 0.25f, 0.3f, {645, 679}, 0.3f, 20},
    {{644, 446}, 0.6f, 0.55f, 0.6f, {652, 440}, 0.6f, -60},
    {{608, 397}, 0.5f, 0.65f, 0.7f, {619, 386}, 0.6f, -50},
    {{574, 338}, 0.5f, 0.45f, 0.5f, {573, 337}, 0.5f, -40},
    {{510, 296}, 0.5f, 0.45f, 0.5f, {510, 296}, 0.5f, -20},
    {{457, 293}, 0.5f, 0.45f, 0.5f, {458, 285}, 0.5f, 0},
    {{407, 289}, 0.5f, 0.45f, 0.5f, {408, 278}, 0.5f, 0},
    {{353, 289}, 0.5f, 0.45f, 0.5f, {354, 279}, 0.5f, 0},
    {{304, 289}, 0.5f, 0.45f, 0.5f, {305, 285}, 0.5f, 20},
    {{247, 303}, 0.5f, 0.45f, 0.5f, {246, 302}, 0.5f, 30},
    {{188, 345}, 0.5f, 0.45f, 0.5f, {188, 343}, 0.5f, 40},
    {{150, 383}, 0.5f, 0.45f, 0.5f, {151, 382}, 0.5f, 50},
    {{103, 445}, 0.5f, 0.45f, 0.5f, {104, 444}, 0.5f, 60},
}};

// Rows must follow the order of the Tool enum, since the tool number is the index:
// kGrips[kBracket] is the seventh row. With the finger at (300, 500), that row puts the picture at
// (300, 530) and the probe at (280, 545). The stages test the probe and not the picture, so a
// changed tip moves the point where the tool works even though the tool looks the same.
const std::array<Grip, kToolCount + 1> kGrips{{
    {{0, 0}, {0, 0}},
    {{0, 60}, {-15, 95}},       // molar band
    {{-130, -380}, {140, 70}},  // water pick
    {{220, -80}, {220, 210}},   // suction
    {{-130, -380}, {140, 70}},  // three-way syringe
    {{60, -680}, {-85, 182}},   // bonding brush
    {{0, 30}, {-20, 45}},       // brackets
    {{90, -110}, {-98, 76}},    // curing light
    {{0, 0}, {0, 36}},          // archwires (the first wire)
    {{0, 45}, {0, 35}},         // elastic ligatures
}};

// Uses the same numbering as kGrips, so a tool inserted into the enum needs a row at the same
// index in both arrays and a higher kToolCount. A row missing at the end would read as (0, 0)
// without a compile error.
const std::array<engine::Vec2, kToolCount + 1> kSlotPositions{{
    {0, 0},
    {111, 355},
    {71, 355},
    {21, 355},
    {76, 355},
    {76, 355},
    {111, 355},
    {41, 355},
    {111, 355},
    {96, 405},
}};

// Step numbers run on through both scenes with gaps: 7, 22, 27, 30 and 35 have no entry, so
// stepVoice(7) gives null and a caller has to test the result before playing it. Steps 26 and 31
// share one recording.
const char* stepVoice(int step) {
    // Built on the first call and kept until the program ends. The values point at string
    // literals, so a returned pointer stays valid and must not be freed. Of two entries with the
    // same step just one would be kept, without an error.
    static const std::map<int, const char*> kVoices{
        {1,
         "we-will-start-by-polishing-all-the-teeth-making-sure-there-is-no-debris-on-the-"
         "teeth.mp3"},
        {2, "pick-the-polisher-please.mp3"},
        {3, "rub-the-polisher-over-the-teeth-to-clean-up.mp3"},
        {4, "good-job.mp3"},
        {5, "now-we-need-to-put-some-molar-bands-to-anchor-the-braces-paragraph.mp3"},
        {6, "please-pick-the-molar-bands-one-by-one-and-place-them-where-indicated.mp3"},
        {8, "Greate Female.mp3"},
        {9, "now-we-can-start-putting-the-band-of-brackets-on-the-rest-of-the-teeth.mp3"},
        {10, "pick-the-dental-waterpick-please.mp3"},
        {11, "use-it-to-rinse-the-teeth.mp3"},
        {12, "pick-the-suction.mp3"},
        {13, "remove-the-water.mp3"},
        {14, "lets-press-some-air-to-make-the-teeth-dry.mp3"},
        {15, "please-pick-the-three-way-syringe.mp3"},
        {16, "use-it-to-dry-the-teeth.mp3"},
        {17, "with-the-teeth-dry-we-will-now-put-a-small-amount-of-bonding-agent.mp3"},
        {18, "pick-a-tool-with-bonding-agent-please.mp3"},
        {19, "apply-bondinh-agent-on-the-each-tooth-where-indicated.mp3"},
        {20, "let-the-bonding-dry-for-a-minute-or-two-so-they-don-t-get-sticky.mp3"},
        {21,
         "please-pick-the-brackets-one-by-one-and-place-them-to-all-the-teeth-where-"
         "indicated.mp3"},
        {23, "now-use-the-curing-light-to-cure-resin-bases-composites.mp3"},
        {24, "pick-the-curing-light-pleasw.mp3"},
        {25, "please-use-the-curing-light-where-indicated.mp3"},
        {26, "well-done-doctorFmale.mp3"},
        {28, "now-it-s-time-to-fit-archwire--the-archwire-is-a-thin-wire-that-fits-into.mp3"},
        {29,
         "please-pick-the-archwires-one-by-one-and-move-them-to-mouth-to-put-them-in-place-"
         "in-the-individual-brackets.mp3"},
        {31, "well-done-doctorFmale.mp3"},
        {32,
         "we-do-not-want-the-wires-to-hurt-our-patient-so-i-have-already-cut-the-end-of-"
         "the-archwire.mp3"},
        {33, "now--we-will-use-elastic-ligatures-to-make-sure-the-archwire.mp3"},
        {34,
         "please-pick-the-elastic-ligatures-one-by-one-and-place-them-on-the-all-brackets-"
         "where-indicated.mp3"},
        {36, "we-are-done--good-job-doctorFe.mp3"},
        {37, "in-the-next-few-day-she-might-experience-discomfort.mp3"},
        {38,
         "time-spent-preparing-your-mouth-for-braces-your-age-degree-of-teeth-grinding-"
         "pragraph.mp3"},
    };
    // A lookup with find leaves the table unchanged for an unknown step, including zero or a
    // negative one.
    const auto it = kVoices.find(step);
    return it == kVoices.end() ? nullptr : it->second;
}

}  // namespace carewynd::braces
