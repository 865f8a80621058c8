// The script writer: waits in whole frames (printed so that replaying rounds back to the
// same count), points with enough digits to come back as the same floats.
#include "platform/headless/script_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/headless/script.h"

namespace headless {
namespace {

constexpr std::uint64_t kFramesPerSecond = 60;
// The longest wait a line may hold, in frames.
constexpr auto kMaxWaitFrames = static_cast<std::uint64_t>(kMaxSeconds) * kFramesPerSecond;

// A pair's finger is named only where the replay's numbering (the one after the last
// pair's, 0 first) would give another.
std::string touchLine(const char* verb, const std::vector<engine::Vec2>& points,
                      const std::vector<int>& ids) {
    std::string line = verb;
    int next = 0;
    for (std::size_t i = 0; i < points.size() && i < static_cast<std::size_t>(kMaxFingers); ++i) {
        if (ids[i] != next) {
            line += " " + std::to_string(ids[i]) + ":";
        }
        next = ids[i] + 1;
        char pair[64];
        std::snprintf(pair, sizeof pair, " %.9g %.9g", static_cast<double>(points[i].x),
                      static_cast<double>(points[i].y));
        line += pair;
    }
    return line;
}

}  // namespace

const char* scriptVerb(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "down";
        case engine::TouchPhase::Moved:
            return "move";
        case engine::TouchPhase::Ended:
            return "up";
        case engine::TouchPhase::Cancelled:
            return "cancel";
    }
    return "move";
}

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(const std::string& path,
                                                     const std::string& header,
                                                     std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<ScriptRecorder> recorder(new ScriptRecorder(file));
    std::size_t start = 0;
    while (start < header.size()) {
        const std::size_t end = std::min(header.find('\n', start), header.size());
        std::fprintf(file, "# %s\n", header.substr(start, end - start).c_str());
        start = end + 1;
    }
    std::fflush(file);
    return recorder;
}

ScriptRecorder::~ScriptRecorder() {
    event("", false);  // the frames after the last event
    std::fclose(file_);
}

void ScriptRecorder::event(const std::string& line, bool takesFrame) {
    while (idleFrames_ > 0) {
        const std::uint64_t frames = std::min(idleFrames_, kMaxWaitFrames);
        std::fprintf(file_, "wait %.9g\n",
                     static_cast<double>(frames) / static_cast<double>(kFramesPerSecond));
        idleFrames_ -= frames;
    }
    if (!line.empty()) {
        std::fprintf(file_, "%s\n", line.c_str());
    }
    std::fflush(file_);
    frameTaken_ = takesFrame;
}

void ScriptRecorder::touches(engine::TouchPhase phase, const std::vector<engine::Vec2>& points,
                             const std::vector<int>& ids) {
    event(touchLine(scriptVerb(phase), points, ids), true);
}

void ScriptRecorder::key(engine::KeyCode key) {
    event(key == engine::KeyCode::Back ? "key back" : "key other", true);
}

void ScriptRecorder::background() {
    event("background", false);
}
void ScriptRecorder::foreground() {
    event("foreground", false);
}

void ScriptRecorder::frame() {
    if (frameTaken_) {
        frameTaken_ = false;
    } else {
        ++idleFrames_;
    }
}

}  // namespace headless
