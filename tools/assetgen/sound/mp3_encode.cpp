// lame, run without a shell, with settings that give the same bytes every time: no
// ID3 tag, no ReplayGain analysis, constant bitrate.
#include "tools/assetgen/sound/mp3_encode.h"

#include "tools/assetgen/sound/run_program.h"

namespace assetgen {

std::string encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& out,
                      int kbps) {
    // Absolute paths, so that no file name can ever be taken for an option.
    const auto input = std::filesystem::absolute(wav);
    const auto temporary = std::filesystem::absolute(out.string() + ".tmp.mp3");
    std::string error =
        runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-b", std::to_string(kbps),
                    "--resample", "22.05", input.string(), temporary.string()});
    std::error_code ignored;
    if (error.empty()) {
        std::filesystem::rename(temporary, out, ignored);
        if (ignored) {
            error = "cannot rename to " + out.filename().string() + ": " + ignored.message();
        }
    }
    std::filesystem::remove(temporary, ignored);
    return error;
}

std::string writeMp3(const Pcm& pcm, const std::filesystem::path& out, int kbps) {
    const std::filesystem::path wav = out.string() + ".tmp.wav";
    std::string error = writeWav(pcm, wav);
    if (error.empty()) {
        error = encodeMp3(wav, out, kbps);
    }
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    return error;
}

}  // namespace assetgen
