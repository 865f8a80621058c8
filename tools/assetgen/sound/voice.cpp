// flite -> WAV (next to the output, removed afterwards) -> level -> lame.
#include "tools/assetgen/sound/voice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "tools/assetgen/sound/mp3_encode.h"
#include "tools/assetgen/sound/pcm.h"
#include "tools/assetgen/sound/run_program.h"
#include "tools/assetgen/sound/voice_text.h"

namespace assetgen {
namespace {

constexpr int kVoiceKbps = 48;
constexpr float kVoicePeak = 0.9f;
// flite pads each sentence with about 0.18 s of silence at both ends; a shorter lead-in
// and tail let the voices fit the gaps the scenes leave before the next one starts.
constexpr float kSilence = 0.01f;
constexpr double kLeadIn = 0.05;
constexpr double kTail = 0.1;

// Only flite's built-in voices: a voice argument may also name a file or an address,
// which a manifest row must never be able to reach.
bool builtInVoice(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kVoices = {"rms", "slt", "awb", "kal"};
    return std::find(kVoices.begin(), kVoices.end(), name) != kVoices.end();
}

std::string formatNumber(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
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
    const auto spoken = std::filesystem::absolute(out.string() + ".tmp.flite.wav");
    std::string error =
        runProgram({"flite", "-voice", speaker, "--setf", "duration_stretch=" + formatNumber(pace),
                    "-o", spoken.string(), "-t", text});
    Pcm pcm;
    if (error.empty()) {
        error = readWav(spoken, pcm);
    }
    std::error_code ignored;
    std::filesystem::remove(spoken, ignored);
    if (!error.empty()) {
        return error;
    }
    if (pcm.samples.empty()) {
        return "flite gave no sound";
    }
    trimSilence(pcm, kSilence, kLeadIn, kTail);
    normalise(pcm, kVoicePeak);
    return writeMp3(pcm, out, kVoiceKbps);
}

}  // namespace assetgen
