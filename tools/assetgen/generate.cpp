// The generation run: plan (hash every row's inputs), build what changed on worker
// threads, remove outputs whose rows are gone, record the new state.
#include "tools/assetgen/generate.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/assetgen/build_state.h"
#include "tools/assetgen/drawn_points.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/picture/picture_gen.h"
#ifdef ASSETGEN_HAS_SOUND
#include "tools/assetgen/sound/sound_gen.h"
#include "tools/assetgen/sound/voice_text.h"
#endif

namespace assetgen {
namespace {

constexpr const char* kStateFile = ".assetgen-state";

struct Job {
    const ManifestRow* row;
    std::uint64_t key;
    std::string caption;
    std::string error;
};

#ifndef ASSETGEN_HAS_SOUND
// Without the sound generator, a voice's words come from its row or, failing that,
// from its file name with the dashes read as spaces.
std::string plainSentence(const ManifestRow* row, const std::string& file) {
    if (row != nullptr && !row->what.empty()) {
        return row->what;
    }
    std::string words = file.substr(0, file.rfind('.'));
    for (char& c : words) {
        if (c == '-' || c == '_') {
            c = ' ';
        }
    }
    return words;
}
#endif

// The caption of a picture whose look names voices (voice=a.mp3,b.mp3): their
// sentences, one after the other; a look with text= and no voice uses that text.
std::string captionFor(const ManifestRow& row, const Manifest& manifest) {
    const Look look = parseLook(row.look);
    std::string caption;
    std::size_t start = 0;
    const std::string voices = look.get("voice");
    while (start < voices.size()) {
        auto comma = voices.find(',', start);
        if (comma == std::string::npos) {
            comma = voices.size();
        }
        const std::string file = voices.substr(start, comma - start);
        start = comma + 1;
        const ManifestRow* voice = manifest.find(file);
#ifdef ASSETGEN_HAS_SOUND
        const std::string sentence =
            voice != nullptr ? voiceText(*voice) : sentenceFromFileName(file);
#else
        const std::string sentence = plainSentence(voice, file);
#endif
        caption += (caption.empty() ? "" : " ") + sentence;
    }
    return caption.empty() ? look.get("text") : caption;
}

bool hasGenerator(const std::string& kind) {
#ifdef ASSETGEN_HAS_SOUND
    return kind == "picture" || kind == "sound" || kind == "particles";
#else
    return kind == "picture";
#endif
}

// Sounds and particle files share one generator library, so one code file stands for both.
std::string codeKind(const std::string& kind) {
    return kind == "particles" ? "sound" : kind;
}

std::uint64_t rowKey(const ManifestRow& row, const std::string& caption,
                     const GenerateOptions& options) {
    Hash hash;
    hash.add(caption);
    hash.add(row.kind).add(row.file).add(std::to_string(row.width)).add(std::to_string(row.height));
    hash.add(row.look).add(row.what);  // `why` is a note for people and changes no byte
    const auto code = options.codeFiles.find(codeKind(row.kind));
    if (code != options.codeFiles.end()) {
        for (const auto& file : code->second) {
            hash.addFile(file);
        }
    }
    if (row.kind == "picture") {
        for (const auto& input : pictureInputs(row, options.svgDir)) {
            hash.addFile(input);
        }
    }
    return hash.value();
}

std::string build(const Job& job, const GenerateOptions& options,
                  const std::filesystem::path& out) {
    const ManifestRow& row = *job.row;
    if (row.kind == "picture") {
        return generatePicture(row, job.caption, options.svgDir, out);
    }
#ifdef ASSETGEN_HAS_SOUND
    return generateSoundRow(row, out);
#else
    return "no generator for " + row.kind;
#endif
}

// Sounds take longest: start them first so that the threads finish together.
void orderLongestFirst(std::vector<Job>& jobs) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return (a.row->kind == "sound") > (b.row->kind == "sound");
    });
}

void runJobs(std::vector<Job>& jobs, const GenerateOptions& options) {
    unsigned threads = options.jobs;
    if (threads == 0) {
        threads = std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
    }
    threads =
        std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(jobs.size(), 1)));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (auto i = next++; i < jobs.size(); i = next++) {
            const auto out = options.outDir / jobs[i].row->file;
            jobs[i].error = build(jobs[i], options, out);
            if (!jobs[i].error.empty()) {
                std::error_code ignored;
                std::filesystem::remove(out, ignored);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (auto& thread : pool) {
        thread.join();
    }
}

}  // namespace

bool generate(const GenerateOptions& options, GenerateReport& report) {
    const Manifest manifest = readManifest(options.manifest.string());
    for (const auto& error : manifest.errors) {
        std::fprintf(stderr, "%s: %s\n", options.manifest.string().c_str(), error.c_str());
    }
    if (!manifest.errors.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(options.outDir, error);
    if (error) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", options.outDir.string().c_str(),
                     error.message().c_str());
        return false;
    }
    const auto statePath = options.outDir / kStateFile;
    const BuildState previous = readBuildState(statePath);
    BuildState state;
    std::vector<Job> jobs;
    for (const auto& row : manifest.rows) {
        if (!hasGenerator(row.kind)) {
            ++report.unsupported;
            continue;
        }
        const std::string caption = row.kind == "picture" ? captionFor(row, manifest) : "";
        const auto key = rowKey(row, caption, options);
        const auto old = previous.find(row.file);
        if (old != previous.end() && old->second == key &&
            std::filesystem::exists(options.outDir / row.file)) {
            state[row.file] = key;
            ++report.skipped;
        } else {
            jobs.push_back({&row, key, caption, {}});
        }
    }
    // Files recorded before whose rows are gone (or whose kind lost its generator).
    for (const auto& [file, hash] : previous) {
        const ManifestRow* row = manifest.find(file);
        if (row == nullptr || !hasGenerator(row->kind)) {
            std::filesystem::remove(options.outDir / file, error);
        }
    }
    // Record now what stays valid, so that a run cut short leaves no file marked
    // up to date that it had begun to rewrite.
    writeBuildState(statePath, state);

    orderLongestFirst(jobs);
    runJobs(jobs, options);
    for (const auto& job : jobs) {
        if (job.error.empty()) {
            state[job.row->file] = job.key;
            ++report.built;
        } else {
            std::fprintf(stderr, "%s:%d: %s: %s\n", options.manifest.string().c_str(),
                         job.row->line, job.row->file.c_str(), job.error.c_str());
            ++report.failed;
        }
    }
    if (!writeBuildState(statePath, state)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", statePath.string().c_str());
        return false;
    }
    if (!writeDrawnPoints(manifest, options.outDir)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n",
                     (options.outDir / kDrawnPointsFile).string().c_str());
        return false;
    }
    if (!options.quiet) {
        std::printf("assetgen: %d built, %d up to date, %d failed", report.built, report.skipped,
                    report.failed);
        if (report.unsupported > 0) {
            std::printf(", %d rows skipped (no generator for their kind in this build)",
                        report.unsupported);
        }
        std::printf("\n");
    }
    return report.failed == 0;
}

}  // namespace assetgen
