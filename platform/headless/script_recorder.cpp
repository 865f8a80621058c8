// The script writer: waits in whole frames (printed so that replaying rounds back to the
// same count), points with enough digits to come back as the same floats.
#include "platform/headless/script_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/headless/script.h"

namespace headless {
namespace {

// Turns frame counts into seconds. A replay turns them back with Director::kFramesPerSecond, so
// the two must stay equal or every recorded wait changes its length.
constexpr std::uint64_t kFramesPerSecond = 60;
// The longest wait a line may hold, in frames.
constexpr auto kMaxWaitFrames = static_cast<std::uint64_t>(kMaxSeconds) * kFramesPerSecond;

// A pair's finger is named only where the replay's numbering (the one after the last
// pair's, 0 first) would give another.
std::string touchLine(const char* verb, const std::vector<engine::Vec2>& points,
                      const std::vector<int>& ids) {
    std::string line = verb;
    // Follows the same rule as parseTouches: ids 0, 1, 5 are written with only the third pair
    // named, as "5:".
    int next = 0;
    // Stops at the most fingers the parser accepts, since a longer line would make the whole
    // script unreadable. `ids` needs an entry for each point written.
    for (std::size_t i = 0; i < points.size() && i < static_cast<std::size_t>(kMaxFingers); ++i) {
        if (ids[i] != next) {
            line += " " + std::to_string(ids[i]) + ":";
        }
        next = ids[i] + 1;
        char pair[64];
        // Nine significant digits are enough to bring any finite float back exactly.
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
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a phase is added.
    return "move";
}

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(const std::string& path,
                                                     const std::string& header,
                                                     std::string& error) {
    // O_NONBLOCK: a FIFO without a reader is refused (ENXIO) instead of waited on.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    std::FILE* file = nullptr;
    // Non-blocking mode is wanted for the open alone. It is switched off again so that a write to
    // a slow FIFO waits instead of failing.
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        file = ::fdopen(fd, "w");
        if (file == nullptr) {
            ::close(fd);
        }
    }
    std::string comments;
    std::size_t start = 0;
    while (start < header.size()) {
        // Without another newline find gives npos, which min turns into the end of the header.
        // "a\nb" becomes "# a" and "# b", and an empty header writes nothing.
        const std::size_t end = std::min(header.find('\n', start), header.size());
        comments += "# " + header.substr(start, end - start) + "\n";
        start = end + 1;
    }
    // The flush brings out an error such as a full disk now, before the run starts.
    if (file != nullptr &&
        (std::fwrite(comments.data(), 1, comments.size(), file) != comments.size() ||
         std::fflush(file) != 0)) {
        // fclose may change errno, so the reason is kept and put back for the message below, which
        // serves a failed open as well.
        const int why = errno;
        std::fclose(file);
        file = nullptr;
        errno = why;
    }
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<ScriptRecorder>(new ScriptRecorder(file, path));
}

ScriptRecorder::~ScriptRecorder() {
    // The result is lost here, so a front-end that has to know whether the script is complete
    // calls close() itself first.
    close();
}

bool ScriptRecorder::close() {
    // A second call writes nothing and repeats the first one's answer.
    if (file_ == nullptr) {
        return error_.empty();
    }
    event("", false);  // the frames after the last event
    const int closed = std::fclose(file_);
    const int why = errno;
    // After fclose the stream may not be used again, even when closing failed.
    file_ = nullptr;
    // An earlier write error is the first cause and is not replaced.
    if (closed != 0 && error_.empty()) {
        fail(why);
    }
    return error_.empty();
}

void ScriptRecorder::write(const std::string& text) {
    // Once a write has failed all later text is dropped, so nothing is appended after a gap.
    if (!error_.empty() || file_ == nullptr) {
        return;
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        fail(errno);
    }
}

void ScriptRecorder::fail(int error) {
    error_ = "cannot write " + path_ + ": " + std::strerror(error);
    std::fprintf(stderr, "carewynd: --record: %s; the rest of the run is not recorded\n",
                 error_.c_str());
}

void ScriptRecorder::event(const std::string& line, bool takesFrame) {
    std::string text;
    // Long pauses are split to stay within the parser's limit of 216000 frames a line: 300000 idle
    // frames become "wait 3600" and "wait 1400". Rounding does no harm: 100 frames are written as
    // 1.66666667, which times 60 rounds to 100.
    while (idleFrames_ > 0) {
        const std::uint64_t frames = std::min(idleFrames_, kMaxWaitFrames);
        char wait[64];
        std::snprintf(wait, sizeof wait, "wait %.9g\n",
                      static_cast<double>(frames) / static_cast<double>(kFramesPerSecond));
        text += wait;
        idleFrames_ -= frames;
    }
    if (!line.empty()) {
        text += line + "\n";
    }
    if (!text.empty()) {
        write(text);
    }
    // In a replay a touch or key command steps a frame by itself, so the frame that follows it
    // here must not be counted as waiting too.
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
    // After a touch and three frames, the first belongs to the touch and two are idle, so the next
    // event is preceded by a wait of two frames.
    if (frameTaken_) {
        frameTaken_ = false;
    } else {
        ++idleFrames_;
    }
}

}  // namespace headless
