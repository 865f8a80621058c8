// The sounds and particle files the build generated (CAREWYND_ASSET_DIR): each one the
// manifest lists is there, decodes or loads, and is not silent or empty; the voices are
// equally loud, calm in pace and above the effects.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/texture_cache.h"
#include "engine/particles/particle_definition.h"
#include "sound_test_support.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/sound/loudness.h"
#include "tools/assetgen/sound/voice_text.h"

namespace assetgen {
namespace {

const std::filesystem::path kAssets = CAREWYND_ASSET_DIR;

TEST(GeneratedSounds, EverySoundRowDecodesAndIsAudible) {
    const Manifest manifest = readManifest(CAREWYND_MANIFEST);
    int checked = 0;
    for (const auto& row : manifest.rows) {
        if (row.kind != "sound") {
            continue;
        }
        Pcm pcm;
        ASSERT_EQ(decodeMp3(kAssets / row.file, pcm), "") << row.file;
        EXPECT_EQ(pcm.rate, 22050) << row.file;
        EXPECT_GT(pcm.seconds(), 0.05) << row.file;
        EXPECT_LT(pcm.seconds(), 60.0) << row.file;
        EXPECT_GT(testing::rms(pcm), 0.01f) << row.file;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// A voice-over on the music channel is cut off by the next one, so a voice that a scene
// follows with another after a fixed time must be over by then.
TEST(GeneratedSounds, TimedVoicesEndBeforeTheNextOneStarts) {
    const struct {
        const char* file;
        double seconds;  // until the scene starts the next voice
    } cases[] = {
        {"first-we-need-to-protect-the-patient-s-eyes.mp3", 7.0},
        {"to-get-things-started-we-need-to-shave-treatment-area.mp3", 4.0},
        {"perfect.mp3", 1.5},
        {"now-we-need-to-apply-the-topical-anesthetic-to-the-treatment-area.mp3", 7.0},
        {"after-the-procedure-has-been-completed-paragraph.mp3", 10.0},
        {"immediately-after-the-treatment-we-can-apply-cold-compresses--paragraph.mp3", 8.0},
        {"the-most-important-step-of-hair-removal-is-to-get-rid-of-the-unwanted-hair-using-"
         "laser-paragraph.mp3",
         22.0},
        {"meet-john-paragraph.mp3", 26.0},
        {"our-patient-is-already-under-general-anaesthesia-.mp3", 4.0},
        {"good-work.mp3", 3.0},
        {"great-.mp3", 5.0},
        {"well.mp3", 2.0},
        {"first-we-need-to-administer-a-relaxing-sedative--this-will-make-the-patient-drowsy.mp3",
         8.5},
        {"just-prior-to-surgery-additional-drops-of-anaesthetic-are-applied.mp3", 4.0},
        {"now-that-the-patient-is-anaesthetized-we-insert-a-syringe-into-the-eye-.mp3", 5.6},
        {"with-the--retina-back-in-place-we-can-now-seal-the-tear-using-freezing-proble.mp3", 12.0},
        {"the-tear-is-now-repaired.mp3", 2.0},
        {"in-the-next-few-day-she-might-experience-discomfort.mp3", 8.5},
        // The introduction moves on after 30 s; the story starts 1 s in.
        {"meet-jack--he-is-a-businessman---first-paragraph-.mp3", 29.0},
        {"meet-jess-paragraph.mp3", 29.0},
        {"meet-pitter--he-is-a-rising-sportsman--he-is-experiencing-severe-stomach-pain--nausea-"
         "and-vomiting--from-the-reports-we-have-diagnosed-that-he-is-having-gallbladder-attack--"
         "he-needs--------let-s-begin.mp3",
         29.0},
    };
    for (const auto& c : cases) {
        Pcm pcm;
        ASSERT_EQ(decodeMp3(kAssets / c.file, pcm), "") << c.file;
        EXPECT_LT(pcm.seconds(), c.seconds) << c.file;
    }
}

// What a parent hears: no voice louder than another by a full LU, every effect and the
// music a few LU under the quietest voice, nothing peaking over -1 dBTP, and every
// sentence (not the one-word praise) spoken at 2.4 to 2.8 words a second.
TEST(GeneratedSounds, VoicesShareOneLoudnessAndAPaceAboveTheEffectsUnderThePeakCeiling) {
    const Manifest manifest = readManifest(CAREWYND_MANIFEST);
    double quietestVoice = 0;
    double loudestVoice = -100;
    double loudestOther = -100;
    for (const auto& row : manifest.rows) {
        if (row.kind != "sound") {
            continue;
        }
        Pcm pcm;
        ASSERT_EQ(decodeMp3(kAssets / row.file, pcm), "") << row.file;
        const Loudness loudness = measureLoudness(pcm);
        EXPECT_LE(loudness.truePeakDb, -1.0) << row.file;
        if (parseLook(row.look).recipe != "voice") {
            loudestOther = std::max(loudestOther, loudness.lufs);
            continue;
        }
        quietestVoice = std::min(quietestVoice, loudness.lufs);
        loudestVoice = std::max(loudestVoice, loudness.lufs);
        const int words = countWords(voiceText(row));
        if (words >= 4) {
            const double pace = words / pcm.seconds();
            EXPECT_GE(pace, 2.4) << row.file;
            EXPECT_LE(pace, 2.8) << row.file;
        }
    }
    EXPECT_LT(loudestVoice - quietestVoice, 1.0);
    EXPECT_LE(loudestOther, quietestVoice - 3.0);
}

TEST(GeneratedSounds, EveryParticleFileLoadsWithItsTexture) {
    const Manifest manifest = readManifest(CAREWYND_MANIFEST);
    engine::TextureCache textures(kAssets.string());
    for (const auto& row : manifest.rows) {
        if (row.kind != "particles" || !row.file.ends_with(".plist")) {
            continue;
        }
        const auto definition = engine::loadParticleDefinition(row.file, textures);
        EXPECT_TRUE(definition.valid) << row.file;
        EXPECT_NE(definition.texture, nullptr) << row.file;
    }
}

}  // namespace
}  // namespace assetgen
