// Voices: the female doctor through festival's HTS voice, the male one through flite
// slowed down; WAV next to the output (removed afterwards) -> loudness -> lame.
#include "tools/assetgen/sound/voice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

#include "tools/assetgen/sound/loudness.h"
#include "tools/assetgen/sound/mp3_encode.h"
#include "tools/assetgen/sound/pcm.h"
#include "tools/assetgen/sound/run_program.h"
#include "tools/assetgen/sound/voice_text.h"

namespace assetgen {
namespace {

constexpr int kVoiceKbps = 48;
// The synthesisers pad each sentence with silence at both ends; a shorter lead-in and
// tail let the voices fit the gaps the scenes leave before the next one starts.
constexpr float kSilence = 0.01f;
constexpr double kLeadIn = 0.05;
constexpr double kTail = 0.1;
// Each synthesiser's own pace brought near the child's, before a sentence is measured
// and spoken again at exactly that pace.
constexpr double kMaleStretch = 1.25;
constexpr double kFemaleStretch = 1.3;
constexpr double kLongestStretch = 2.5;
// A first take this close to the child's pace is kept as it is.
constexpr double kPaceTolerance = 0.1;

// The female doctor speaks with the HTS voice of the same speaker as flite's slt: it
// has more melody. Other voices are flite's built-in ones only: a voice argument may
// also name a file or an address, which a manifest row must never be able to reach.
constexpr std::string_view kFestivalSpeaker = "slt";
bool builtInVoice(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kVoices = {"rms", "slt", "awb", "kal"};
    return std::find(kVoices.begin(), kVoices.end(), name) != kVoices.end();
}

std::string formatNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text << '\n';
    return file.good() ? "" : "cannot write " + path.filename().string();
}

// festival reads the sentence from a file and its settings from a fixed script of our
// own, so no words of a row can ever be taken for a command.
std::string speakWithFestival(const std::string& text, double stretch,
                              const std::filesystem::path& base, const std::filesystem::path& wav) {
    const auto script = std::filesystem::absolute(base.string() + ".tmp.scm");
    const auto words = std::filesystem::absolute(base.string() + ".tmp.txt");
    std::string error = writeText(script,
                                  "(voice_cmu_us_slt_arctic_hts)\n"
                                  "(set! hts_engine_params (append hts_engine_params "
                                  "(list (list \"-r\" " +
                                      formatNumber(1.0 / stretch) + "))))");
    if (error.empty()) {
        error = writeText(words, text);
    }
    if (error.empty()) {
        error =
            runProgram({"text2wave", "-eval", script.string(), "-o", wav.string(), words.string()});
    }
    std::error_code ignored;
    std::filesystem::remove(script, ignored);
    std::filesystem::remove(words, ignored);
    return error;
}

}  // namespace

std::string generateVoice(const ManifestRow& row, const std::filesystem::path& out) {
    const Look look = parseLook(row.look);
    const std::string speaker = look.get("speaker");
    if (!builtInVoice(speaker)) {
        return "speaker '" + speaker + "' is not one of flite's voices rms, slt, awb, kal";
    }
    const double pace = look.number("pace", 1.0);
    if (!(pace >= 0.5 && pace <= 2.0)) {
        return "pace must lie between 0.5 and 2";
    }
    const std::string text = spokenForm(voiceText(row));
    // flite reads a leading dash as an option, so the text must start with a word.
    if (text.empty() || !std::isalnum(static_cast<unsigned char>(text.front()))) {
        return "the sentence must start with a letter or digit";
    }
    const bool festival = speaker == kFestivalSpeaker;
    const auto speak = [&](double stretch, Pcm& pcm) {
        const auto spoken = std::filesystem::absolute(out.string() + ".tmp.voice.wav");
        std::string error = festival ? speakWithFestival(text, stretch, out, spoken)
                                     : runProgram({"flite", "-voice", speaker, "--setf",
                                                   "duration_stretch=" + formatNumber(stretch),
                                                   "-o", spoken.string(), "-t", text});
        if (error.empty()) {
            error = readWav(spoken, pcm);
        }
        std::error_code ignored;
        std::filesystem::remove(spoken, ignored);
        if (error.empty() && pcm.samples.empty()) {
            error = "the synthesiser gave no sound";
        }
        if (error.empty()) {
            trimSilence(pcm, kSilence, kLeadIn, kTail);
        }
        return error;
    };
    const double firstStretch = festival ? kFemaleStretch : kMaleStretch;
    Pcm pcm;
    std::string error = speak(firstStretch, pcm);
    double stretch = firstStretch;
    const int words = countWords(voiceText(row));
    if (error.empty() && words >= kWordsForPace &&
        std::abs(words / pcm.seconds() - kVoicePace) > kPaceTolerance) {
        // Speech time scales with the stretch, so one measured take gives the stretch
        // that speaks this sentence at the child's pace.
        stretch = std::clamp(stretch * words / (kVoicePace * pcm.seconds()), 0.5, kLongestStretch);
    }
    if (error.empty() && stretch * pace != firstStretch) {
        pcm = {};
        error = speak(stretch * pace, pcm);
    }
    if (!error.empty()) {
        return error;
    }
    levelTo(pcm, kVoiceLoudness);
    return writeMp3(pcm, out, kVoiceKbps);
}

}  // namespace assetgen
