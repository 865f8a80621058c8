// The sentence a voice file name gives, and the respellings for the synthesiser.
#include "tools/assetgen/sound/voice_text.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

// Checks how the words of a voice row are found and prepared for speech. A sentence is worked out
// from the file name, voiceText prefers the row's written words to it, and spokenForm respells
// certain words for the synthesiser. The functions are pure text in and text out here, so no sound
// program is needed.
TEST(VoiceText, FileNamesReadAsSentences) {
    // The number of dashes matters: one is a space, two or three make a comma, the run of eight
    // gives " ... ", and one at the end is dropped. Before a lone s, t or ve a dash becomes an
    // apostrophe, so "patient-s" reads "patient's".
    const struct {
        const char* file;
        const char* sentence;
    } cases[] = {
        {"please-pick-the-iodine.mp3", "Please pick the iodine."},
        {"first-we-need-to-protect-the-patient-s-eyes.mp3",
         "First we need to protect the patient's eyes."},
        {"let-the-bonding-dry-for-a-minute-or-two-so-they-don-t-get-sticky.mp3",
         "Let the bonding dry for a minute or two so they don't get sticky."},
        {"our-scopes-shows-that-everything-s-clean--we-ve-removed-the-gas--so-let-s-close-the-"
         "incisions.mp3",
         "Our scopes shows that everything's clean, we've removed the gas, so let's close the "
         "incisions."},
        {"now--use-the-scissors-to-sever-it.mp3", "Now, use the scissors to sever it."},
        {"incisions---one-right-below.mp3", "Incisions, one right below."},
        {"well-done-.mp3", "Well done."},
        {"you-did-a-great-job-.mp3", "You did a great job."},
        {"well-doneFemale.mp3", "Well done."},
        {"well-done-doctorFmale.mp3", "Well done doctor."},
        {"we-are-done--good-job-doctorFe.mp3", "We are done, good job doctor."},
        {"Greate Female.mp3", "Greate."},
        {"we-do-not-want-the-wires-to-hurt-our-patient-so-i-have-already-cut-the-end.mp3",
         "We do not want the wires to hurt our patient so I have already cut the end."},
        {"lvl_select-surgery.mp3", "Lvl select surgery."},
        {"can--------gallbladder.mp3", "Can ... gallbladder."},
        {"wait-about-30-minutes-or-so.mp3", "Wait about 30 minutes or so."},
        // A small "fe" ends a word; only a capital suffix names the speaker.
        {"keep-it-safe.mp3", "Keep it safe."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sentenceFromFileName(c.file), c.sentence) << c.file;
    }
}

TEST(VoiceText, WrittenWordsWinOverTheFileName) {
    ManifestRow row;
    row.file = "meet-john-paragraph.mp3";
    // With no written words the file name is used, and "john" stays small because only the first
    // letter of the sentence is raised.
    EXPECT_EQ(voiceText(row), "Meet john paragraph.");
    row.what = "Meet John! Let's get started.";
    EXPECT_EQ(voiceText(row), "Meet John! Let's get started.");
}

TEST(VoiceText, SpokenFormRespellsOnlyWholeWords) {
    EXPECT_EQ(spokenForm("Apply the IV tube."), "Apply the I V tube.");
    // The start and end of the text count as word boundaries too.
    EXPECT_EQ(spokenForm("IV"), "I V");
    EXPECT_EQ(spokenForm("Please pick the CO2 tube."), "Please pick the C O 2 tube.");
    EXPECT_EQ(spokenForm("Welcome to Carewynd!"), "Welcome to Care wind!");
    // Each of these has a letter or digit touching the match, as the Y in IVY, so nothing is
    // respelled.
    EXPECT_EQ(spokenForm("IVY and CO22 stay; RIV too."), "IVY and CO22 stay; RIV too.");
}

}  // namespace
}  // namespace assetgen
